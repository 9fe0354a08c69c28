// The particle emitter: emission over time, lifetimes, the cap, stopping, kill zones, simulation
// space, its own random numbers, and that it draws.

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace fizztest {
namespace {

// Runs emitters frame by frame at a fixed 1/60 s and compares particle counts and positions with
// simple arithmetic. AddEmitter fixes rate, lifetime and speed by giving each range equal ends, so
// the counts can be predicted as rate times time. Emitters already play once their component is
// added; the tests then change fields, advance with Frames and read the particles. Only the last
// test looks at pixels, with an emitter read from a scene document.
class Particles : public RenderFixture {
protected:
    ParticleSystem* AddEmitter(float rate, float lifetime, float speed = 0) {
        SceneObject* o = SceneObject::Create("Bubbles");
        auto* p = o->AddComponent<ParticleSystem>();
        p->emission.rateOverTime = {rate, rate};
        p->main.startLifetime = {lifetime, lifetime};
        p->main.startSpeed = {speed, speed};
        p->shape.shapeType = ParticleShapeType::Box;
        // A box of no size makes every particle start at the emitter's own position, so only speed
        // and the emitter's movement can change where it is.
        p->shape.boxSize = {0, 0};
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(Particles, EmitAtTheirRateLiveTheirLifetimeAndKeepUnderTheCap) {
    StartRender();
    ParticleSystem* p = AddEmitter(30, 0.5f);
    EXPECT_TRUE(p->isPlaying()) << "plays when enabled";
    Frames(30);  // half a second: 15 born, none old enough to die yet
    // 30 a second for 0.5 s is 15. The tolerance of 1 allows for a birth or death that falls on a
    // frame boundary.
    EXPECT_NEAR(p->particleCount(), 15, 1);
    Frames(60);  // steady state: rate x lifetime
    EXPECT_NEAR(p->particleCount(), 15, 1);
    p->main.maxParticles = 4;
    // Clearing the 15 or so living particles makes the count climb from zero, so the 4 below is
    // the cap at work: without it, 30 frames would bring 15 again.
    p->Clear();
    Frames(30);
    EXPECT_EQ(p->particleCount(), 4);
}

TEST_F(Particles, StoppingEndsEmissionAndANonLoopingSystemStopsByItself) {
    StartRender();
    ParticleSystem* p = AddEmitter(60, 0.25f);
    Frames(10);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_GT(p->particleCount(), 0) << "the living finish their lives";
    // 20 frames are 0.33 s, longer than the 0.25 s lifetime, so even the youngest particle has
    // died.
    Frames(20);
    EXPECT_EQ(p->particleCount(), 0);

    ParticleSystem* once = AddEmitter(60, 0.25f);
    once->main.loop = false;
    once->main.duration = 0.5f;
    // 25 frames are 0.42 s, short of the 0.5 s duration. Ten more reach 0.58 s, when emission has
    // ended but particles born near the end live until about 0.75 s. The last 20 reach 0.92 s,
    // past them all.
    Frames(25);
    EXPECT_TRUE(once->isEmitting());
    Frames(10);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_TRUE(once->isPlaying()) << "still showing its last particles";
    Frames(20);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FALSE(once->IsAlive());

    once->emission.enabled = false;
    once->Play();
    Frames(10);
    EXPECT_EQ(once->particleCount(), 0) << "emission switched off";
    once->sceneObject()->SetActive(false);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(Particles, ParticlesEnteringAZoneAreRemoved) {
    StartRender();
    // The lifetime of 10 s outlasts the 150 frames (2.5 s) of this test, so no particle dies of
    // age and each one missing was removed by the zone.
    ParticleSystem* p = AddEmitter(60, 10, 2);  // rising 2 units a second
    SceneObject* zone = SceneObject::Create("KillZone");
    p->trigger.AddCollider(zone);
    // Adding the same zone again must not list it twice, hence the count of 1.
    p->trigger.AddCollider(zone);
    EXPECT_EQ(p->trigger.colliderCount(), 1u);
    Frames(60);
    const int withoutTest = p->particleCount();
    EXPECT_NEAR(withoutTest, 60, 1) << "no zone test installed: nothing is removed";
    std::vector<std::string> asked;
    // The zone test belongs to the class and not to one emitter, and it is installed here only
    // after the count without it was taken. It refers to the local list asked, so it must be used
    // only while that list exists.
    ParticleSystem::SetZoneTest([&](const SceneObject* z, Vector2 w) {
        // A name is stored only when it differs from the last one, so many questions about one
        // zone leave a single entry.
        if (asked.empty() || asked.back() != z->name()) asked.push_back(z->name());
        return w.y > 1.f;
    });
    Frames(60);
    EXPECT_EQ(asked, std::vector<std::string>{"KillZone"});
    // A particle may overshoot the zone's edge by one frame's travel, 2 / 60 units, before it is
    // removed.
    for (const auto& part : p->particles()) EXPECT_LE(p->WorldPosition(part).y, 1.f + 2.f / 60 + 1e-4f);
    // At 2 units a second the way to y = 1 takes 0.5 s, and 60 particles a second for 0.5 s is 30.
    EXPECT_NEAR(p->particleCount(), 30, 2) << "half a second of particles stays below the zone";
    zone->SetActive(false);
    // Another 30 particles are born in these frames and none is removed, 30 + 30 = 60, although
    // the installed test still answers true above y = 1.
    Frames(30);
    EXPECT_NEAR(p->particleCount(), 60, 2) << "an inactive zone removes nothing";
}

TEST_F(Particles, LocalParticlesFollowTheEmitterWorldParticlesStayBehind) {
    StartRender();
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        // A rate of 0 leaves the one particle from Emit as the only one, so particles()[0] is
        // certain to have been born before the move.
        ParticleSystem* p = AddEmitter(0, 10);
        p->main.simulationSpace = space;
        p->Emit(1);
        p->transform()->setPosition({3, 0, 0});
        Frame();
        const float x = p->WorldPosition(p->particles()[0]).x;
        // The emitter moves from 0 to 3 after the birth: a local particle is carried to 3, a world
        // one stays at 0.
        EXPECT_NEAR(x, space == ParticleSimulationSpace::Local ? 3.f : 0.f, 1e-4f) << int(space);
    }
}

TEST_F(Particles, EmittersUseTheirOwnRandomNumbers) {
    StartRender();
    Random::InitState(7);
    const float expected = (Random::InitState(7), Random::Value());
    // Seeding again puts the shared sequence back at its start. If an emitter drew from it, the
    // last check would get a later number than the expected first one.
    Random::InitState(7);
    ParticleSystem* a = AddEmitter(0, 10, 1);
    ParticleSystem* b = AddEmitter(0, 10, 1);
    for (ParticleSystem* p : {a, b}) {
        p->randomSeed = 42;
        p->shape.shapeType = ParticleShapeType::Circle;
        // A range with different ends makes size depend on random numbers too, so the comparison
        // covers more than positions.
        p->main.startSize = {0.1f, 0.9f};
        p->Emit(20);
    }
    for (size_t i = 0; i < 20; ++i) {
        // Compared exactly: the same seed and the same settings must give the same particles, bit
        // for bit.
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].size, b->particles()[i].size);
        EXPECT_LE(glm::length(a->particles()[i].position), 1.f + 1e-5f) << "inside the unit circle";
    }
    EXPECT_FLOAT_EQ(Random::Value(), expected) << "the game's sequence is untouched";
}

TEST_F(Particles, ScenesConfigureThemAndTheyDraw) {
    StartRender();
    AddCamera(1.f, Color::Black());
    // The document names its component by type, so the type has to be registered before the
    // document is read.
    TypeRegistry::Add<ParticleSystem>();
    const char* doc = R"({"objects": [{"name": "Fizz", "components": [{"type": "ParticleSystem", "fields": {
        "main": {"startLifetime": {"min": 5, "max": 5}, "startSpeed": {"min": 0, "max": 0}, "startSize": {"min": 0.5, "max": 0.5},
                 "startColor": {"min": "#00FF00", "max": "#00FF00"}, "maxParticles": 50},
        "emission": {"rateOverTime": {"min": 120, "max": 120}},
        "shape": {"shapeType": 1, "boxSize": [0, 0]}, "sortingOrder": 4}}]}]})";
    SceneFileResult r = ReadSceneDocument(doc, "fizz.json");
    ASSERT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
    // Ownership of the root passes to the active scene; o is only a pointer to it from here on.
    // Wake comes after this, when the fields from the document are already set.
    SceneObject* o = SceneManager::GetActiveScene()->AddRoot(std::move(r.roots[0]));
    Engine::Wake(o);
    auto* p = o->GetComponent<ParticleSystem>();
    EXPECT_EQ(p->sortingOrder, 4);
    EXPECT_EQ(p->main.maxParticles, 50);
    // At 120 a second two particles are born each frame. After these two frames and the one in
    // Shot, about six lie on top of each other, which builds their soft discs up to nearly full
    // green at the centre.
    Frame();
    Frame();
    const RgbImage img = Shot();
    Keep(img);
    EXPECT_TRUE(PixelNear(img, 100, 100, Color::Green(), 12)) << "soft discs of half a unit at the centre";
    EXPECT_TRUE(PixelNear(img, 20, 20, Color::Black()));
    EXPECT_EQ(RenderSystem::current()->lastFrame().drawCalls, 1);
}

}  // namespace
}  // namespace fizztest
