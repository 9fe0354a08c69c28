// One fixed step of the drink glass: the liquid body, 30 add-ins, the glass's walls and its zones
// (mouth, three gravity zones, end collider, destroyer, sound zone) and the buoyancy region, while
// the glass turns with the tilt. Reports the allocations a warmed-up step makes (it should make none).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/reflect/CoreTypes.h"

namespace {
std::atomic<uint64_t> allocations{0};
}

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// What the game's liquid does in its trigger stays: look at the tag and name, push.
struct Liquid : Component {
    Rigidbody2D* rb = nullptr;
    int drinking = 0;
    void Awake() override { rb = GetComponent<Rigidbody2D>(); }
    void OnTriggerStay2D(Collider2D* other) override {
        if (other->CompareTag("BottleEnd")) {
            rb->AddForce(Vector2(-transform()->up()) * 0.02f);
            ++drinking;
        }
        if (other->name() == "GrivityDown" || other->name() == "GrivityLeft" || other->name() == "GrivityRight") ++drinking;
    }
};

// What an add-in does on entering a zone.
struct AddIn : Component {
    bool splashed = false;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (other->name() == "colliderSound") splashed = true;
        if (other->CompareTag("Destroyer")) Object::Destroy(sceneObject());
    }
};

SceneObject* Zone(const char* name, SceneObject* parent, Vector2 at, Vector2 size, bool trigger) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform()->setLocalPosition({at, 0});
    auto* c = o->AddComponent<BoxCollider2D>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    return o;
}

struct Glass {
    SceneObject* group = nullptr;

    void Build(const PhysicsSettings& settings = {}) {
        ResetProcessState();
        RegisterCoreTypes();
        InstallPhysics(settings);
        Random::InitState(7);
        group = SceneObject::Create("Fizzs");
        // The glass: a bottom and two walls, the end collider, and its zones.
        Zone("Bottom", group, {0, -5.4f}, {5.6f, 0.4f}, false);
        Zone("WallLeft", group, {-2.8f, 0}, {0.4f, 11}, false);
        Zone("WallRight", group, {2.8f, 0}, {0.4f, 11}, false);
        Zone("EndCollider", group, {0, -4.9f}, {7, 1}, false);
        Zone("Mouth", group, {0, 5.2f}, {5.2f, 0.6f}, true)->setTag("BottleEnd");
        Zone("GrivityDown", group, {0, -3}, {5.2f, 2}, true);
        Zone("GrivityLeft", group, {-1.8f, 2}, {1.6f, 4}, true);
        Zone("GrivityRight", group, {1.8f, 2}, {1.6f, 4}, true);
        Zone("colliderSound", group, {0, 1.5f}, {5.2f, 0.5f}, true);
        SceneObject* region = Zone("Buoyancy", group, {0, -1}, {5.2f, 8.5f}, true);
        auto* fluid = region->AddComponent<BuoyancyEffector2D>();
        fluid->setSurfaceLevel(3);
        fluid->setDensity(1.6f);
        fluid->setLinearDrag(3);
        fluid->setFlowMagnitude(1);
        Zone("Destroyer", nullptr, {0, -9}, {20, 1}, true)->setTag("Destroyer");

        // The liquid body slides along the glass; its collider is the liquid's top.
        SceneObject* liquid = Zone("Fizz", group, {0, 2.5f}, {5, 1}, false);
        auto* rb = liquid->AddComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setFreezeRotation(true);
        rb->setLinearDrag(500);
        liquid->GetComponent<BoxCollider2D>()->setIsTrigger(true);
        liquid->AddComponent<Liquid>();

        // Thirty add-ins, dropped in rows; every other one round.
        for (int i = 0; i < 30; ++i) {
            SceneObject* o = SceneObject::Create("AddIn");
            o->transform()->setPosition({-2.f + float(i % 5) * 1.f + Random::Range(-0.1f, 0.1f), -4.5f + float(i / 5) * 0.8f, 0});
            o->transform()->setLocalEulerAngles({0, 0, float(Random::Range(0, 359))});
            auto* body = o->AddComponent<Rigidbody2D>();
            body->setMass(Random::Range(1.f, 1.3f) + Random::Range(0.4f, 1.2f));
            if (i % 2) o->AddComponent<CircleCollider2D>()->setRadius(0.3f);
            else o->AddComponent<BoxCollider2D>()->setSize({0.55f, 0.55f});
            o->AddComponent<AddIn>();
        }
    }

    // The tilt the glass follows: a slow sway, as a hand holds a phone.
    void Tilt(uint64_t step) {
        const float t = float(step) * 0.02f;
        group->transform()->setLocalEulerAngles({0, 0, 20.f * std::sin(t * 1.3f)});
    }
};

// Arguments: continuous collision on or off, velocity and position iterations.
void BM_DrinkGlassFixedStep(benchmark::State& state) {
    PhysicsSettings settings;
    settings.continuousPhysics = state.range(0) != 0;
    settings.velocityIterations = int(state.range(1));
    settings.positionIterations = int(state.range(2));
    Glass glass;
    glass.Build(settings);
    PhysicsWorld* world = PhysicsWorld::Current();
    uint64_t step = 0;
    for (int i = 0; i < 900; ++i) {  // add-ins fall in and settle; storage reaches its size
        glass.Tilt(step++);
        Engine::RunFrame(1.f / 60.f);
    }
    const uint64_t allocsBefore = allocations.load();
    const size_t heapBefore = mallinfo2().uordblks;
    for (auto _ : state) {
        glass.Tilt(step++);
        world->FixedStep();
    }
    const size_t heapAfter = mallinfo2().uordblks;
    state.counters["allocs/step"] =
        benchmark::Counter(double(allocations.load() - allocsBefore) / double(state.iterations()));
    state.counters["heap growth B"] = double(heapAfter > heapBefore ? heapAfter - heapBefore : 0);
    state.counters["bodies"] = double(world->bodies().size());
    state.counters["trigger pairs"] = double(world->triggers().touching().size());
    ResetProcessState();
}
// The project's settings first (Box2D's defaults), then cheaper ones for comparison.
BENCHMARK(BM_DrinkGlassFixedStep)
    ->ArgNames({"continuous", "velocityIterations", "positionIterations"})
    ->Args({1, 8, 3})
    ->Args({0, 8, 3})
    ->Args({1, 6, 2})
    ->Unit(benchmark::kMicrosecond);

// The same glass held still: bodies at rest fall asleep and cost little.
void BM_DrinkGlassAtRest(benchmark::State& state) {
    Glass glass;
    glass.Build();
    PhysicsWorld* world = PhysicsWorld::Current();
    for (int i = 0; i < 600; ++i) Engine::RunFrame(1.f / 60.f);
    for (auto _ : state) world->FixedStep();
    state.counters["awake"] = double(std::count_if(world->bodies().begin(), world->bodies().end(),
                                                   [](const Rigidbody2D* rb) { return rb->IsAwake(); }));
    ResetProcessState();
}
BENCHMARK(BM_DrinkGlassAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
