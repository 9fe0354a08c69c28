// The shipped GameScene at work: a full glass being drunk (tilted 60 or 40 degrees, the drink slowed so it
// lasts the whole measurement), all eight bubble emitters on and 30 add-ins in the glass.
//   BM_DrinkingFrame            engine and game update per frame, no GL: mean and 99th percentile,
//                               heap allocations per frame after warm-up (every malloc of the game
//                               thread is counted)
//   BM_DrawCalls                draw calls in the carousel, in the drink view with 10 and with 200
//                               bubbles and with the add-in panel open, at 540x960 (the half-size
//                               art) and 1080x1920 (full size); FIZZ_BENCH_FRAMES=DIR saves the last
//                               frame of each as a PNG there
//   BM_RenderedFrame            a headless frame including rendering at 540x960 (Mesa's llvmpipe)

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "audio/NAudioManager.h"
#include "engine/app/Automation.h"
#include "engine/app/Runtime.h"
#include "engine/core/FindObjects.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/Preferences.h"
#include "game/GameTypes.h"
#include "game/drink/Fizz.h"
#include "game/drink/Mixer.h"

// Every heap allocation of the game's thread is counted at the C allocator, so C++ new (plain,
// array, aligned, nothrow) and the C libraries (Box2D, SQLite, SDL, OpenAL's calls on this thread)
// all show. Threads of their own (the audio mixer) are left out: the frame does not wait for them.
// glibc lets a program replace malloc and its family; these forward to glibc's own allocator.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<bool> counting{false};
pthread_t gameThread;
// FIZZ_BENCH_ALLOC_TRACE=1 prints the stack of every counted allocation to standard error.
bool tracing = false;
thread_local bool inTrace = false;

void Count() {
    if (!counting.load(std::memory_order_relaxed) || inTrace || !pthread_equal(pthread_self(), gameThread))
        return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing) {
        inTrace = true;
        void* frames[48];
        backtrace_symbols_fd(frames, backtrace(frames, 48), 2);
        (void)!write(2, "--\n", 3);
        inTrace = false;
    }
}

void StartCounting() {
    gameThread = pthread_self();
    tracing = std::getenv("FIZZ_BENCH_ALLOC_TRACE") != nullptr;
    if (tracing) {  // backtrace loads its unwinder on first use
        void* f[1];
        backtrace(f, 1);
    }
    allocations = 0;
    counting = true;
}

uint64_t StopCounting() {
    counting = false;
    return allocations.load();
}
}  // namespace

