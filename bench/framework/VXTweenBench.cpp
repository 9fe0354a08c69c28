// 10,000 running value tweens with the quad in-out curve, advanced one frame at a time, beside
// tweeny stepping 10,000 float tweens with the same curve; and making 10,000 tweens with each.
// Compare items_per_second of the pairs (steps, or tweens made, per second). On a busy machine
// compare instructions instead, collecting only the stepping functions:
//   valgrind --tool=callgrind --toggle-collect='*StepVXTweens*' --toggle-collect='*StepTweenies*'
//     framework_tween_bench --benchmark_filter=Step --benchmark_min_time=0.01
// (and *MakeTweens* / *MakeTweenies* with --benchmark_filter=Create for making them).

#include <benchmark/benchmark.h>

#include <tweeny.h>
#include <cstdint>

#include <memory>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "framework/time/VXTime.h"
#include "framework/tween/VXTween.h"

namespace {

constexpr int kTweens = 10000;

struct Sink {
    float last = 0.f;
    void Take(float value) { last = value; }
};

void NoOperation() {}

void StartFrames() {
    engine::ResetProcessState();
    engine::Time::BeginFrame(1.f / 60.f);
    engine::Time::BeginFrame(1.f / 60.f);
}

[[gnu::noinline]] std::vector<std::shared_ptr<VX::VXTween>> MakeTweens(std::vector<Sink>& sinks) {
    std::vector<std::shared_ptr<VX::VXTween>> tweens;
    tweens.reserve(sinks.size());
    for (auto& s : sinks) {
        // Long and looping, so none finishes while measured.
        tweens.push_back(VX::VXTween::ValueTo(VX::FloatDelegate(VX_BIND(&s, Sink::Take)), 1000.f, {},
                                              VX::EaseType::QuadInOut, VX::TimeSpaceType::Game, true));
    }
    return tweens;
}

// One frame of the timer service: every running tween takes its step.
[[gnu::noinline]] void StepVXTweens(VX::VXTime* service) {
    service->Update();
}

[[gnu::noinline]] float StepTweenies(std::vector<tweeny::tween<float>>& tweens) {
    float sink = 0.f;
    for (auto& t : tweens) sink += t.step(16);
    return sink;
}

void VXTween_Step(benchmark::State& state) {
    StartFrames();
    std::vector<Sink> sinks(kTweens);
    auto tweens = MakeTweens(sinks);
    VX::VXTime* service = VX::VXTime::Singleton();
    service->Update();  // the rebuild after the registrations
    for (auto _ : state) StepVXTweens(service);
    state.SetItemsProcessed(state.iterations() * kTweens);
    benchmark::DoNotOptimize(sinks[kTweens - 1].last);
    tweens.clear();
    engine::ResetProcessState();
}
BENCHMARK(VXTween_Step);

void Tweeny_Step(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        tweens.push_back(tweeny::from(0.f).to(1.f).during(1000000000).via(tweeny::easing::quadraticInOut));
    }
    for (auto _ : state) benchmark::DoNotOptimize(StepTweenies(tweens));
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(Tweeny_Step);

void VXTween_Create(benchmark::State& state) {
    StartFrames();
    std::vector<Sink> sinks(kTweens);
    VX::VXTime* service = VX::VXTime::Singleton();
    std::vector<std::shared_ptr<VX::VXTween>> tweens;
    for (auto _ : state) {
        tweens = MakeTweens(sinks);
        // A look-up places the new registrations in the registry's hash table; that is part of
        // making them.
        benchmark::DoNotOptimize(VX::VXTime::HasTimer(VX::VoidDelegate(&NoOperation)));
        state.PauseTiming();
        tweens.clear();
        VX::VXTime::RemoveAll();
        service->Update();  // releases the records
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    engine::ResetProcessState();
}
BENCHMARK(VXTween_Create);

[[gnu::noinline]] void MakeTweenies(std::vector<tweeny::tween<float>>& tweens) {
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        tweens.push_back(tweeny::from(0.f).to(1.f).during(1000).via(tweeny::easing::quadraticInOut));
    }
}

void Tweeny_Create(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    for (auto _ : state) {
        MakeTweenies(tweens);
        state.PauseTiming();
        tweens.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(Tweeny_Create);

}  // namespace

BENCHMARK_MAIN();
