// The core's per-frame cost and template copies.
//   FrameOf1000EmptyUpdates: one frame with 1,000 objects, each with an empty per-frame hook
//                            (bound: under 50 ns per component per frame)
//   Instantiate50ObjectTemplate: a copy of a 50-object template (bound: under 50 µs)

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

namespace {

// Measures two costs of the object core: a frame over many objects whose hook does nothing, and
// copying an object tree whose components refer to each other. Empty serves both runs, as the hook
// in one and a plain field in the other; Linked adds the references. Each benchmark resets the
// process state before building its world and again when done.
class Empty : public Component {
public:
    int value = 0;
    void Update() override {}
    static void Reflect(TypeBuilder<Empty>& t) { t.Field("value", &Empty::value); }
};

// Holds a single reference, a plain value and a list of references, so a copy meets each kind of
// field.
class Linked : public Component {
public:
    Ref<SceneObject> other;
    float speed = 1;
    std::vector<Ref<SceneObject>> list;
    static void Reflect(TypeBuilder<Linked>& t) {
        t.Field("other", &Linked::other).Field("speed", &Linked::speed).Field("list", &Linked::list);
    }
};

void FrameOf1000EmptyUpdates(benchmark::State& state) {
    ResetProcessState();
    RegisterCoreTypes();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) SceneObject::Create("o")->AddComponent<Empty>();
    Engine::RunFrame(1.f / 60.f);  // everything started
    for (auto _ : state) Engine::RunFrame(1.f / 60.f);
    // Inverted rate: elapsed time divided by n times the iterations, in seconds. A 40 µs frame
    // over 1,000 components gives 4e-8, printed as 40n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ResetProcessState();
}
BENCHMARK(FrameOf1000EmptyUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

void Instantiate50ObjectTemplate(benchmark::State& state) {
    ResetProcessState();
    RegisterCoreTypes();
    TypeRegistry::Add<Empty>();
    TypeRegistry::Add<Linked>();
    // A root with 7 groups of 7 children: 50 objects, each with two components referring inside.
    auto t = SceneObject::CreateDormant("Template");
    std::vector<SceneObject*> all{t.get()};
    for (int g = 0; g < 7; ++g) {
        SceneObject* group = SceneObject::Create("group", t.get());
        all.push_back(group);
        for (int c = 0; c < 6; ++c) all.push_back(SceneObject::Create("leaf", group));
    }
    all.push_back(SceneObject::Create("extra", t.get()));
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->AddComponent<Empty>()->value = static_cast<int>(i);
        auto* l = all[i]->AddComponent<Linked>();
        // Links cross group borders: object 0 refers to object 7, and the last seven wrap round to
        // the first seven.
        l->other = all[(i + 7) % all.size()];
        l->list = {all[0], all[i]};
    }
    t->MarkTemplate();
    std::vector<SceneObject*> copies;
    for (auto _ : state) {
        copies.push_back(Instantiate(t.get()));
        // Stops the clock to destroy each batch of 256, which keeps the number of live copies
        // bounded and leaves the cleanup out of the result.
        if (copies.size() == 256) {
            state.PauseTiming();
            for (SceneObject* c : copies) Object::Destroy(c);
            Engine::RunFrame(1.f / 60.f);
            copies.clear();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(all.size());
    copies.clear();
    // Released by hand because the handle would otherwise outlive the reset and let go of the
    // template only at the end of the function.
    t.reset();
    ResetProcessState();
}
BENCHMARK(Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
