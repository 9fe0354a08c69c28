/*
 * Pins the dice results by replaying the engine generator from a known seed and comparing the
 * values. Unseeded draws come straight from the generator, while seeded ones read a pool,
 * seedList, which index walks in a circle. Seed, pool, index and generator are shared by the whole
 * process, so statement order matters: computing an expected value reseeds the generator, and
 * whatever the dice left in it has to be read first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "framework/core/VXDice.h"

namespace {

using engine::Random;
using VX::VXDice;

// Resets the process state on both sides of a test, so no pool, index or generator position leaks
// in from an earlier test or out to a later one.
class VXDiceTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::ResetProcessState(); }
    void TearDown() override { engine::ResetProcessState(); }

    // The pool a seed should give, drawn straight from the engine generator.
    static std::vector<float> PoolFor(int32_t seed, int count) {
        // Reseeds the shared generator and leaves it `count` draws further on, so call this after
        // reading any generator output under test.
        Random::InitState(seed);
        std::vector<float> pool;
        for (int i = 0; i < count; ++i) pool.push_back(Random::Value());
        return pool;
    }
    // The generator's next raw output after `draws` draws from `seed`.
    static uint32_t AfterDraws(int32_t seed, int draws) {
        // Also reseeds the shared generator. A test compares against this to prove how many draws
        // were consumed: one draw too many or too few gives a different raw output.
        Random::InitState(seed);
        for (int i = 0; i < draws; ++i) Random::Value();
        return Random::NextUInt();
    }
};

TEST_F(VXDiceTest, IntegerRangeBoundaries) {
    struct Case {
        int32_t start, end;
        float rand;
        int32_t expected;
    };
    // The result is start + floor((end - start - 0.001) × rand), kept below end. The floor matters
    // for negatives: -5 + 9.999 × 0.5 is -0.0005, which gives -1, where truncation would give 0.
    const Case cases[] = {
        {3, 3, 0.7f, 3},   // empty range
        {5, 2, 0.7f, 5},   // reversed range
        {0, 10, 1.0f, 9},  // the 0.001 keeps 1 off the end
        {0, 10, 0.0f, 0},
        {0, 10, 0.5f, 4},  // floor(9.999 × 0.5)
        {-5, 5, 0.5f, -1},
        {0, 1, 1.0f, 0},
        {0, 1 << 20, 1.0f, (1 << 20) - 1},      // too wide for the 0.001 in a float
        {INT_MIN, INT_MAX, 1.0f, INT_MAX - 1},  // no overflow
        {INT_MIN, INT_MAX, 0.0f, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VXDice::Range(c.start, c.end, c.rand), c.expected)
            << c.start << ".." << c.end << " @ " << c.rand;
    }
}

TEST_F(VXDiceTest, FloatRangeStopsShortOfTheEnd) {
    // The float overload also takes 0.001 off the width: 2 to 4 at 0.5 gives 2 + 1.999 × 0.5 =
    // 2.9995.
    EXPECT_FLOAT_EQ(VXDice::Range(0.f, 1.f, 1.f), 0.999f);
    EXPECT_FLOAT_EQ(VXDice::Range(2.f, 4.f, 0.5f), 2.f + 1.999f * 0.5f);
    EXPECT_FLOAT_EQ(VXDice::Range(2.f, 4.f, 0.f), 2.f);
}

// NextValue advances the index before it reads, so a fresh pool hands out element 1 first and
// element 0 only on draw 100, when the index wraps.
TEST_F(VXDiceTest, FirstSeededDrawsFollowTheIndexBeforeRead) {
    // Taken before the reset because PoolFor moves the generator. Without an explicit seed the
    // dice use seed 99 and 100 values.
    const std::vector<float> pool = PoolFor(99, 100);
    engine::ResetProcessState();  // fresh again: the pool is built by the first seeded draw

    std::vector<float> handed;
    for (int i = 0; i < 101; ++i) handed.push_back(VXDice::NextValue());
    EXPECT_EQ(VXDice::seed, 99);
    // A fatal check, since the comparisons below index into the pool by position.
    ASSERT_EQ(VXDice::seedList, pool);
    struct Case {
        int draw;     // 1-based
        int element;  // of the pool
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{99, 99}, Case{100, 0}, Case{101, 1}}) {
        EXPECT_EQ(handed[c.draw - 1], pool[c.element]) << "draw " << c.draw;
    }
    // Draw 100 wrapped to 0 and draw 101 moved on to 1.
    EXPECT_EQ(VXDice::index, 1);
}

TEST_F(VXDiceTest, SetListForSeedThenReseedsFromTheClock) {
    // 12:34:56.789 local time.
    const int64_t ticks = ((12 * 60 + 34) * 60 + 56) * engine::Clock::kTicksPerSecond + 789 * 10'000;
    engine::Clock::SetForTests(ticks);

    VXDice::NextValue();  // some earlier state, to see the rebuild clear it
    VXDice::SetListForSeed(7, 3);
    // Read at once: the PoolFor calls below reseed the generator and would destroy the state that
    // SetListForSeed left.
    const uint32_t actual = Random::NextUInt();

    EXPECT_EQ(VXDice::seed, 7);
    EXPECT_EQ(VXDice::index, 0);
    EXPECT_EQ(VXDice::seedList, PoolFor(7, 3));
    // After the pool: one integer draw in [0, 10000), then the seed minute·10000 + second·100 + ms + it.
    PoolFor(7, 3);
    // Has to follow directly on the three pool draws, because the extra amount is the fourth draw
    // from seed 7.
    const int32_t extra = Random::Range(0, 10000);
    // At this clock time the seed is 340000 + 5600 + 789 = 346389, plus the extra draw.
    Random::InitState(34 * 10000 + 56 * 100 + 789 + extra);
    EXPECT_EQ(actual, Random::NextUInt());

    // Reseeding the generator left the pool alone, and the rebuild set the index to 0, so the next
    // value is element 1.
    EXPECT_EQ(VXDice::NextValue(), VXDice::seedList[1]);
}

// A whole-number chance is a percentage and a float chance is a fraction, so SeededRoll(50) and
// SeededRoll(0.3f) pick different overloads with different scales.
TEST_F(VXDiceTest, SeededRollsCompareTheNextPooledValue) {
    VXDice::SetListForSeed(1234, 40);
    const std::vector<float> pool = VXDice::seedList;
    for (size_t k = 1; k < 40; ++k)
        EXPECT_EQ(VXDice::SeededRoll(50), pool[k] * 100.f < 50.f) << k;  // percent
    EXPECT_EQ(VXDice::SeededRoll(50), pool[0] * 100.f < 50.f);           // wrapped
    // The wrapped roll left the index at 0, so this pass meets elements 1 to 39 again.
    for (size_t k = 1; k < 40; ++k) EXPECT_EQ(VXDice::SeededRoll(0.3f), pool[k] < 0.3f) << k;
}

TEST_F(VXDiceTest, RollsAtTheirExtremes) {
    Random::InitState(5);
    // Covers both overloads at impossible and certain chances. The assertions are fatal so that
    // one failure does not repeat through 2000 passes.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(VXDice::Roll(100));
        ASSERT_FALSE(VXDice::Roll(0));
        ASSERT_FALSE(VXDice::Roll(0.f));
        ASSERT_TRUE(VXDice::Roll(1.0001f));
    }
}

// A range with a single possible result still takes one draw. Skipping it as a shortcut would
// shift every later result from the same seed.
TEST_F(VXDiceTest, EmptyRangesStillConsumeADraw) {
    Random::InitState(42);
    EXPECT_EQ(VXDice::RegularRange(0, 1), 0);
    EXPECT_EQ(VXDice::RegularRange(4, 4), 4);
    // Must be read before AfterDraws, which reseeds the generator.
    const uint32_t next = Random::NextUInt();
    EXPECT_EQ(next, AfterDraws(42, 2));

    VXDice::SetListForSeed(3, 10);
    EXPECT_EQ(VXDice::SeededRange(6, 6), 6);
    EXPECT_EQ(VXDice::index, 1);
    // The empty range above used element 1, so this call reads element 2.
    EXPECT_FLOAT_EQ(VXDice::SeededRange(0.f, 1.f), 0.999f * VXDice::seedList[2]);
    EXPECT_EQ(VXDice::index, 2);
}

// Lists behave differently from ranges: with one member there is nothing to choose, so the
// generator stays where the seed put it and the seeded variant does not build its pool.
TEST_F(VXDiceTest, OneMemberListsDrawNothing) {
    Random::InitState(8);
    std::vector<std::string> one{"only"};
    EXPECT_EQ(VXDice::TrueRandomIndexOf(one), 0);
    EXPECT_EQ(VXDice::TrueRandomMemberOf(one, false), "only");
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(VXDice::TrueRandomMemberOf(one, true), "only");
    EXPECT_TRUE(one.empty());
    const uint32_t next = Random::NextUInt();
    EXPECT_EQ(next, AfterDraws(8, 0));

    std::vector<int> seededOne{5};
    EXPECT_EQ(VXDice::SeededRandomMemberOf(seededOne, false), 5);
    EXPECT_EQ(VXDice::index, 0);  // nothing was taken from the pool (it is not even built)
    EXPECT_TRUE(VXDice::seedList.empty());
}

TEST_F(VXDiceTest, MemberDrawsMatchTheIndexAndRemoveInOrder) {
    const std::vector<char> members{'a', 'b', 'c', 'd', 'e'};
    for (int32_t seed : {1, 2, 3, 4, 5, 6}) {
        // The seed is set twice so that the expected index and the real call both see the same
        // first draw.
        Random::InitState(seed);
        const int32_t expected = VXDice::Range(0, 5, Random::Value());
        Random::InitState(seed);
        std::vector<char> list = members;
        const char taken = VXDice::TrueRandomMemberOf(list, true);
        EXPECT_EQ(taken, members[static_cast<size_t>(expected)]);
        std::vector<char> rest = members;
        // Removal keeps the order of the others: taking index 2 leaves a, b, d, e. Filling the gap
        // with the last member would give a, b, e, d and fail.
        rest.erase(rest.begin() + expected);
        EXPECT_EQ(list, rest);
    }
}

TEST_F(VXDiceTest, EmptyListYieldsNoMemberInsteadOfFailing) {
    std::vector<std::string> empty;
    // The answer is 0 although there is no element 0, so a caller must check for an empty list
    // before using it as a subscript.
    EXPECT_EQ(VXDice::TrueRandomIndexOf(empty), 0);
    EXPECT_EQ(VXDice::TrueRandomMemberOf(empty, true), "");
    EXPECT_EQ(VXDice::SeededRandomMemberOf(empty, false), "");
    EXPECT_TRUE(empty.empty());
}

TEST_F(VXDiceTest, ProcessResetEmptiesThePool) {
    VXDice::SetListForSeed(11, 5);
    // Moves the index off 0, so the check after the reset proves that it was cleared.
    VXDice::NextValue();
    engine::ResetProcessState();
    EXPECT_TRUE(VXDice::seedList.empty());
    EXPECT_EQ(VXDice::index, 0);
    EXPECT_EQ(VXDice::seed, 0);
}

}  // namespace
