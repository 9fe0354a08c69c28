// The stored format of booleans and 64-bit integers: the integers 1/0, and two 32-bit halves under
// "_lowBits" and "_highBits", each the signed integer with that bit pattern.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "audio/PreferencesExtension.h"
#include "engine/store/Preferences.h"
#include "tests/audio/AudioWorld.h"

using engine::Preferences;
using game::PreferencesExtension;

namespace {

// Starts the world on the audio game's options before each test. The tests write through
// PreferencesExtension and read the raw keys back through Preferences, or plant raw halves and
// read them through PreferencesExtension, so both the stored form and the decoding are checked.
class PreferencesExtensionTest : public fizztest::AudioWorld {
  protected:
    void SetUp() override {
        AudioWorld::SetUp();
        fizztest::WorldOptions options;
        options.game = fizztest::AudioGame();
        StartWorld(options);
    }
};

TEST_F(PreferencesExtensionTest, SixtyFourBitValuesAreStoredAsTwoSignedHalves) {
    struct Case {
        int64_t value;
        int32_t low, high;
    };
    constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {-1, -1, -1},
        {4294967296LL, 0, 1},
        {0x0000000180000000LL, kMin32, 1},  // a low half at or above 2^31 is stored negative
        {0x00000000FFFFFFFFLL, -1, 0},
        {kMax32, kMax32, 0},
        {std::numeric_limits<int64_t>::min(), 0, kMin32},
        {std::numeric_limits<int64_t>::max(), -1, kMax32},
        {638400000000000000LL, -392429568, 148639082},  // a UTC time in ticks, as the review prompt keeps
    };
    // The cases share one key, so each pass overwrites both halves of the last. The fallback 12345
    // equals none of the expected halves, so an unwritten half cannot pass for a stored one. As an
    // example, 638400000000000000 is 148639082 * 2^32 + 3902537728, and that low half less 2^32 is
    // -392429568.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(PreferencesExtension::SetLong("timerShow", c.value));
        EXPECT_EQ(Preferences::GetInt("timerShow_lowBits", 12345), c.low);
        EXPECT_EQ(Preferences::GetInt("timerShow_highBits", 12345), c.high);
        EXPECT_FALSE(Preferences::HasKey("timerShow"));
        EXPECT_EQ(PreferencesExtension::GetLong("timerShow", 0), c.value);
        // A second default with different bits must give the same value, which shows that neither
        // half was taken from the default.
        EXPECT_EQ(PreferencesExtension::GetLong("timerShow", -77), c.value);
    }
}

TEST_F(PreferencesExtensionTest, AMissingHalfReadsAsTheSameHalfOfTheDefault) {
    for (int64_t d :
         {int64_t{0}, int64_t{-5}, int64_t{0x0000000300000007LL}, std::numeric_limits<int64_t>::min()}) {
        EXPECT_EQ(PreferencesExtension::GetLong("never written", d), d);
    }
    Preferences::SetInt("half_lowBits", 5);
    // Only the low half exists: its 5 replaces the 9, while the high half 3 comes from the
    // default.
    EXPECT_EQ(PreferencesExtension::GetLong("half", 0x0000000300000009LL), 0x0000000300000005LL);
    // A half stored with another type reads as absent.
    Preferences::SetFloat("half_highBits", 2.f);
    EXPECT_EQ(PreferencesExtension::GetLong("half", 0x0000000300000009LL), 0x0000000300000005LL);
    Preferences::SetInt("half_highBits", -1);
    // The integer has replaced the float, so both halves count now. A high half of -1 is 32 set
    // bits, which makes the whole value -4294967291.
    EXPECT_EQ(PreferencesExtension::GetLong("half", 0), static_cast<int64_t>(0xFFFFFFFF00000005ULL));
}

TEST_F(PreferencesExtensionTest, BooleansAreStoredAsOneAndZero) {
    EXPECT_TRUE(PreferencesExtension::SetBool("isReview", true));
    EXPECT_EQ(Preferences::TypeOf("isReview"), engine::StoredType::Int);
    // The fallback -1 is neither 1 nor 0, so a missing key would show.
    EXPECT_EQ(Preferences::GetInt("isReview", -1), 1);
    EXPECT_TRUE(PreferencesExtension::SetBool("isReview", false));
    EXPECT_EQ(Preferences::GetInt("isReview", -1), 0);
}

}  // namespace
