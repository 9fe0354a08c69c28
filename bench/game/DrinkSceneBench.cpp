// The shipped GameScene at work: a full glass being drunk (tilted 60 or 40 degrees, the drink slowed so it
// lasts the whole measurement), all eight bubble emitters on and 30 add-ins in the glass.
//   BM_DrinkingFrame            engine and game update per frame, no GL: mean and 99th percentile,
//                               heap allocations per frame after warm-up (operator new is counted)
//   BM_DrawCalls                draw calls in the carousel and in the drink view, with 10 and with
//                               200 bubbles
//   BM_RenderedFrame            a headless frame including rendering at 540x960 (Mesa's llvmpipe)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/app/Runtime.h"
#include "engine/core/FindObjects.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/GameTypes.h"
#include "game/drink/Fizz.h"
#include "game/drink/Mixer.h"

namespace {
std::atomic<uint64_t> allocations{0};
}

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

const char* kEmitters[] = {"fastBig", "fastSmall", "slowBig", "slowSmall", "soda", "veryFast", "topBig", "topSmall"};
const std::string kBubbles = "/DrinkView/Fizzs/Fizz/Bubbles/";

// One run of the game, headless, with or without a GL surface.
class Session {
public:
    explicit Session(bool render) {
        engine::ResetProcessState();
        char tmpl[] = "/tmp/fizzbench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        engine::RuntimeOptions o;
        o.headless = true;
        o.render = render;
        o.audio = true;  // the drinking sound plays, so it is asked for once, not every step
        o.dataDir = dir_;
        o.seed = 7;
        ok_ = engine::Runtime::Start(o, game::Definition());
        engine::Automation::RegisterCoreCommands();
    }
    ~Session() {
        engine::Automation::Reset();
        engine::Runtime::Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    void Run(const std::string& lines) {
        engine::ScriptReader r = engine::ScriptReader::FromText(lines);
        std::ostringstream out;
        engine::Automation::Run(r, out);
    }
    static engine::SceneObject* At(const std::string& path) {
        const std::string rest = path.substr(1);
        const size_t slash = rest.find('/');
        for (const auto& root : engine::SceneManager::GetActiveScene()->rootObjects()) {
            if (root->name() == rest.substr(0, slash)) return root->FindByPath(rest.substr(slash + 1));
        }
        return nullptr;
    }

    // Pours the lemonade, turns every emitter on (at most `bubblesEach` bubbles each), drops 30
    // small add-ins and holds the glass at `degrees`; the drink is slowed to last the measurement.
    void SetUpDrinking(int bubblesEach, float degrees = 60.f) {
        Run("scene GameScene\ntap /Canvas/Main/JuicePannel/Scroll/Content/Glass_lemonade/Juice\nwait 3");
        for (const char* e : kEmitters) {
            engine::SceneObject* o = At(kBubbles + e);
            o->SetActive(true);
            o->GetComponent<engine::ParticleSystem>()->main.maxParticles = bubblesEach;
        }
        std::string drops;
        for (int i = 0; i < 30; ++i) {
            drops += std::string("call /GameController Menus ") +
                     (i % 3 == 0 ? "BlueBerry" : i % 3 == 1 ? "rasBerryButton" : "CherryButton") + "\nframes 2\n";
        }
        Run(drops + "wait 2.5");
        game::Fizz::Instance->drinkSpeed = 1.5f;
        const float r = degrees * 3.14159265f / 180.f;
        Run("tilt " + std::to_string(std::sin(r)) + " " + std::to_string(-std::cos(r)) + " 0\nwait 0.5");
    }

private:
    std::string dir_;
    bool ok_ = false;
};

int Particles() {
    int n = 0;
    for (const char* e : kEmitters) n += Session::At(kBubbles + e)->GetComponent<engine::ParticleSystem>()->particleCount();
    return n;
}

float Level() { return Session::At("/DrinkView/Fizzs/Fizz")->transform()->localPosition().y; }

void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    state.counters["mean ms"] = sum / double(ms.size());
    state.counters["p99 ms"] = ms[std::min(ms.size() - 1, size_t(std::ceil(double(ms.size()) * 0.99)) - 1)];
    state.counters["max ms"] = ms.back();
}

// Engine and game, no GL: 600 frames after a warm-up of 120. Arg: the tilt in degrees; beyond 53.5
// the menus stay hidden, below it the game hides them at each drinking step and shows them again
// in the frame's update.
void BM_DrinkingFrame(benchmark::State& state) {
    Session s(false);
    if (!s.ok()) return state.SkipWithError("the runtime did not start");
    s.SetUpDrinking(60, float(state.range(0)));
    for (int i = 0; i < 120; ++i) engine::Runtime::Frame();
    std::vector<double> ms;
    ms.reserve(600);
    int drinking = 0;
    engine::Transform* liquid = Session::At("/DrinkView/Fizzs/Fizz")->transform();
    float last = liquid->localPosition().y;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::Runtime::Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        const float y = liquid->localPosition().y;
        drinking += y < last ? 1 : 0;
        last = y;
    }
    const uint64_t allocs = allocations.load() - before;
    Report(state, ms);
    state.counters["allocs/frame"] = double(allocs) / double(state.iterations());
    state.counters["add-ins"] = double(engine::FindObjectsOfType<game::Mixer>().size());
    state.counters["bubbles"] = Particles();
    state.counters["drinking frames %"] = 100.0 * drinking / double(state.iterations());
    state.counters["level"] = Level();
}
BENCHMARK(BM_DrinkingFrame)->ArgName("tilt")->Arg(60)->Arg(40)->Iterations(600)->Unit(benchmark::kMillisecond);

// Draw calls of a rendered frame: arg 0 the carousel; 10 or 200 the drink view with that many bubbles.
void BM_DrawCalls(benchmark::State& state) {
    Session s(true);
    if (!s.ok()) return state.SkipWithError("the runtime did not start");
    const int bubbles = int(state.range(0));
    if (bubbles == 0) {
        s.Run("scene GameScene\nwait 1");
    } else {
        s.SetUpDrinking(bubbles / 8);
        s.Run("wait 2");
    }
    int most = 0;
    for (auto _ : state) {
        engine::Runtime::Frame();
        most = std::max(most, engine::RenderSystem::current()->lastFrame().drawCalls);
    }
    state.counters["draw calls"] = most;
    state.counters["quads"] = engine::RenderSystem::current()->lastFrame().quads;
    if (bubbles) state.counters["bubbles"] = Particles();
}
BENCHMARK(BM_DrawCalls)->ArgName("bubbles")->Arg(0)->Arg(10)->Arg(200)->Iterations(60)->Unit(benchmark::kMillisecond);

// A whole headless frame with rendering at 540x960: the drink view being drunk.
void BM_RenderedFrame(benchmark::State& state) {
    Session s(true);
    if (!s.ok()) return state.SkipWithError("the runtime did not start");
    s.SetUpDrinking(60);
    for (int i = 0; i < 60; ++i) engine::Runtime::Frame();
    std::vector<double> ms;
    ms.reserve(300);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::Runtime::Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    Report(state, ms);
    state.counters["draw calls"] = engine::RenderSystem::current()->lastFrame().drawCalls;
}
BENCHMARK(BM_RenderedFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
