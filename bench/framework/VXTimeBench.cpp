// The timer service's per-frame pass with many active timers: half fire every frame, half wait
// gaps of 0.25 to 2 s. Heap allocations per pass are counted (the pass must make none). For
// instruction counts, run under callgrind with collection limited to the pass:
//   valgrind --tool=callgrind --toggle-collect='*OnePass*'
//     framework_time_bench --benchmark_filter=TimePass/10000 --benchmark_min_time=0.01
// and divide the instructions by the calls of OnePass and by the number of timers.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "framework/time/VXTime.h"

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

struct Receiver {
    int hits = 0;
    void Tick() { ++hits; }
};

[[gnu::noinline]] void OnePass(VX::VXTime* service) {
    service->Update();
}

void TimePass(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    engine::ResetProcessState();
    // Two frames of 1/60 s, so the frame step the pass reads is not the first frame's 0.
    engine::Time::BeginFrame(1.f / 60.f);
    engine::Time::BeginFrame(1.f / 60.f);
    std::vector<Receiver> receivers(count);
    for (size_t i = 0; i < count; ++i) {
        const float gap = i % 2 == 0 ? 0.f : 0.25f * static_cast<float>(1 + i % 8);
        VX::VXTime::Add(VX_BIND(&receivers[i], Receiver::Tick), gap, 0);
    }
    VX::VXTime* service = VX::VXTime::Singleton();
    service->Update();  // the rebuild after the registrations
    const size_t before = allocations.load();
    for (auto _ : state) OnePass(service);
    state.counters["allocs_per_pass"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                           benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
    int64_t hits = 0;
    for (const auto& r : receivers) hits += r.hits;
    benchmark::DoNotOptimize(hits);
    engine::ResetProcessState();
}
BENCHMARK(TimePass)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
