// Cost of one easing evaluation, per curve: called directly and through the table's delegate (as
// a tween calls it).

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "framework/tween/VXEase.h"

namespace {

// Progress values spread over [0, 1] so every branch of the piecewise curves is taken.
std::array<float, 1024> Progress() {
    std::array<float, 1024> p{};
    // 389 is odd and so shares no factor with 1024: every value from 0 to 1023 comes up exactly
    // once, in scattered order. Indices 0, 1, 2, 3 give 0, 389, 778, 143, or about 0, 0.38, 0.76,
    // 0.14 after the division.
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<float>((i * 389) % 1024) / 1023.f;
    return p;
}

using Curve = float (*)(float, float, float);

// The curve arrives as a function pointer, giving a baseline for the delegate call in
// ThroughTable.
void Direct(benchmark::State& state, Curve curve) {
    const auto progress = Progress();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve(0.f, 1.f, progress[i]));
        // The mask wraps 1024 back to 0 without a division. It works because the array size is a
        // power of two, and must change along with it.
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
}

void ThroughTable(benchmark::State& state, VX::EaseType type) {
    const auto progress = Progress();
    // Fetched once before the loop, so the timing covers the delegate call and not the table
    // lookup.
    const VX::EaseDelegate& ease = VX::VXEase::FunctionFor(type);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ease(0.f, 1.f, progress[i]));
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
}

void Lookup(benchmark::State& state) {
    int32_t t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&VX::VXEase::FunctionFor(static_cast<VX::EaseType>(t)));
        // Cycles from 0 to kEaseTypeCount - 1, so the cast relies on the enum values running from
        // 0 without gaps.
        t = t == VX::kEaseTypeCount - 1 ? 0 : t + 1;
    }
}

// `curve` feeds the direct run and `type` the delegate run. Both are reported under the type's
// name, so a wrong pair would compare two different curves.
const struct {
    VX::EaseType type;
    Curve curve;
} kCurves[] = {
    {VX::EaseType::Linear, &VX::VXEase::Linear},
    {VX::EaseType::Out, &VX::VXEase::EaseOutCubic},
    {VX::EaseType::In, &VX::VXEase::EaseInCubic},
    {VX::EaseType::InOut, &VX::VXEase::EaseInOutCubic},
    {VX::EaseType::BounceOut, &VX::VXEase::EaseOutBounce},
    {VX::EaseType::BounceIn, &VX::VXEase::EaseInBounce},
    {VX::EaseType::BounceInOut, &VX::VXEase::EaseInOutBounce},
    {VX::EaseType::BackOut, &VX::VXEase::EaseOutBack},
    {VX::EaseType::BackIn, &VX::VXEase::EaseInBack},
    {VX::EaseType::BackInOut, &VX::VXEase::EaseBackInOut},
    {VX::EaseType::ElasticOut, &VX::VXEase::EaseOutElastic},
    {VX::EaseType::ElasticIn, &VX::VXEase::EaseInElastic},
    {VX::EaseType::ElasticInOut, &VX::VXEase::EaseInOutElastic},
    {VX::EaseType::SinIn, &VX::VXEase::EaseInSine},
    {VX::EaseType::SinOut, &VX::VXEase::EaseOutSine},
    {VX::EaseType::SinInOut, &VX::VXEase::EaseInOutSine},
    {VX::EaseType::CircInOut, &VX::VXEase::EaseInOutCirc},
    {VX::EaseType::QuadInOut, &VX::VXEase::EaseInOutQuad},
    {VX::EaseType::QuartInOut, &VX::VXEase::EaseInOutQuart},
};

// Initialising this constant registers the benchmarks before main runs them. It must stay below
// kCurves, since variables in one file are initialised in order of definition.
const bool kRegistered = [] {
    for (const auto& c : kCurves) {
        const std::string name = VX::EaseTypeName(c.type);
        benchmark::RegisterBenchmark(("Ease/Direct/" + name).c_str(), Direct, c.curve);
        benchmark::RegisterBenchmark(("Ease/Delegate/" + name).c_str(), ThroughTable, c.type);
    }
    benchmark::RegisterBenchmark("Ease/FunctionFor", Lookup);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
