#include "engine/physics/Collider2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using fizztest::PhysicsTest;

namespace {

constexpr float kTol = 0.02f;

class FollowTransform : public PhysicsTest {};

void Turn(SceneObject* o, float degrees) {
    o->transform()->setLocalEulerAngles({0, 0, degrees});
}

TEST_F(FollowTransform, ColliderInsideTurningParentTurnsWithIt) {
    SceneObject* glass = SceneObject::Create("Fizzs");
    SceneObject* wall = Box("Wall", {2, 0}, {0.5f, 2}, false, false, glass);
    auto* c = wall->GetComponent<BoxCollider2D>();
    for (int i = 1; i <= 30; ++i) {
        Turn(glass, 3.f * float(i));
        Frames(1);
    }
    Steps(1);
    const Bounds2D b = c->bounds();
    EXPECT_NEAR(b.center().x, 0, kTol);
    EXPECT_NEAR(b.center().y, 2, kTol);
    EXPECT_NEAR(b.size().x, 2, kTol);
    EXPECT_NEAR(b.size().y, 0.5f, kTol);
    EXPECT_TRUE(c->OverlapPoint({0.8f, 2}));
    EXPECT_FALSE(c->OverlapPoint({2, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), c);
}

// A cup of three walls turned over slowly: its walls carry the box round, and once upside down
// the box falls out of the open top.
TEST_F(FollowTransform, TurningCupCarriesItsContentThenPoursItOut) {
    SceneObject* cup = SceneObject::Create("Cup");
    Box("Bottom", {0, -1}, {2.4f, 0.2f}, false, false, cup);
    Box("Left", {-1.1f, 0}, {0.2f, 2}, false, false, cup);
    Box("Right", {1.1f, 0}, {0.2f, 2}, false, false, cup);
    SceneObject* ice = Box("Ice", {0, -0.5f}, {0.6f, 0.6f}, false, true);
    Frames(30);  // settles on the bottom
    EXPECT_NEAR(ice->transform()->position().y, -0.6f, 0.05f);

    // 90 degrees a second, as a hand would turn a glass.
    float angle = 0;
    bool keptInside = true;
    while (angle < 180.f) {
        angle = std::min(180.f, angle + 1.5f);
        Turn(cup, angle);
        Frames(1);
        const Vector3 local = cup->transform()->InverseTransformPoint(ice->transform()->position());
        if (angle < 60.f && (std::fabs(local.x) > 0.85f || local.y < -0.95f)) keptInside = false;
    }
    EXPECT_TRUE(keptInside) << "the walls pushed the box round; it never passed through them";
    Frames(90);
    EXPECT_LT(ice->transform()->position().y, -2.f) << "upside down, the box fell out of the cup";
}

// A body inside a turning group (the liquid in the glass) follows the group's turn; between turns
// it moves by itself and writes its pose back.
TEST_F(FollowTransform, BodyInsideTurningGroupFollowsTheTurn) {
    Physics2D::setGravity({0, 0});
    SceneObject* glass = SceneObject::Create("Fizzs");
    SceneObject* liquid = Box("Fizz", {0, 2}, {1, 1}, false, true, glass);
    auto* rb = liquid->GetComponent<Rigidbody2D>();
    Steps(1);
    Turn(glass, 90);
    Steps(1);
    EXPECT_NEAR(rb->position().x, -2, kTol);
    EXPECT_NEAR(rb->position().y, 0, kTol);
    EXPECT_NEAR(rb->rotation(), 90, 0.1f);
    EXPECT_NEAR(liquid->transform()->localPosition().y, 2, kTol);

    // Pushed along the glass's own up (now world −x) it slides in local y only.
    rb->setVelocity({-1, 0});
    Steps(50);
    EXPECT_NEAR(liquid->transform()->localPosition().x, 0, kTol);
    EXPECT_NEAR(liquid->transform()->localPosition().y, 3, 0.05f);
}

struct ScaleCase {
    const char* name;
    Vector3 parentScale;
    Vector2 expectedSize;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class ColliderScale : public FollowTransform, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ColliderScale, SizeFollowsLossyScale) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* o = Box("Box", {0, 0}, {1, 2}, true, false, parent);
    auto* c = o->GetComponent<BoxCollider2D>();
    c->setOffset({1, 0});
    parent->transform()->setLocalScale(GetParam().parentScale);
    Steps(1);
    const Bounds2D b = c->bounds();
    EXPECT_NEAR(b.size().x, GetParam().expectedSize.x, kTol);
    EXPECT_NEAR(b.size().y, GetParam().expectedSize.y, kTol);
    EXPECT_NEAR(b.center().x, GetParam().parentScale.x, kTol) << "the offset scales too";
}

INSTANTIATE_TEST_SUITE_P(Scales, ColliderScale,
                         ::testing::Values(ScaleCase{"Same", {1, 1, 1}, {1, 2}}, ScaleCase{"Double", {2, 2, 1}, {2, 4}},
                                           ScaleCase{"Squashed", {2, 0.5f, 1}, {2, 1}},
                                           ScaleCase{"Mirrored", {-1, 1, 1}, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowTransform, ReparentedColliderJoinsTheBodyAboveAndLeavesIt) {
    Physics2D::setGravity({0, 0});
    SceneObject* drink = Box("Drink", {0, 0}, {1, 1}, false, true);
    SceneObject* label = Box("Label", {0.5f, 0}, {0.2f, 0.2f}, true, false);
    auto* c = label->GetComponent<BoxCollider2D>();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    label->SetParent(drink);
    EXPECT_EQ(c->attachedRigidbody(), drink->GetComponent<Rigidbody2D>());
    drink->GetComponent<Rigidbody2D>()->setVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(c->bounds().center().x, 1.5f, 0.01f) << "carried by the body";
    label->SetParent(nullptr);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    Steps(10);
    EXPECT_NEAR(c->bounds().center().x, 1.5f, 0.01f) << "left behind";
}

// Game code that moves a body's transform teleports the body there; its motion goes on.
TEST_F(FollowTransform, MovingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    Physics2D::setGravity({0, 0});
    SceneObject* o = Box("Fizz", {0, 0}, {1, 1}, false, true);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    Steps(1);
    o->transform()->setPosition({0, -4.6f, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().y, -4.6f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(o->transform()->position().x, 0.02f, 1e-3f) << "one step of motion from where it was put";
}

}  // namespace
