/*
 * Feeds NaN and both infinities to the physics setters and forces and checks that each is refused
 * with one log line and no change. A table of small functions names the places a bad value can
 * enter, and every entry is run with every bad value. Each run builds a fruit and a pool, takes a
 * snapshot, applies the value, compares, and then steps the world to see that nothing spreads
 * later. Two more tests cover finite impulses that overflow and queries with bad numbers.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using fizztest::PhysicsTest;

namespace {

// The components under test: the first three sit on the fruit, the pool's effector on the liquid.
struct Subject {
    Rigidbody2D* rb;
    BoxCollider2D* box;
    CircleCollider2D* circle;
    BuoyancyEffector2D* pool;
};

// Everything a bad value could have reached.
struct Snapshot {
    // Take fills these by position, so the order here and there must stay the same.
    float mass, linearDrag, angularDrag, gravityScale, angularVelocity, rotation;
    Vector2 velocity, position, gravity, size, offset;
    float radius, surface, density, flow, flowAngle;
    // Compares floats exactly. NaN is not equal to itself, so a NaN that got into any field makes
    // the comparison fail.
    bool operator==(const Snapshot&) const = default;
};

// Gravity belongs to the whole world, not to the subject, but one of the cases tries to change it.
Snapshot Take(const Subject& s) {
    return {s.rb->mass(), s.rb->linearDrag(), s.rb->angularDrag(), s.rb->gravityScale(), s.rb->angularVelocity(),
            s.rb->rotation(), s.rb->velocity(), s.rb->position(), Physics2D::gravity(), s.box->size(),
            s.box->offset(), s.circle->radius(), s.pool->surfaceLevel(), s.pool->density(), s.pool->flowMagnitude(),
            s.pool->flowAngle()};
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct BadCase {
    const char* name;
    std::function<void(const Subject&, float bad)> apply;
};

// Vector cases put the bad number in one component and an ordinary one in the other, sometimes x
// and sometimes y, so a check of a single component would not be enough.
const BadCase kCases[] = {
    {"Force", [](const Subject& s, float v) { s.rb->AddForce({v, 0}); }},
    {"Impulse", [](const Subject& s, float v) { s.rb->AddForce({0, v}, ForceMode2D::Impulse); }},
    {"ForceAtPosition", [](const Subject& s, float v) { s.rb->AddForceAtPosition({1, 0}, {0, v}); }},
    {"Torque", [](const Subject& s, float v) { s.rb->AddTorque(v); }},
    {"Velocity", [](const Subject& s, float v) { s.rb->setVelocity({v, 1}); }},
    {"AngularVelocity", [](const Subject& s, float v) { s.rb->setAngularVelocity(v); }},
    {"Mass", [](const Subject& s, float v) { s.rb->setMass(v); }},
    {"LinearDrag", [](const Subject& s, float v) { s.rb->setLinearDrag(v); }},
    {"AngularDrag", [](const Subject& s, float v) { s.rb->setAngularDrag(v); }},
    {"GravityScale", [](const Subject& s, float v) { s.rb->setGravityScale(v); }},
    {"Position", [](const Subject& s, float v) { s.rb->setPosition({0, v}); }},
    {"MovePosition", [](const Subject& s, float v) { s.rb->MovePosition({v, 0}); }},
    {"Rotation", [](const Subject& s, float v) { s.rb->setRotation(v); }},
    {"Gravity", [](const Subject&, float v) { Physics2D::setGravity({0, v}); }},
    {"BoxSize", [](const Subject& s, float v) { s.box->setSize({v, 1}); }},
    {"Offset", [](const Subject& s, float v) { s.box->setOffset({0, v}); }},
    {"Radius", [](const Subject& s, float v) { s.circle->setRadius(v); }},
    {"SurfaceLevel", [](const Subject& s, float v) { s.pool->setSurfaceLevel(v); }},
    {"Density", [](const Subject& s, float v) { s.pool->setDensity(v); }},
    {"FlowMagnitude", [](const Subject& s, float v) { s.pool->setFlowMagnitude(v); }},
    {"FlowAngle", [](const Subject& s, float v) { s.pool->setFlowAngle(v); }},
};

const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()};

class BadValues : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<BadCase, float>> {
protected:
    Subject Make() {
        Box("Liquid", {0, 0}, {10, 10}, true, false)->AddComponent<BuoyancyEffector2D>();
        SceneObject* o = Box("Fruit", {0, 1}, {1, 1}, false, true);
        o->AddComponent<CircleCollider2D>();
        // Lets the world run before the snapshot, so the test works on bodies that have already
        // been stepped.
        Steps(2);
        return {o->GetComponent<Rigidbody2D>(), o->GetComponent<BoxCollider2D>(), o->GetComponent<CircleCollider2D>(),
                SceneObject::Find("Liquid")->GetComponent<BuoyancyEffector2D>()};
    }
};

TEST_P(BadValues, AreRefusedWithOneLogLineAndTheWorldStaysFinite) {
    const auto& [c, bad] = GetParam();
    const Subject s = Make();
    const Snapshot before = Take(s);
    // Lines logged while the world was built must not count against the one line expected from the
    // bad value.
    logs_.clear();
    c.apply(s, bad);
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_TRUE(Take(s) == before) << "nothing changed";
    // A value that slipped past the snapshot, such as a stored force, would show up in position or
    // velocity once the world is stepped.
    Steps(10);
    EXPECT_TRUE(IsFinite(s.rb->position()) && IsFinite(s.rb->velocity()) && std::isfinite(s.rb->rotation()));
    EXPECT_TRUE(IsFinite(Vector3(s.rb->transform()->position())));
    EXPECT_EQ(logs_.size(), 1u) << "one line, not one per step";
}

// 21 cases with 3 values each make 63 tests.
INSTANTIATE_TEST_SUITE_P(Table, BadValues, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kBad)),
                         [](const auto& info) {
                             // NaN has to be tested first: NaN > 0 is false, so it would otherwise
                             // be named MinusInfinity and clash with the real one. Names come out
                             // like "ForceNaN".
                             const float v = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "MinusInfinity");
                         });

// Finite values can still overflow inside the step: the body is put back, stopped, and told of once.
TEST_F(PhysicsTest, OverflowingImpulsesPutTheBodyBack) {
    SceneObject* o = Box("Fruit", {0, 1}, {1, 1}, false, true);
    auto* rb = o->GetComponent<Rigidbody2D>();
    Steps(1);
    const Vector3 before = o->transform()->position();
    // Each impulse is finite, just below the float limit of about 3.4e38, so it passes the check
    // on arguments. Together they make 6e38, which overflows to infinity.
    rb->AddForce({3e38f, 0}, ForceMode2D::Impulse);
    rb->AddForce({3e38f, 0}, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_TRUE(IsFinite(rb->velocity()));
    EXPECT_TRUE(IsFinite(rb->position()));
    // The body is back where it was before the step, not merely at some finite place.
    EXPECT_NEAR(o->transform()->position().x, before.x, 1e-4f);
    EXPECT_EQ(logs_.size(), 1u);
    Steps(5);
    EXPECT_TRUE(IsFinite(rb->position()));
    // The later steps add no line, so the overflow does not come back.
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(PhysicsTest, QueriesWithBadNumbersFindNothing) {
    Box("Wall", {0, 0}, {1, 1}, false, false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Physics2D::OverlapPoint({nan, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    // An infinite direction cannot be scaled to length 1, because infinity divided by infinity is
    // NaN.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {std::numeric_limits<float>::infinity(), 0}));
    // An infinite distance is allowed, though: it means a ray without end, and from x = -5 it
    // reaches the wall at the origin.
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}, std::numeric_limits<float>::infinity()));
}

}  // namespace
