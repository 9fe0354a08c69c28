#include <cmath>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using fizztest::PhysicsTest;

namespace {

class Body : public PhysicsTest {
protected:
    Rigidbody2D* Free(const std::string& name, Vector2 at) {
        return Box(name, at, {0.5f, 0.5f}, false, true)->GetComponent<Rigidbody2D>();
    }
};

struct GravityCase {
    const char* name;
    float gravityScale;
    RigidbodyType2D type;
    float expectedVelocityY;  // after one second under the default gravity
    friend void PrintTo(const GravityCase& c, std::ostream* os) { *os << c.name; }
};

class GravityScale : public Body, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityScale, SetsHowGravityPulls) {
    Rigidbody2D* rb = Free("Bubble", {0, 0});
    rb->setGravityScale(GetParam().gravityScale);
    rb->setBodyType(GetParam().type);
    Steps(50);  // one second
    EXPECT_NEAR(rb->velocity().y, GetParam().expectedVelocityY, 0.01f);
    EXPECT_NEAR(rb->position().y, GetParam().expectedVelocityY * 0.51f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GravityScale,
    ::testing::Values(GravityCase{"Falls", 1, RigidbodyType2D::Dynamic, -9.81f},
                      GravityCase{"Rises", -1, RigidbodyType2D::Dynamic, 9.81f},
                      GravityCase{"Weightless", 0, RigidbodyType2D::Dynamic, 0},
                      GravityCase{"Heavy", 2, RigidbodyType2D::Dynamic, -19.62f},
                      GravityCase{"KinematicIgnoresIt", 1, RigidbodyType2D::Kinematic, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Body, GlobalGravityChangeWakesSleepingBodies) {
    Box("Floor", {0, -1}, {10, 1}, false, false);
    Rigidbody2D* rb = Free("Fruit", {0, 0});
    Frames(120);
    ASSERT_FALSE(rb->IsAwake()) << "at rest on the floor it sleeps";
    Physics2D::setGravity({-9.8f, 0});
    Steps(25);
    EXPECT_LT(rb->velocity().x, -1.f);
}

// Drag slows a body by the factor 1 / (1 + step × drag) each step.
TEST_F(Body, LinearDragSlowsAsExpected) {
    Physics2D::setGravity({0, 0});
    Rigidbody2D* free = Free("Free", {0, 0});
    Rigidbody2D* dragged = Free("Dragged", {0, 5});
    free->setVelocity({10, 0});
    dragged->setVelocity({10, 0});
    dragged->setLinearDrag(5);
    Steps(25);
    EXPECT_NEAR(free->velocity().x, 10, 1e-4f);
    EXPECT_NEAR(dragged->velocity().x, 10 * std::pow(1.f / (1.f + 0.02f * 5.f), 25.f), 0.01f);
    // 500 is what the full glass uses: the liquid stops almost at once.
    dragged->setLinearDrag(500);
    Steps(1);
    EXPECT_LT(std::fabs(dragged->velocity().x), 0.1f);
}

TEST_F(Body, AngularDragSlowsTurning) {
    Physics2D::setGravity({0, 0});
    Rigidbody2D* rb = Free("Spinner", {0, 0});
    rb->setAngularDrag(2);
    rb->setAngularVelocity(180);
    Steps(50);
    EXPECT_NEAR(rb->angularVelocity(), 180 * std::pow(1.f / (1.f + 0.02f * 2.f), 50.f), 0.5f);
}

// Mass is the component's, whatever the collider's size: a force gives force / mass.
TEST_F(Body, ForceAndImpulseFollowTheMass) {
    Physics2D::setGravity({0, 0});
    Rigidbody2D* rb = Free("Ice", {0, 0});
    rb->setMass(2);
    rb->AddForce({4, 0});  // one step of 4 N
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 4.f / 2.f * 0.02f, 1e-5f);
    rb->AddForce({0, 3}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, 1.5f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.04f, 1e-5f) << "a force lasts one step";
}

TEST_F(Body, MassSurvivesColliderChanges) {
    Physics2D::setGravity({0, 0});
    SceneObject* o = Box("Fruit", {0, 0}, {0.5f, 0.5f}, false, true);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setMass(1.3f);
    o->GetComponent<BoxCollider2D>()->setSize({3, 3});
    rb->setFreezeRotation(true);
    rb->AddForce({1.3f, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
}

TEST_F(Body, FrozenAxesStayPut) {
    Box("Slope", {0, -1}, {10, 0.5f}, false, false)->transform()->setLocalEulerAngles({0, 0, 20});
    Rigidbody2D* rb = Free("Slider", {0, 0.5f});
    rb->setConstraints(kFreezePositionX | kFreezeRotation);
    Steps(100);
    EXPECT_NEAR(rb->position().x, 0, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 0, 1e-3f);
    EXPECT_LT(rb->position().y, 0.f) << "it still falls";
}

TEST_F(Body, KinematicMovePositionPushesWhatIsInTheWay) {
    Physics2D::setGravity({0, 0});
    Rigidbody2D* pusher = Free("Pusher", {-2, 0});
    pusher->setIsKinematic(true);
    Rigidbody2D* ball = Free("Ball", {0, 0});
    for (int i = 1; i <= 50; ++i) {
        pusher->MovePosition({-2.f + 0.04f * float(i), 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->position().x, 0, 1e-3f);
    EXPECT_NEAR(pusher->velocity().x, 0, 1e-5f) << "a move lasts its step";
    EXPECT_GT(ball->position().x, 0.45f) << "pushed ahead";
}

TEST_F(Body, StateSetBeforeEnableApplies) {
    SceneObject* o = SceneObject::Create("Later");
    o->SetActive(false);
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>();
    rb->setGravityScale(0);
    rb->setVelocity({0, 3});
    o->SetActive(true);
    Steps(50);
    EXPECT_NEAR(rb->position().y, 3, 0.01f);
}

}  // namespace