extern "C" {
void* malloc(size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) noexcept {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) noexcept {
    if (size) Count();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(size_t align, size_t size) noexcept {
    Count();
    return __libc_memalign(align, size);
}
void* aligned_alloc(size_t align, size_t size) noexcept {
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size) noexcept {
    Count();
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t size) noexcept {
    Count();
    return __libc_memalign(size_t(sysconf(_SC_PAGESIZE)), size);
}
}

namespace {

using Clock = std::chrono::steady_clock;

const char* kEmitters[] = {"fastBig", "fastSmall", "slowBig", "slowSmall", "soda", "veryFast", "topBig", "topSmall"};
const std::string kBubbles = "/DrinkView/Fizzs/Fizz/Bubbles/";

// One run of the game, headless, with or without a GL surface.
class Session {
public:
  // How the drinking sound fares: with a device and the sound on it plays, so it is asked for
  // once; switched off in the settings, or with no device, the game asks again at every step.
  enum class Sound { Off = 0, On = 1, NoDevice = 2 };
  explicit Session(bool render, Sound sound = Sound::On, int width = 540) {
      engine::ResetProcessState();
      char tmpl[] = "/tmp/fizzbench-XXXXXX";
      dir_ = mkdtemp(tmpl);
      engine::RuntimeOptions o;
      o.headless = true;
      o.render = render;
      o.windowWidth = width;
      o.windowHeight = width * 16 / 9;
      o.audio = sound != Sound::NoDevice;
      o.dataDir = dir_;
      o.seed = 7;
      ok_ = engine::Runtime::Start(o, game::Definition());
      if (sound == Sound::Off) engine::Preferences::SetInt(game::NAudioManager::kSoundSwitchKey, 0);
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

// Engine and game, no GL: 600 frames after a warm-up of 120. Args: the tilt in degrees (beyond 53.5
// the menus stay hidden, below it the game hides them at each drinking step and shows them again
// in the frame's update) and the sound: 1 on, 0 switched off in the settings, 2 no audio device.
void BM_DrinkingFrame(benchmark::State& state) {
    Session s(false, Session::Sound(state.range(1)));
    if (!s.ok()) return state.SkipWithError("the runtime did not start");
    s.SetUpDrinking(60, float(state.range(0)));
    // The script's work is done: what is measured is the game as a player runs it, without the
    // automation's record of sound requests.
    engine::Automation::Reset();
    for (int i = 0; i < 120; ++i) engine::Runtime::Frame();
    std::vector<double> ms;
    ms.reserve(600);
    int drinking = 0;
    engine::Transform* liquid = Session::At("/DrinkView/Fizzs/Fizz")->transform();
    float last = liquid->localPosition().y;
    StartCounting();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::Runtime::Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        const float y = liquid->localPosition().y;
        drinking += y < last ? 1 : 0;
        last = y;
    }
    const uint64_t allocs = StopCounting();
    Report(state, ms);
    state.counters["allocs/frame"] = double(allocs) / double(state.iterations());
    state.counters["add-ins"] = double(engine::FindObjectsOfType<game::Mixer>().size());
    state.counters["bubbles"] = Particles();
    state.counters["drinking frames %"] = 100.0 * drinking / double(state.iterations());
    state.counters["level"] = Level();
}
BENCHMARK(BM_DrinkingFrame)
    ->ArgNames({"tilt", "sound"})
    ->Args({60, int(Session::Sound::On)})
    ->Args({40, int(Session::Sound::On)})
    ->Args({60, int(Session::Sound::Off)})
    ->Args({60, int(Session::Sound::NoDevice)})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// Draw calls of a rendered frame. Args: the view (0 the carousel, 1 the drink being drunk with
// `bubbles` bubbles, 2 a full glass with the add-in panel open) and the width of the screen.
enum View { kCarousel = 0, kDrinking = 1, kAddInPanel = 2 };

void BM_DrawCalls(benchmark::State& state) {
    const int view = int(state.range(0)), bubbles = int(state.range(1)), width = int(state.range(2));
    Session s(true, Session::Sound::On, width);
    if (!s.ok()) return state.SkipWithError("the runtime did not start");
    if (view == kCarousel) {
        s.Run("scene GameScene\nwait 1");
    } else if (view == kDrinking) {
        s.SetUpDrinking(bubbles / 8);
        s.Run("wait 2");
    } else {
        s.Run(
            "scene GameScene\ntap /Canvas/Main/JuicePannel/Scroll/Content/Glass_lemonade/Juice\nwait 3\n"
            "call /GameController Menus BlueBerry\nwait 1\ntap /Canvas/Main/Drinks/Mixer/FruitBtn\nwait 1");
    }
    int most = 0;
    for (auto _ : state) {
        engine::Runtime::Frame();
        most = std::max(most, engine::RenderSystem::current()->lastFrame().drawCalls);
    }
    state.counters["draw calls"] = most;
    state.counters["quads"] = engine::RenderSystem::current()->lastFrame().quads;
    if (view != kCarousel) state.counters["bubbles"] = Particles();
    if (const char* dir = std::getenv("FIZZ_BENCH_FRAMES")) {
        static const char* const kNames[] = {"carousel", "drinking", "addin_panel"};
        const std::string file = std::string(dir) + "/" + kNames[view] + "_" + std::to_string(bubbles) + "_" +
                                 std::to_string(width) + ".png";
        engine::ScreenCapture::RequestNextFrame(
            [file](const engine::RgbImage& shot) { engine::ScreenCapture::SavePng(shot, file); });
        engine::Runtime::Frame();
    }
}
BENCHMARK(BM_DrawCalls)
    ->ArgNames({"view", "bubbles", "width"})
    ->Args({kCarousel, 0, 540})
    ->Args({kDrinking, 10, 540})
    ->Args({kDrinking, 200, 540})
    ->Args({kAddInPanel, 0, 540})
    ->Args({kCarousel, 0, 1080})
    ->Args({kDrinking, 10, 1080})
    ->Args({kDrinking, 200, 1080})
    ->Args({kAddInPanel, 0, 1080})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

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
