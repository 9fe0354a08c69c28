/*
 * Checks the weighted index picker against a generator seeded afresh for each test, so the draws
 * repeat from run to run. The tests cover zero weights, arrays too short to need a draw, and the
 * share each index gets over many draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "framework/core/NRandomWeight.h"

namespace {

using VX::NRandomWeight;

class NRandomWeightTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        engine::Random::InitState(2024);
    }
    void TearDown() override { engine::ResetProcessState(); }
};

TEST_F(NRandomWeightTest, ZeroWeightsAreNeverPicked) {
    struct Case {
        std::vector<int32_t> weights;
        int32_t always;
    };
    // When all the weights are zero the last index is returned, here 2.
    const Case cases[] = {
        {{0, 5}, 1}, {{5, 0}, 0}, {{0, 0, 3}, 2}, {{0, 4, 0}, 1}, {{0, 0, 0}, 2},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 500; ++i) ASSERT_EQ(NRandomWeight::GetRandomWeightedIndex(c.weights), c.always);
    }
}

TEST_F(NRandomWeightTest, ShortArraysDrawNothing) {
    // The first number after seeding. If it comes up again after reseeding and two picks, the
    // picks drew nothing.
    const uint32_t before = engine::Random::NextUInt();
    engine::Random::InitState(2024);
    EXPECT_EQ(NRandomWeight::GetRandomWeightedIndex(std::vector<int32_t>{}), 0);
    EXPECT_EQ(NRandomWeight::GetRandomWeightedIndex(std::vector<int32_t>{7}), 0);
    EXPECT_EQ(engine::Random::NextUInt(), before);
}

TEST_F(NRandomWeightTest, IndicesFollowTheirWeights) {
    const std::array<int32_t, 4> weights{1, 2, 3, 4};
    std::array<int, 4> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<size_t>(NRandomWeight::GetRandomWeightedIndex(weights))];
    for (size_t i = 0; i < 4; ++i) {
        // The weights add up to 10, so index 2 with weight 3 should get 0.3 of the draws, give or
        // take 1000 of 100000.
        EXPECT_NEAR(counts[i] / double(kDraws), weights[i] / 10.0, 0.01) << i;
    }
}

}  // namespace
