#include "engine/physics/BuoyancyEffector2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using fizztest::PhysicsTest;

namespace {

class Buoyancy : public PhysicsTest {
protected:
    // A pool 10 wide and 10 high around the origin, its surface 1 above the middle.
    static BuoyancyEffector2D* Pool() {
        SceneObject* liquid = Box("Liquid", {0, 0}, {10, 10}, true, false);
        auto* e = liquid->AddComponent<BuoyancyEffector2D>();
        e->setSurfaceLevel(1);
        e->setDensity(2);
        e->setLinearDrag(5);
        e->setAngularDrag(2);
        return e;
    }
};

struct FloatCase {
    const char* name;
    Vector2 gravity;
    float mass;         // of a 1×1 box: the fluid's density is 2
    Vector2 restingAt;  // where its centre comes to rest
    friend void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }
};

class Floating : public Buoyancy, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(Floating, BoxComesToRestWhereItDisplacesItsMass) {
    Physics2D::setGravity(GetParam().gravity);
    Pool();
    SceneObject* box = Box("Ice", {0, 0}, {1, 1}, false, true);
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->setMass(GetParam().mass);
    rb->setFreezeRotation(true);
    Frames(600);
    EXPECT_NEAR(rb->position().x, GetParam().restingAt.x, 0.05f);
    EXPECT_NEAR(rb->position().y, GetParam().restingAt.y, 0.05f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f) << "damped to rest";
}

// Mass 1 on area 1 against density 2: half under, so the centre rests on the surface; mass 0.5:
// a quarter under. The surface lies across gravity, however gravity points.
INSTANTIATE_TEST_SUITE_P(Cases, Floating,
                         ::testing::Values(FloatCase{"HalfUnder", {0, -9.81f}, 1.f, {0, 1.f}},
                                           FloatCase{"QuarterUnder", {0, -9.81f}, 0.5f, {0, 1.25f}},
                                           FloatCase{"SidewaysGravity", {-9.8f, 0}, 1.f, {1.f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buoyancy, DenserBoxSinksThroughAndFallsOut) {
    Pool();
    auto* rb = Box("Stone", {0, 0}, {1, 1}, false, true)->GetComponent<Rigidbody2D>();
    rb->setMass(6);
    Frames(600);
    EXPECT_LT(rb->position().y, -6.f);
}

TEST_F(Buoyancy, FlowPushesAlongItsAngleAndStopsAtTheSurface) {
    struct Case {
        float angle, magnitude, sign;
    };
    for (const Case& c : {Case{0, 3, +1}, Case{180, 3, -1}, Case{0, -3, -1}}) {
        Fresh({});
        BuoyancyEffector2D* pool = Pool();
        pool->setFlowAngle(c.angle);
        pool->setFlowMagnitude(c.magnitude);
        auto* rb = Box("Fruit", {0, 0.5f}, {1, 1}, false, true)->GetComponent<Rigidbody2D>();
        Rigidbody2D* dry = Box("Dry", {0, 8}, {1, 1}, false, true)->GetComponent<Rigidbody2D>();
        dry->setGravityScale(0);
        Frames(90);
        EXPECT_GT(c.sign * rb->position().x, 0.5f) << "angle " << c.angle << " magnitude " << c.magnitude;
        EXPECT_NEAR(dry->position().x, 0, 1e-5f) << "out of the fluid nothing flows";
    }
}

}  // namespace
