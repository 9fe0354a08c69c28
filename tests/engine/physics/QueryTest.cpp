#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using fizztest::PhysicsTest;

namespace {

class Queries : public PhysicsTest {
protected:
    static Collider2D* At(const std::string& name, Vector2 p, float z, bool trigger = false) {
        SceneObject* o = Box(name, p, {2, 2}, trigger, false);
        o->transform()->setPosition({p, z});
        return o->GetComponent<BoxCollider2D>();
    }
};

TEST_F(Queries, PointQueriesListNearestFirst) {
    Collider2D* back = At("Back", {0, 0}, 5);
    Collider2D* front = At("Front", {0.5f, 0}, -2);
    Collider2D* middle = At("Middle", {-0.5f, 0}, 1, true);
    At("Far", {10, 0}, -9);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), front);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{front, middle, back}));
    Collider2D* two[2] = {};
    ASSERT_EQ(Physics2D::OverlapPointNonAlloc({0, 0}, two), 2u);
    EXPECT_EQ(two[0], front);
    EXPECT_EQ(two[1], middle);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{front, back}));
    Physics2D::setQueriesHitTriggers(true);
    front->sceneObject()->setLayer(5);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~(1 << 5)), middle) << "layer 5 masked out";
}

TEST_F(Queries, RaycastFindsTheFirstColliderAlongTheRay) {
    Collider2D* near = At("Near", {3, 0}, 0);
    At("Far", {8, 0}, 0);
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.point.x, 2, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.distance, 2, 1e-3f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.5f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    near->sceneObject()->setLayer(3);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, ~(1 << 3)).collider->name(), "Far");
}

TEST_F(Queries, ParticleZonesAskTheCollidersOfTheZone) {
    Collider2D* kill = At("killBuble", {0, 0}, 0, true);
    SceneObject* circle = SceneObject::Create("Round");
    circle->transform()->setPosition({5, 0, 0});
    circle->AddComponent<CircleCollider2D>()->setRadius(1);
    const auto& inside = ParticleSystem::zoneTest();
    ASSERT_TRUE(inside);
    EXPECT_TRUE(inside(kill->sceneObject(), {0.9f, 0.9f}));
    EXPECT_FALSE(inside(kill->sceneObject(), {1.1f, 0}));
    EXPECT_TRUE(inside(circle, {5.7f, 0.6f}));
    EXPECT_FALSE(inside(circle, {5.8f, 0.8f}));
    kill->setEnabled(false);
    EXPECT_FALSE(inside(kill->sceneObject(), {0, 0}));
}

// A template copy keeps every physics field (the registry's getters and setters are paired right).
TEST_F(Queries, CopiesKeepPhysicsFields) {
    SceneObject* o = Box("Orange", {0, 0}, {2, 1}, true, true);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setMass(1.7f);
    rb->setLinearDrag(3);
    rb->setAngularDrag(4);
    rb->setGravityScale(-1);
    rb->setConstraints(kFreezeRotation | kFreezePositionX);
    rb->setBodyType(RigidbodyType2D::Kinematic);
    o->GetComponent<BoxCollider2D>()->setOffset({0.5f, 0.25f});
    SceneObject* copy = Instantiate(o);
    auto* crb = copy->GetComponent<Rigidbody2D>();
    auto* cbox = copy->GetComponent<BoxCollider2D>();
    EXPECT_EQ(crb->mass(), 1.7f);
    EXPECT_EQ(crb->linearDrag(), 3.f);
    EXPECT_EQ(crb->angularDrag(), 4.f);
    EXPECT_EQ(crb->gravityScale(), -1.f);
    EXPECT_EQ(crb->constraints(), kFreezeRotation | kFreezePositionX);
    EXPECT_EQ(crb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(cbox->size(), Vector2(2, 1));
    EXPECT_EQ(cbox->offset(), Vector2(0.5f, 0.25f));
    EXPECT_TRUE(cbox->isTrigger());
    EXPECT_EQ(cbox->attachedRigidbody(), crb);
}

}  // namespace
