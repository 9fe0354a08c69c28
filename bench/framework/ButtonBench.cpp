// 200 framework buttons with animators on a 540 x 960 screen: one frame of pointer events (a press
// and release walking over the buttons, small moves between) plus the animators' frame steps, with
// every animator kept running (all pressed, then all released, over and over).
//   DispatchAndSteps/1   the event step and the timer service's pass (the figure that matters)
//   DispatchAndSteps/0   the same screen of 200 plain images, no framework components: the engine's
//                        own share of the event step
//   AnimatorSteps        the timer service's pass alone: 200 animators stepping
//   ButtonFrame          the whole engine frame (the canvas walk for drawing included)

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/UISystem.h"
#include "framework/input/InputTypes.h"
#include "framework/input/VXButtonAnimatorCore.h"
#include "framework/input/VXButtonCore.h"
#include "framework/time/VXTime.h"

namespace {
using namespace engine;

constexpr int kColumns = 10;
constexpr int kRows = 20;

// Starts each frame's input, as the app does.
class InputFrames : public Subsystem {
  public:
    const char* name() const override { return "bench input"; }
    void PollInput() override { Input::BeginFrame(); }
};

struct Click {
    int count = 0;
    void Run() { ++count; }
};

struct Lab {
    std::vector<VX::VXButtonCore*> buttons;
    std::vector<VX::VXButtonAnimatorCore*> animators;
    std::vector<Vector2> points;
    Click click;
    long frame = 0;
};

bool Start(Lab& lab, bool framework = true) {
    ResetProcessState();
    RegisterCoreTypes();
    VX::RegisterInputTypes();
    Engine::AddSubsystem(std::make_unique<InputFrames>());
    RenderSettings s;
    s.surface = RenderSettings::Surface::None;
    if (!InstallRender(s)) return false;
    InstallUI();
    Application::setPlaying(true);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->UseTransform<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>()->UpdateRootLayout();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            SceneObject* o = SceneObject::Create("Button", canvas);
            o->SetActive(false);
            auto* rect = o->UseTransform<RectTransform>();
            rect->setSizeDelta({96, 84});
            rect->setAnchoredPosition({-486.f + 108.f * float(c), -912.f + 96.f * float(r)});
            o->AddComponent<Image>();
            if (!framework) {
                o->SetActive(true);
                continue;
            }
            auto* animator = o->AddComponent<VX::VXButtonAnimatorCore>();
            animator->targetObject = o;
            animator->originalColor = Color::White();
            animator->holdColor = Color{0.8f, 0.8f, 0.8f, 1};
            auto* button = o->AddComponent<VX::VXButtonCore>();
            o->SetActive(true);
            button->SetActionDelegate(VX_BIND(&lab.click, Click::Run));
            lab.buttons.push_back(button);
            lab.animators.push_back(animator);
        }
    }
    for (int i = 0; i < 3; ++i) Engine::RunFrame(1.f / 60.f);
    for (size_t i = 0; i < canvas->childCount(); ++i)
        lab.points.push_back(*ScreenPointOf(canvas->GetChild(i)));
    return true;
}

// The input and animator work one frame asks for: a press and release every 8 frames on the next
// button, small moves in between; every animator pressed every 40 frames and released 8 later.
void ScriptFrame(Lab& lab) {
    const long f = lab.frame++;
    const Vector2 p = lab.points[size_t(f / 8) % lab.points.size()];
    switch (f % 8) {
        case 0:
            Input::ScriptPointerDown(p);
            break;
        case 4:
            Input::ScriptPointerUp(p);
            break;
        default:
            Input::ScriptPointerMove(p + Vector2(float(f % 8), 0));
            break;
    }
    if (f % 40 == 0) {
        for (auto* a : lab.animators) a->ToPressed();
    } else if (f % 40 == 8) {
        for (auto* a : lab.animators) a->ToReleased();
    }
}

int Running(const Lab& lab) {
    int n = 0;
    for (auto* a : lab.animators) n += a->state != VX::VXButtonAnimatorCore::State::None ? 1 : 0;
    return n;
}

void ButtonFrame(benchmark::State& state) {
    Lab lab;
    if (!Start(lab)) {
        state.SkipWithError("the engine did not start");
        return;
    }
    long running = 0;
    for (auto _ : state) {
        ScriptFrame(lab);
        Engine::RunFrame(1.f / 60.f);
        running += Running(lab);
    }
    state.counters["buttons"] = double(lab.buttons.size());
    state.counters["animating"] = double(running) / double(state.iterations());
    state.counters["clicks"] = double(lab.click.count);
    ResetProcessState();
}
BENCHMARK(ButtonFrame)->Unit(benchmark::kMicrosecond);

void DispatchAndSteps(benchmark::State& state) {
    Lab lab;
    if (!Start(lab, state.range(0) != 0)) {
        state.SkipWithError("the engine did not start");
        return;
    }
    UISystem* ui = UISystem::current();
    VX::VXTime* service = VX::VXTime::Singleton();
    long running = 0;
    for (auto _ : state) {
        ScriptFrame(lab);
        Time::BeginFrame(1.f / 60.f);
        Input::BeginFrame();
        ui->DispatchEvents();
        service->Update();
        running += Running(lab);
    }
    state.counters["animating"] = double(running) / double(state.iterations());
    state.counters["clicks"] = double(lab.click.count);
    ResetProcessState();
}
BENCHMARK(DispatchAndSteps)->ArgName("framework")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void AnimatorSteps(benchmark::State& state) {
    Lab lab;
    if (!Start(lab)) {
        state.SkipWithError("the engine did not start");
        return;
    }
    VX::VXTime* service = VX::VXTime::Singleton();
    long running = 0, frame = 0;
    for (auto _ : state) {
        const long f = frame++;
        if (f % 40 == 0) {
            for (auto* a : lab.animators) a->ToPressed();
        } else if (f % 40 == 8) {
            for (auto* a : lab.animators) a->ToReleased();
        }
        Time::BeginFrame(1.f / 60.f);
        service->Update();
        running += Running(lab);
    }
    state.counters["animating"] = double(running) / double(state.iterations());
    ResetProcessState();
}
BENCHMARK(AnimatorSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
