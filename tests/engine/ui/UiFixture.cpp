/*
 * Drives the engine by hand for UI tests: a helper scripts or queues some input, then runs a frame
 * so that the subsystems take it up. Scripted pointer calls go straight to Input, while MouseTo
 * passes through a static list of SDL events that InputFrames empties when the engine polls input.
 * What objects receive ends up in a second static list, the log, which is cleared together with
 * the process state before and after each test. StartUI has to come before a test adds canvases or
 * runs frames.
 */
#include "tests/engine/ui/UiFixture.h"

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace fizztest {
using namespace engine;

namespace {
// Starts each frame's input, as the app does, then feeds the SDL events a test queued.
class InputFrames : public Subsystem {
public:
    const char* name() const override { return "test input"; }
    void PollInput() override {
        Input::BeginFrame();
        for (const SDL_Event& e : UiFixture::queuedEvents()) Input::HandleEvent(e);
        // Emptied after delivery, so an event counts in one frame only.
        UiFixture::queuedEvents().clear();
    }
};
}  // namespace

std::vector<std::string>& EventRecorder::log() {
    static std::vector<std::string> lines;
    return lines;
}

void EventRecorder::Note(const std::string& what) { log().push_back(name() + ":" + what); }

void EventRecorder::OnBeginDrag(PointerEventData&) {
    Note("beginDrag");
    // With its raycasts off, the dragged object no longer hides what lies under the pointer, so a
    // drop can reach the object below. The group is added on demand, and OnEndDrag turns blocking
    // on again.
    if (passThroughWhileDragged) {
        auto* g = GetComponent<CanvasGroup>() ? GetComponent<CanvasGroup>() : sceneObject()->AddComponent<CanvasGroup>();
        g->blocksRaycasts = false;
    }
}

void EventRecorder::OnEndDrag(PointerEventData&) {
    Note("endDrag");
    if (auto* g = GetComponent<CanvasGroup>()) g->blocksRaycasts = true;
}

void UiFixture::SetUp() {
    ResetProcessState();
    EventRecorder::log().clear();
}

void UiFixture::TearDown() {
    ResetProcessState();
    EventRecorder::log().clear();
}

void UiFixture::StartUI(bool draw) {
    Resources::SetRoots({std::filesystem::path(FIZZ_TEST_SOURCE_DIR) / "tests/engine/render/data"});
    Engine::AddSubsystem(std::make_unique<InputFrames>());
    RenderSettings s;
    s.surface = draw ? RenderSettings::Surface::Offscreen : RenderSettings::Surface::None;
    s.width = 540;
    s.height = 960;
    // On failure ASSERT_TRUE leaves only this function, so the lines below are skipped but the
    // calling test carries on.
    ASSERT_TRUE(InstallRender(s));
    SpriteCatalogue::ForceDensity(1.f);
    InstallUI();
    TypeRegistry::Add<EventRecorder>();
}

Canvas* UiFixture::AddCanvas(const std::string& name, int sortingOrder) {
    SceneObject* o = SceneObject::Create(name);
    o->UseTransform<RectTransform>();
    o->AddComponent<CanvasScaler>();
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    // Lays the canvas out now, so children can be placed against it before the first frame.
    c->UpdateRootLayout();
    return c;
}

Image* UiFixture::AddImage(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color,
                           const std::string& sprite) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rt = o->UseTransform<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    auto* img = o->AddComponent<Image>();
    img->color = color;
    if (!sprite.empty()) img->sprite = Resources::Load<Sprite>(sprite);
    return img;
}

// The screen's centre is (270, 480) and y grows upwards. Canvas point (300, -100) gives 270 + 150
// and 480 - 50, so (420, 430).
Vector2 UiFixture::ScreenOf(Vector2 p) { return {270.f + p.x * 0.5f, 480.f + p.y * 0.5f}; }

void UiFixture::Frame() { Engine::RunFrame(1.f / 60.f); }

std::vector<SDL_Event>& UiFixture::queuedEvents() {
    static std::vector<SDL_Event> events;
    return events;
}

void UiFixture::MouseTo(Vector2 screen) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    // Window points: y from the top.
    e.motion.x = int(screen.x);
    // SDL counts y downwards, so screen y 430 becomes 530.
    e.motion.y = int(960 - screen.y);
    queuedEvents().push_back(e);
    Frame();
}

void UiFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void UiFixture::Tap(Vector2 screen) {
    Input::ScriptPointerDown(screen);
    Frame();
    Input::ScriptPointerUp(screen);
    Frame();
}

void UiFixture::Drag(Vector2 from, Vector2 to, int steps) {
    Input::ScriptPointerDown(from);
    Frame();
    // Starts at 1 because the press already spent a frame at `from`; the last step lands exactly
    // on `to`. From x 100 to 200 in 5 steps the pointer visits 120, 140, 160, 180 and 200, and the
    // whole drag takes 7 frames.
    for (int i = 1; i <= steps; ++i) {
        Input::ScriptPointerMove(from + (to - from) * (float(i) / float(steps)));
        Frame();
    }
    Input::ScriptPointerUp(to);
    Frame();
}

RgbImage UiFixture::Shot() {
    RgbImage out;
    // The request must precede the frame it captures. The callback writes to a local by reference,
    // so it has to run inside the Frame call below.
    ScreenCapture::RequestNextFrame([&out](const RgbImage& img) { out = img; });
    Frame();
    return out;
}

void UiFixture::Keep(const RgbImage& image, const std::string& suffix) {
    // Null outside a running test, so call this from a test body. The suite and test names make
    // the file name, as in UiRender.TextDrawsInItsColourInsideItsRectangle.png.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "test-frames";
    std::filesystem::create_directories(dir);
    const std::string name = std::string(info->test_suite_name()) + "." + info->name() + (suffix.empty() ? "" : "-" + suffix);
    ScreenCapture::SavePng(image, (dir / (name + ".png")).string());
}

}  // namespace fizztest
