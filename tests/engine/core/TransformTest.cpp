/*
 * Checks that positions, angles and scales carry correctly between local and world space through a
 * parent. Objects are created straight in the engine state, with no frames run, so each read must
 * already reflect the writes before it. Results are compared with a small tolerance because they
 * go through float arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

class Transforms : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, ChildFollowsATurningScaledParent) {
    SceneObject* p = SceneObject::Create("P");
    SceneObject* c = SceneObject::Create("C", p);
    p->transform()->setLocalPosition({10, 0, 0});
    p->transform()->setLocalScale({2, 2, 1});
    c->transform()->setLocalPosition({1, 0, 0});
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12.
    ExpectNear(c->transform()->position(), {12, 0, 0});
    p->transform()->setLocalEulerAngles({0, 0, 90});
    // A quarter turn about z carries the scaled offset (2, 0) to (0, 2), which added to the
    // parent's (10, 0) gives (10, 2).
    ExpectNear(c->transform()->position(), {10, 2, 0});
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
    // This sets the world place, so the parent's turn and scale have to be undone to find the
    // local one.
    c->transform()->setPosition({0, 0, 0});
    ExpectNear(c->transform()->position(), {0, 0, 0});
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Whole turns are added or taken off: -90 + 360 = 270 and 450 - 360 = 90.
    for (Case c : {Case{{0, 0, -90}, {0, 0, 270}}, Case{{0, 0, 450}, {0, 0, 90}}, Case{{30, 0, 0}, {30, 0, 0}},
                   Case{{0, 45, 10}, {0, 45, 10}}, Case{{0, 0, 359.5f}, {0, 0, 359.5f}}}) {
        SceneObject* o = SceneObject::Create("O");
        o->transform()->setLocalEulerAngles(c.in);
        const Vector3 e = o->transform()->localEulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.f);
            EXPECT_LT(e[i], 360.f);
        }
    }
}

TEST_F(Transforms, NonFiniteValuesAreRefused) {
    SceneObject* o = SceneObject::Create("O");
    o->transform()->setLocalPosition({1, 2, 3});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each vector spoils a different component, so checking x alone would not pass.
    for (Vector3 bad : {Vector3(nan, 0, 0), Vector3(0, inf, 0), Vector3(0, 0, -inf)}) {
        o->transform()->setLocalPosition(bad);
        o->transform()->setLocalScale(bad);
    }
    ExpectNear(o->transform()->localPosition(), {1, 2, 3});
    // The scale was never set, so it must still be the default of 1.
    ExpectNear(o->transform()->localScale(), {1, 1, 1});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlace) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    a->transform()->setLocalPosition({5, 5, 0});
    a->transform()->setLocalEulerAngles({0, 0, 45});
    b->transform()->setLocalPosition({1, 2, 0});
    b->SetParent(a);
    // Parenting under the moved and turned A must change B's local values to keep it in place.
    ExpectNear(b->transform()->position(), {1, 2, 0});
    // Makes B a root again, so that A can go under it next.
    b->SetParent(nullptr, false);
    EXPECT_EQ(b->parent(), nullptr);
    a->SetParent(b);
    EXPECT_EQ(a->parent(), b);
    b->SetParent(a);  // into its own descendant: refused
    EXPECT_EQ(b->parent(), nullptr);
}

}  // namespace
