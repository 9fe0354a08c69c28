// The tween pass: 1,000 running local moves advanced per frame, in nanoseconds per tween and heap
// allocations per frame (operator new is counted below); the same writes driven by tweeny, the
// peer; a whole engine frame around the pass; and starting and killing tweens once the pool is warm.

#include <benchmark/benchmark.h>

#include <tweeny.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/InstallAnim.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/CoreTypes.h"

namespace {
std::atomic<size_t> allocations{0};
}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60.f;

std::vector<Transform*> StartWorld() {
    ResetProcessState();
    RegisterCoreTypes();
    InstallAnim();
    Engine::RunFrame(kFrame);  // the first frame only starts the clock
    std::vector<Transform*> targets;
    targets.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) targets.push_back(SceneObject::Create("Glass")->transform());
    return targets;
}

void StartMoves(const std::vector<Transform*>& targets) {
    for (size_t i = 0; i < targets.size(); ++i) {
        // Endless, so none ends while measured.
        Tweens::LocalMove(targets[i], Vector3(static_cast<float>(i), 5, 0), 3.f)
            .SetEase(Ease::OutBack)
            .SetLoops(kEndlessLoops, LoopType::Yoyo);
    }
}

void Report(benchmark::State& state, std::chrono::nanoseconds spent, size_t allocationsBefore) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = static_cast<double>(spent.count()) / (frames * kTweens);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - allocationsBefore) / frames;
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// The pass alone, as the frame runs it (step 7).
void Tweens_Advance1000Moves(benchmark::State& state) {
    auto targets = StartWorld();
    StartMoves(targets);
    TweenPool& pool = AnimSystem::Current()->tweens();
    for (int i = 0; i < 10; ++i) pool.Advance(kFrame, kFrame);  // warm
    const size_t before = allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) pool.Advance(kFrame, kFrame);
    Report(state, std::chrono::steady_clock::now() - t0, before);
    benchmark::DoNotOptimize(targets.back()->localPosition());
    ResetProcessState();
}
BENCHMARK(Tweens_Advance1000Moves);

// tweeny stepping the same 1,000 moves (three floats, back-out ease) into the same transforms.
void Tweeny_Step1000Moves(benchmark::State& state) {
    auto targets = StartWorld();
    std::vector<tweeny::tween<float, float, float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        tweens.push_back(tweeny::from(0.f, 0.f, 0.f)
                             .to(static_cast<float>(i), 5.f, 0.f)
                             .during(1000000000)
                             .via(tweeny::easing::backOut));
    }
    const size_t before = allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            const auto v = tweens[i].step(16);
            targets[i]->setLocalPosition({v[0], v[1], v[2]});
        }
    }
    Report(state, std::chrono::steady_clock::now() - t0, before);
    ResetProcessState();
}
BENCHMARK(Tweeny_Step1000Moves);

// A whole headless engine frame with the 1,000 moves and nothing else in the scene.
void Frame_With1000Moves(benchmark::State& state) {
    auto targets = StartWorld();
    StartMoves(targets);
    for (int i = 0; i < 10; ++i) Engine::RunFrame(kFrame);
    const size_t before = allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) Engine::RunFrame(kFrame);
    Report(state, std::chrono::steady_clock::now() - t0, before);
    ResetProcessState();
}
BENCHMARK(Frame_With1000Moves);

// Starting 1,000 moves with a completion callback and killing them; the pass returns the records.
void Tweens_Start1000AndKill(benchmark::State& state) {
    auto targets = StartWorld();
    TweenPool& pool = AnimSystem::Current()->tweens();
    int completed = 0;
    auto cycle = [&] {
        for (Transform* t : targets)
            Tweens::LocalMoveX(t, 1.f, 0.3f).OnComplete([&completed] { ++completed; });
        Tweens::KillAll();
        pool.Advance(kFrame, kFrame);
    };
    for (int i = 0; i < 3; ++i) cycle();  // warm: the pool has grown to 1,000
    const size_t before = allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) cycle();
    Report(state, std::chrono::steady_clock::now() - t0, before);
    state.counters["allocs_per_tween"] = state.counters["allocs_per_frame"].value / kTweens;
    benchmark::DoNotOptimize(completed);
    ResetProcessState();
}
BENCHMARK(Tweens_Start1000AndKill);

}  // namespace

BENCHMARK_MAIN();
