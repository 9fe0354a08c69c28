/*
 * Checks the angle, easing, clamping, distance and coordinate helpers, mostly through tables of
 * inputs and expected results. Angles are radians in the half-open range from 0 to one turn,
 * measured clockwise from up. Several helpers change their argument and also return the result, so
 * both are compared. The last two tests build small object trees in which a moved parent makes
 * world and local positions differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "framework/core/VXMath.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using VX::VXMath;

// Kept in double so that the expected constants are computed first and rounded to float once,
// which lets them be compared exactly.
constexpr double kPi = 3.14159265358979323846;

// The tests below create scene objects, so process state is reset before and after each one.
class VXMathTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::ResetProcessState(); }
    void TearDown() override { engine::ResetProcessState(); }
};

TEST_F(VXMathTest, ConstantsAreTheSinglePrecisionValues) {
    EXPECT_EQ(VXMath::CIRCLE, static_cast<float>(2 * kPi));
    EXPECT_EQ(VXMath::RIGHT_ANGLE, static_cast<float>(kPi / 2));
    EXPECT_EQ(VXMath::ANGLE_45, static_cast<float>(kPi / 4));
    EXPECT_EQ(VXMath::PI_RECIP, static_cast<float>(1 / kPi));
    EXPECT_EQ(VXMath::GOLDEN_RATIO, 1.6180339f);
    EXPECT_EQ(VXMath::GOLDEN_RATIO_INVERSE, 0.6180339f);
}

// Zero is up and angles grow clockwise, so right (1, 0) is a quarter turn. The usual mathematical
// angle would put zero there and grow the other way.
TEST_F(VXMathTest, DirectionIsAClockwiseBearingFromUp) {
    struct Case {
        float x, y;
        double expected;
    };
    // Eight compass directions, then two longer vectors which show that length has no effect.
    const Case cases[] = {
        {0, 1, 0},       {1, 0, kPi / 2},      {0, -1, kPi},          {-1, 0, 3 * kPi / 2},
        {1, 1, kPi / 4}, {1, -1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4}, {-1, 1, 7 * kPi / 4},
        {0.f, 3.f, 0},   {2.f, 0.f, kPi / 2},
    };
    for (const auto& c : cases) {
        const float a = VXMath::DirectionFromVector(c.x, c.y);
        EXPECT_NEAR(a, c.expected, 1e-6) << "(" << c.x << ", " << c.y << ")";
        EXPECT_GE(a, 0.f);
        // A full turn itself is excluded, so a direction has a single value and up is 0, not 2π.
        EXPECT_LT(a, VXMath::CIRCLE);
        EXPECT_EQ(VXMath::DirectionFromVector(Vector2(c.x, c.y)), a);
        // The same offset from another origin, in 3D with z ignored.
        EXPECT_NEAR(VXMath::DirectionFromPosition(Vector3(5, -2, 9), Vector3(5 + c.x, -2 + c.y, -40)), a,
                    1e-5);
    }
}

TEST_F(VXMathTest, TreatAngleWrapsIntoOneTurn) {
    const float circle = VXMath::CIRCLE;
    struct Case {
        float angle, expected;
    };
    // The last case subtracts the turn twice in float, so the expected value, about 1, carries the
    // same kind of rounding as the result.
    const Case cases[] = {
        {-0.5f, circle - 0.5f},
        {7.f, 7.f - circle},
        {0.f, 0.f},
        {circle, 0.f},
        {3.f, 3.f},
        {-circle, 0.f},
        {-1e-8f, 0.f},  // 2π − 1e-8 rounds to 2π
        {2 * circle + 1.f, (2 * circle + 1.f) - circle - circle},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VXMath::TreatAngle(c.angle), c.expected) << c.angle;
    }
    // Huge and infinite angles terminate; the huge one lands in range.
    const float huge = VXMath::TreatAngle(1e9f);
    EXPECT_GE(huge, 0.f);
    EXPECT_LT(huge, circle);
    // Near 1e9 neighbouring floats are 64 apart, so subtracting 6.28 changes nothing and a loop of
    // subtractions would never end. The result has to match a true remainder.
    EXPECT_NEAR(huge, std::fmod(1e9, static_cast<double>(circle)), 1e-3);
    // Infinity has no remainder, so the answer is NaN, and callers must not rely on the range for
    // such input.
    EXPECT_TRUE(std::isnan(VXMath::TreatAngle(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(VXMath::TreatAngle(-std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(VXMath::TreatAngle(std::numeric_limits<float>::quiet_NaN())));
}

// The factor means different things in the two calls. Toward zero it is the share that is kept: 1
// × 0.9 = 0.9. Toward a target it is the share of the gap that is covered: 12 moves a quarter of
// the way to 10, giving 11.5. Within the cutoff the value snaps, as 9.95 does to 10.
TEST_F(VXMathTest, ConvergeStepsAndWritesBack) {
    struct Case {
        float value, target, factor, cutoff, expected;
        bool towardZero;
    };
    const Case cases[] = {
        {0.05f, 0, 0.9f, 0.1f, 0.f, true},    {1.f, 0, 0.9f, 0.1f, 0.9f, true},
        {-0.05f, 0, 0.9f, 0.1f, 0.f, true},   {0.f, 0, 0.9f, 0.f, 0.f, true},
        {9.95f, 10, 0.5f, 0.1f, 10.f, false}, {0.f, 10, 0.5f, 0.1f, 5.f, false},
        {10.f, 10, 0.5f, 0.1f, 10.f, false},  {12.f, 10, 0.25f, 0.1f, 11.5f, false},
    };
    for (const auto& c : cases) {
        float v = c.value;
        const float r = c.towardZero ? VXMath::ConvergeToZero(v, c.factor, c.cutoff)
                                     : VXMath::ConvergeToTarget(v, c.target, c.factor, c.cutoff);
        EXPECT_FLOAT_EQ(r, c.expected) << c.value << " -> " << c.target;
        // The argument is passed by reference and must hold exactly what was returned.
        EXPECT_EQ(v, r);
    }
}

// When min is above max, max decides: 5 capped to 10..1 gives 1. The order of the two comparisons
// inside Cap therefore matters.
TEST_F(VXMathTest, CapClampsWithMaxWinning) {
    struct Case {
        float value, min, max, expected;
    };
    const Case cases[] = {
        {5, 10, 1, 1}, {5, 0, 10, 5}, {-3, 0, 10, 0}, {12, 0, 10, 10}, {10, 0, 10, 10}, {5, 3, 1, 1},
    };
    for (const auto& c : cases) {
        float f = c.value;
        EXPECT_EQ(VXMath::Cap(f, c.min, c.max), c.expected);
        EXPECT_EQ(f, c.expected);
        // The same table drives the integer overload. Its values are whole numbers, so the casts
        // lose nothing.
        int32_t i = static_cast<int32_t>(c.value);
        EXPECT_EQ(VXMath::Cap(i, static_cast<int32_t>(c.min), static_cast<int32_t>(c.max)),
                  static_cast<int32_t>(c.expected));
        EXPECT_EQ(i, static_cast<int32_t>(c.expected));
    }
    EXPECT_FLOAT_EQ(VXMath::DifferenceFactor(5, 10), 0.5f);
}

TEST_F(VXMathTest, ClosestPointOnASegment) {
    const Vector2 a(0, 0), b(10, 0);
    struct Case {
        Vector2 target, expected;
    };
    // Targets beyond an end give that end. For (4, 7) the projection is 40 / 100 = 0.4 of the
    // segment, which is (4, 0).
    const Case cases[] = {
        {{-5, 3}, a}, {{15, -3}, b}, {{4, 7}, {4, 0}}, {{0, 2}, a}, {{10, 2}, b},
    };
    for (const auto& c : cases) {
        const Vector2 p = VXMath::GetClosestPointToSegment2D(a, b, c.target);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
    // The projection is (2 × 2 + 0 × 2) / 8 = 0.5, the middle of the diagonal.
    const Vector2 diagonal = VXMath::GetClosestPointToSegment2D({0, 0}, {2, 2}, {2, 0});
    EXPECT_FLOAT_EQ(diagonal.x, 1.f);
    EXPECT_FLOAT_EQ(diagonal.y, 1.f);
    // A point segment has no direction: its start, not NaN.
    const Vector2 point = VXMath::GetClosestPointToSegment2D({3, 4}, {3, 4}, {9, 9});
    EXPECT_EQ(point, Vector2(3, 4));
}

TEST_F(VXMathTest, DistancesUseWorldOrLocalPositions) {
    EXPECT_FLOAT_EQ(VXMath::DistanceSquared2d(Vector2(1, 2), Vector2(4, 6)), 25.f);

    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    // This offset is what separates the world result from the local one further down.
    parent->transform()->setLocalPosition({10, 0, 0});
    engine::SceneObject* child = engine::SceneObject::Create("Child", parent);
    child->transform()->setLocalPosition({1, 2, 3});
    engine::SceneObject* other = engine::SceneObject::Create("Other");
    other->transform()->setLocalPosition({4, 6, -8});

    // World: (11, 2) and (4, 6); local: (1, 2) and (4, 6); z never counts.
    EXPECT_FLOAT_EQ(VXMath::DistanceSquared2d(child->transform(), other->transform()), 49.f + 16.f);
    // A plain distance, not a squared one: offsets 3 and 4 give 5.
    EXPECT_FLOAT_EQ(VXMath::LocalDistance(child->transform(), other->transform()), 5.f);
    // A missing transform gives 0, the same answer as two objects at one place.
    EXPECT_EQ(VXMath::LocalDistance(child->transform(), nullptr), 0.f);
}

TEST_F(VXMathTest, SetAndAddOneCoordinate) {
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    // If the helpers worked on world positions, this offset would show up in the results below.
    parent->transform()->setLocalPosition({100, 100, 100});
    engine::SceneObject* object = engine::SceneObject::Create("Moved", parent);
    engine::Transform* t = object->transform();
    t->setLocalPosition({1, 2, 3});

    VXMath::SetX(t, 7);
    EXPECT_EQ(t->localPosition(), Vector3(7, 2, 3));
    VXMath::SetY(t, 8);
    VXMath::SetZ(t, 9);
    EXPECT_EQ(t->localPosition(), Vector3(7, 8, 9));
    VXMath::AddX(t, 1);
    VXMath::AddY(t, -1);
    VXMath::AddZ(t, 0.5f);
    EXPECT_EQ(t->localPosition(), Vector3(8, 7, 9.5f));

    // An empty component, needed to reach the overloads that take a component and move the object
    // it sits on.
    struct Probe : engine::Component {};
    engine::Component* component = object->AddComponent<Probe>();
    VXMath::SetX(component, 0);
    VXMath::AddZ(component, 0.5f);
    VXMath::SetY(component, -2);
    VXMath::AddX(component, 3);
    VXMath::AddY(component, 1);
    VXMath::SetZ(component, 4);
    // From (8, 7, 9.5): x is set to 0 and gains 3, y is set to -2 and gains 1, and z gains 0.5
    // before being set to 4.
    EXPECT_EQ(t->localPosition(), Vector3(3, -1, 4));

    // The casts choose an overload, since a bare nullptr would fit both pointer types.
    VXMath::SetX(static_cast<engine::Transform*>(nullptr), 1);  // none is ignored
    VXMath::AddX(static_cast<engine::Component*>(nullptr), 1);
}

}  // namespace
