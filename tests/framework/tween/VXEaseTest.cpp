/*
 * Compares the framework's easing functions with independent reference formulas. The table pairs
 * each EaseType with a curve on progress 0 to 1, and the tests stretch that curve over several
 * start and end values before comparing it with the delegate VXEase returns. Other tests cover
 * behaviour the table does not reach: the size of the Back overshoot, progress outside 0 to 1, and
 * the identity of the looked-up delegates. Process state is reset around each test, so none
 * depends on what an earlier one left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/ProcessState.h"
#include "framework/tween/VXEase.h"

namespace {

using VX::EaseType;
using VX::VXEase;

constexpr double kPi = 3.14159265358979323846;

// The curves on [0, 1] in their textbook forms, in double precision, written apart from the
// implementation so that a slip in either shows.
double OutBounce(double t) {
    // Four parabolas of equal width factor. Since 7.5625 = 2.75^2, the first reaches exactly 1 at
    // t = 1 / 2.75, and the later ones dip to 0.75, 0.9375 and 0.984375 between touches of 1.
    const double n = 7.5625, w = 2.75;
    if (t < 1 / w) return n * t * t;
    if (t < 2 / w) return n * (t - 1.5 / w) * (t - 1.5 / w) + 0.75;
    if (t < 2.5 / w) return n * (t - 2.25 / w) * (t - 2.25 / w) + 0.9375;
    return n * (t - 2.625 / w) * (t - 2.625 / w) + 0.984375;
}

struct Curve {
    EaseType type;
    std::function<double(double)> unit;  // f(0) = 0, f(1) = 1
};

// Rows are looked up by type, so their order is free, but a new ease type needs a row here or the
// size check fails.
const Curve kCurves[] = {
    {EaseType::Linear, [](double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }},
    {EaseType::Out, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {EaseType::In, [](double t) { return t * t * t; }},
    {EaseType::InOut, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {EaseType::BounceOut, OutBounce},
    {EaseType::BounceIn, [](double t) { return 1 - OutBounce(1 - t); }},
    {EaseType::BounceInOut,
     [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
    {EaseType::BackOut,
     [](double t) {
         const double c1 = 1.70158, c3 = c1 + 1;
         return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
     }},
    {EaseType::BackIn,
     [](double t) {
         const double c1 = 1.70158, c3 = c1 + 1;
         return c3 * t * t * t - c1 * t * t;
     }},
    {EaseType::BackInOut,
     [](double t) {
         // The combined curve widens the overshoot constant by 1.525, because each half covers
         // only half of the range.
         const double c2 = 1.70158 * 1.525;
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
    {EaseType::ElasticOut,
     [](double t) {
         // The decaying sine does not quite vanish at the end: at t = 1 it would leave about
         // 0.0005 above 1. The ends are therefore returned directly.
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
     }},
    {EaseType::ElasticIn,
     [](double t) {
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
     }},
    {EaseType::ElasticInOut,
     [](double t) {
         if (t == 0 || t == 1) return t;
         // Both halves share this sine. At t = 0.5 it is -1, so either branch gives 0.5 and the
         // halves meet.
         const double s = std::sin((20 * t - 10.75) * (2 * kPi / 3));  // period 0.3 on each half
         return t < 0.5 ? -0.5 * std::pow(2, 20 * t - 10) * s : 0.5 * std::pow(2, -20 * t + 10) * s + 1;
     }},
    {EaseType::SinIn, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {EaseType::SinOut, [](double t) { return std::sin(t * kPi / 2); }},
    {EaseType::SinInOut, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {EaseType::CircInOut,
     [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {EaseType::QuadInOut, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {EaseType::QuartInOut,
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
};

class VXEaseTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::ResetProcessState(); }
    void TearDown() override { engine::ResetProcessState(); }
};

TEST_F(VXEaseTest, EveryTypeHasItsCurve) {
    ASSERT_EQ(std::size(kCurves), static_cast<size_t>(VX::kEaseTypeCount));
    struct Span {
        float start, end;
    };
    // A unit span, a falling one and one that crosses zero, so a curve that ignores the start or
    // assumes a rising range is caught.
    const Span spans[] = {{0, 1}, {2, -3}, {-1, 4}};
    const float points[] = {0.05f, 0.1f, 0.25f, 0.3f, 0.42f, 0.5f, 0.58f, 0.6f, 0.75f, 0.85f, 0.9f, 0.95f};
    for (const auto& curve : kCurves) {
        const VX::EaseDelegate& ease = VXEase::FunctionFor(curve.type);
        ASSERT_FALSE(ease.empty()) << VX::EaseTypeName(curve.type);
        for (const auto& s : spans) {
            for (float t : points) {
                const double expected = s.start + (double(s.end) - s.start) * curve.unit(t);
                // The tolerance grows with the span because the float error does: 2e-5 for 0 to 1,
                // 1e-4 for 2 to -3.
                EXPECT_NEAR(ease(s.start, s.end, t), expected, 2e-5 * std::fabs(s.end - s.start))
                    << VX::EaseTypeName(curve.type) << " " << s.start << ".." << s.end << " @ " << t;
            }
            // The ends are checked against the span itself and not against the table, so an error
            // in a reference curve cannot hide a jump there.
            EXPECT_FLOAT_EQ(ease(s.start, s.end, 0.f), s.start) << VX::EaseTypeName(curve.type);
            EXPECT_NEAR(ease(s.start, s.end, 1.f), s.end, 1e-6) << VX::EaseTypeName(curve.type);
        }
    }
}

TEST_F(VXEaseTest, BackCurvesOvershootByAboutATenth) {
    struct Case {
        EaseType type;
        float extreme, at;
    };
    // The two are mirror images: BackOut peaks at 1.1 near t = 0.58, and BackIn dips to -0.1 near
    // t = 0.42.
    for (const Case c : {Case{EaseType::BackOut, 1.1f, 0.58f}, Case{EaseType::BackIn, -0.1f, 0.42f}}) {
        const auto& ease = VXEase::FunctionFor(c.type);
        float extreme = 0.5f, at = 0;
        for (int i = 0; i <= 1000; ++i) {
            const float t = i / 1000.f;
            const float v = ease(0, 1, t);
            // Distance from the midpoint finds a peak above 1 and a dip below 0 with the same
            // test. The ends lie 0.5 away, so only a real overshoot can displace them.
            if (std::fabs(v - 0.5f) > std::fabs(extreme - 0.5f)) extreme = v, at = t;
        }
        EXPECT_NEAR(extreme, c.extreme, 0.002f) << VX::EaseTypeName(c.type);
        EXPECT_NEAR(at, c.at, 0.01f) << VX::EaseTypeName(c.type);
    }
}

TEST_F(VXEaseTest, OnlyLinearClampsProgress) {
    EXPECT_EQ(VXEase::Linear(2, 6, 1.5f), 6.f);
    EXPECT_EQ(VXEase::Linear(2, 6, -0.5f), 2.f);
    // The cubic simply continues beyond 1: 1.5^3 = 3.375 of the span of 4, added to 2, is 15.5.
    EXPECT_FLOAT_EQ(VXEase::EaseInCubic(2, 6, 1.5f), 2 + 3.375f * 4);
    EXPECT_FLOAT_EQ(VXEase::EaseOutCubic(0, 1, 1.5f), 1 + 0.125f);
    EXPECT_NEAR(VXEase::EaseOutBounce(2, 6, 0.5f), 2 + 4 * (7.5625 * std::pow(0.5 - 0.54545456, 2) + 0.75),
                1e-5);
    EXPECT_NEAR(VXEase::EaseOutBounce(0, 1, 0.5f), 0.7656, 1e-4);
}

TEST_F(VXEaseTest, LookupReturnsOneSharedDelegatePerType) {
    for (int32_t i = 0; i < VX::kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        // Compares addresses, not values: callers may keep the returned reference, as the tests
        // above do.
        EXPECT_EQ(&VXEase::FunctionFor(type), &VXEase::FunctionFor(type));
    }
    EXPECT_EQ(VXEase::FunctionFor(EaseType::ElasticIn), VX::EaseDelegate(&VXEase::EaseInElastic));
    EXPECT_STREQ(VXEase::FunctionFor(EaseType::ElasticIn).name(), "VXEase::EaseInElastic");
    EXPECT_EQ(VXEase::FunctionFor(EaseType::Linear), VX::EaseDelegate(&VXEase::Linear));
    EXPECT_EQ(VXEase::FunctionFor(EaseType::Linear)(0, 1, 2.f), 1.f);

    // A value outside the enumeration has no curve.
    EXPECT_TRUE(VXEase::FunctionFor(static_cast<EaseType>(19)).empty());
    EXPECT_TRUE(VXEase::FunctionFor(static_cast<EaseType>(-1)).empty());
}

}  // namespace
