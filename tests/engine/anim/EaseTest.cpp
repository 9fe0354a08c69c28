/*
 * Checks the easing curves by their shared properties first and by single values second. Every
 * curve must meet its ends exactly, and the In, Out and InOut forms of the listed families are
 * compared with one another at 99 points. Known values then fix particular shapes, which symmetry
 * alone could not. The remaining tests cover the overshoot parameter and the reading of names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

// Exact equality is intended: a finished animation should rest on its last key, not near it. Times
// outside the range are clamped, so -0.5 gives 0 and 2 gives 1.
TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0.f), 0.f) << engine::EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f) << engine::EaseName(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f) << engine::EaseName(e);
        EXPECT_EQ(EaseValue(e, 2.f), 1.f) << engine::EaseName(e);
    }
}

// In, Out and InOut of one family are the same curve mirrored: Out(t) = 1 − In(1 − t), and InOut
// is In on the first half and Out on the second, each squeezed into half the time.
struct Family {
    Ease in, out, inOut;
    bool staysInside;           // never leaves [0, 1]
    bool inOutOfHalves = true;  // Back and Elastic InOut use their own stronger shape, as usual
};
void PrintTo(const Family& f, std::ostream* os) {
    *os << engine::EaseName(f.in);
}

class EaseFamily : public ::testing::TestWithParam<Family> {};

TEST_P(EaseFamily, InOutAndInOutAreMirrorsOfOneCurve) {
    const Family f = GetParam();
    for (int k = 1; k < 100; ++k) {
        const float t = k / 100.f;
        const float in = EaseValue(f.in, t);
        // For the quadratic family at t = 0.3, Out is 1 - 0.7 * 0.7 = 0.51.
        EXPECT_NEAR(EaseValue(f.out, t), 1.f - EaseValue(f.in, 1.f - t), 2e-5f) << "t=" << t;
        // With the quadratic curve, t = 0.25 gives 0.5 * In(0.5) = 0.125 and t = 0.75 gives 0.5 +
        // 0.5 * Out(0.5) = 0.875.
        const float half =
            t < 0.5f ? 0.5f * EaseValue(f.in, 2.f * t) : 0.5f + 0.5f * EaseValue(f.out, 2.f * t - 1.f);
        if (f.inOutOfHalves) {
            EXPECT_NEAR(EaseValue(f.inOut, t), half, 2e-5f) << "t=" << t;
        }
        // Testing In is enough, since the mirror check above carries the same bounds over to Out.
        if (f.staysInside) {
            EXPECT_GE(in, -1e-6f);
            EXPECT_LE(in, 1.f + 1e-6f);
        }
    }
    EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f);
}

// The list is written by hand and does not follow kEaseCount, so a new family needs its own row.
INSTANTIATE_TEST_SUITE_P(AllFamilies, EaseFamily,
                         ::testing::Values(Family{Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
                                           Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
                                           Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
                                           Family{Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
                                           Family{Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
                                           Family{Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
                                           Family{Ease::InBack, Ease::OutBack, Ease::InOutBack, false, false},
                                           Family{Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
                                                  false, false},
                                           Family{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true}));

TEST(Ease, KnownValues) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutSine, 0.25f), 0.5f * (1.f - std::cos(3.14159265f / 4.f)));
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutCubic, 0.5f), 0.875f);
    // The plain formula 1 - 2^(-10t) gives 0.96875 here but only about 0.999 at t = 1, while the
    // first test demands exactly 1 there.
    EXPECT_NEAR(EaseValue(Ease::OutExpo, 0.5f), 1.f - std::pow(2.f, -5.f), 1e-6f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBounce, 1.f / 2.75f), 1.f);  // the first bounce touches the floor
}

// Samples 1001 points including both ends, so the result is at least 1 for curves that end there,
// and may fall slightly short of the true peak.
float Peak(Ease e, float overshoot) {
    float peak = 0.f;
    for (int k = 0; k <= 1000; ++k) peak = std::max(peak, EaseValue(e, k / 1000.f, overshoot));
    return peak;
}

TEST(Ease, OutBackOvershootsByItsParameter) {
    EXPECT_NEAR(Peak(Ease::OutBack, engine::kDefaultOvershoot), 1.1f, 0.002f);  // about 10 %
    EXPECT_GT(Peak(Ease::OutBack, 3.f), Peak(Ease::OutBack, 1.35f));
    EXPECT_GT(Peak(Ease::OutBack, 1.35f), 1.05f);
    EXPECT_EQ(Peak(Ease::OutBack, 0.f), 1.f);  // no pull: a plain out-cubic
    EXPECT_GT(Peak(Ease::OutElastic, engine::kDefaultOvershoot), 1.f);
}

TEST(Ease, NamesReadBackIgnoringCase) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
    }
    EXPECT_EQ(engine::EaseFromName("outback"), Ease::OutBack);
    EXPECT_EQ(engine::EaseFromName("INOUTSINE"), Ease::InOutSine);
    // One extra letter is enough to refuse a name; a matching beginning does not count.
    EXPECT_FALSE(engine::EaseFromName("OutBackk"));
    EXPECT_FALSE(engine::EaseFromName(""));
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
