/*
 * Checks the engine's process-wide services without any scene: random numbers, scaled and fixed
 * time, and the tick clock. Each test sets or seeds a service, calls it directly and compares the
 * results, with the fixture resetting the state first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Runtime : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
};

TEST_F(Runtime, RandomValueReachesBothEndsAndRepeatsFromASeed) {
    Random::InitState(7);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Value());
    Random::InitState(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Value(), first[i]);
    // Both start at the far end, so the first value drawn already moves them.
    float lo = 1, hi = 0;
    // Ends as soon as exactly 0 and exactly 1 have both been drawn; the count only bounds the
    // search.
    for (int i = 0; i < 40'000'000 && (lo > 0 || hi < 1); ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 0.f);
    EXPECT_EQ(hi, 1.f);
}

TEST_F(Runtime, RandomIntegerRange) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    std::set<int> seen;
    // The upper bound is left out, so 3 must not turn up.
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 100; ++i) {
        const int v = Random::Range(10, 7);  // reversed: (7, 10]
        EXPECT_GT(v, 7);
        EXPECT_LE(v, 10);
    }
    // The distance between these bounds is 2^32 - 1, more than an int can hold.
    const int big = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)big;  // the full span must not overflow
}

TEST_F(Runtime, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        int frames;
        int expectedSteps;
    };
    // 61 frames of 1/60 s cover one second and less than 1.02 s, which gives 50 steps of 0.02 s.
    // Half speed gives 25, and a scale of 0 gives none.
    for (Case c : {Case{1, 61, 50}, Case{0.5f, 61, 25}, Case{0, 61, 0}}) {
        ResetProcessState();
        Time::setTimeScale(c.scale);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            Time::BeginFrame(1.f / 60.f);
            steps += Time::TakeFixedSteps(8);
        }
        EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.scale;
    }
}

TEST_F(Runtime, BadTimeValuesAreRefused) {
    for (float bad : {-1.f, std::nanf(""), INFINITY}) {
        Time::setTimeScale(bad);
        Time::setFixedDeltaTime(bad);
    }
    // Still the defaults, so each bad value was dropped rather than clamped.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::BeginFrame(0);
    Time::BeginFrame(5.f);  // a long stall counts as a third of a second
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
}

TEST_F(Runtime, ClockTicksSinceYearOne) {
    // 2000-01-01T00:00:00Z is 630822816000000000 ticks.
    const int64_t y2k = 630822816000000000;
    Clock::SetForTests(y2k, 2 * 3600 * Clock::kTicksPerSecond);
    EXPECT_EQ(Clock::UtcNowTicks(), y2k);
    EXPECT_EQ(Clock::LocalNowTicks() - Clock::UtcNowTicks(), 2 * 3600 * Clock::kTicksPerSecond);
    Clock::ClearForTests();
    const int64_t now = Clock::UtcNowTicks();
    EXPECT_GT(now, y2k);
    // The real clock can only be held to a wide window. 200 years are about 6.3 billion seconds,
    // too many for an int, hence the LL.
    EXPECT_LT(now, y2k + 200LL * 365 * 24 * 3600 * Clock::kTicksPerSecond);
}

}  // namespace
