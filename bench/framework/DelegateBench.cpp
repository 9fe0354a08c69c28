// Copying and calling callable values; heap allocations are counted per operation (the member and
// free-function forms must allocate nothing).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "framework/core/Delegate.h"

namespace {
// Measures what it costs to bind, copy, call and look up delegates, and how many heap allocations
// each operation makes. This counter is shared by the replaced global operator new, which raises
// it on every call, and by the benchmarks, which read it. Each benchmark finishes its setup, notes
// the count in `before`, runs its loop and passes `before` to CountAllocations, so setup
// allocations stay out of the result.
std::atomic<size_t> allocations{0};
}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form has to be replaced as well, so that memory from malloc goes back through free
// whichever delete is called.
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

struct Receiver : engine::Component {
    int hits = 0;
    void Hit() { ++hits; }
};

struct PlainReceiver {
    int hits = 0;
    void Hit() { ++hits; }
};

void CountAllocations(benchmark::State& state, size_t before) {
    // The difference is divided by the iteration count: 2000 allocations over 1000 iterations
    // report 2.
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                         benchmark::Counter::kAvgIterations);
}

void MemberOnComponent_CopyAndCall(benchmark::State& state) {
    Receiver receiver;  // a live engine object: every call checks it through its handle
    const VX::VoidDelegate bound = VX_BIND(&receiver, Receiver::Hit);
    const size_t before = allocations.load();
    for (auto _ : state) {
        VX::VoidDelegate copy = bound;
        // Forces the copy to exist in memory, so the compiler can't drop it and call `bound`
        // directly.
        benchmark::DoNotOptimize(copy);
        copy();
    }
    CountAllocations(state, before);
    benchmark::DoNotOptimize(receiver.hits);
}
BENCHMARK(MemberOnComponent_CopyAndCall);

void MemberOnPlainObject_Bind(benchmark::State& state) {
    PlainReceiver receiver;
    const size_t before = allocations.load();
    for (auto _ : state) {
        VX::VoidDelegate d = VX_BIND(&receiver, PlainReceiver::Hit);
        benchmark::DoNotOptimize(d);
    }
    CountAllocations(state, before);
}
BENCHMARK(MemberOnPlainObject_Bind);

void FreeFunction_CopyAndCall(benchmark::State& state) {
    static int hits = 0;
    // The unary plus turns the lambda into a plain function pointer. That needs an empty capture
    // list, which is why `hits` is static.
    const VX::VoidDelegate bound = +[] { ++hits; };
    const size_t before = allocations.load();
    for (auto _ : state) {
        VX::VoidDelegate copy = bound;
        benchmark::DoNotOptimize(copy);
        copy();
    }
    CountAllocations(state, before);
}
BENCHMARK(FreeFunction_CopyAndCall);

void Lambda_CopyAndCall(benchmark::State& state) {
    int hits = 0;
    // The capture rules out conversion to a function pointer. Creating the delegate comes before
    // the snapshot, so only the copies are counted.
    const VX::VoidDelegate bound([&hits] { ++hits; });
    const size_t before = allocations.load();
    for (auto _ : state) {
        VX::VoidDelegate copy = bound;  // shares the lambda: a reference count, no allocation
        benchmark::DoNotOptimize(copy);
        copy();
    }
    CountAllocations(state, before);
}
BENCHMARK(Lambda_CopyAndCall);

void Member_HashLookup(benchmark::State& state) {
    std::vector<PlainReceiver> receivers(1000);
    std::unordered_map<VX::VoidDelegate, int> registry;
    // The keys point into `receivers`, which must not be resized while the registry is in use.
    for (auto& r : receivers) registry[VX_BIND(&r, PlainReceiver::Hit)] = 1;
    size_t i = 0;
    const size_t before = allocations.load();
    for (auto _ : state) {
        // Each lookup binds a new delegate, so it finds its entry only if delegates bound
        // separately to the same object and method hash and compare equal.
        benchmark::DoNotOptimize(registry.find(VX_BIND(&receivers[i], PlainReceiver::Hit)));
        i = i == receivers.size() - 1 ? 0 : i + 1;
    }
    CountAllocations(state, before);
}
BENCHMARK(Member_HashLookup);

}  // namespace

BENCHMARK_MAIN();
