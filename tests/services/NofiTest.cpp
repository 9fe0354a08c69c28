// The daily reminder bookkeeping: the "Nnofi" moment in the 64-bit date-time encoding, the rule
// that a new moment is stored only once the old one has passed, and stored values it cannot read.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Preferences.h"
#include "services/DateTimeBinary.h"
#include "services/NNofi.h"
#include "tests/services/ServicesWorld.h"

namespace {
using engine::Clock;
using engine::Preferences;
using services::DateTimeBinary;
using services::NNofi;

constexpr int64_t kHour = 3600 * Clock::kTicksPerSecond;
constexpr int64_t kUtc = 638'000'000'000'000'000;  // a moment in 2022
constexpr int64_t kOffset = 2 * kHour;

class Reminder : public fizztest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        StartServices(false);
        Clock::SetForTests(kUtc, kOffset);
    }
    // A start of the reminder component: returns whether it logged "Set Nofi".
    bool StartReminder(int32_t nextHour = 24) {
        const int before = LogCount("Set Nofi");
        auto* n = engine::SceneObject::Create("Nofi")->AddComponent<NNofi>();
        n->nextHour = nextHour;
        Frames(1);
        return LogCount("Set Nofi") > before;
    }
    static std::string Stored() { return Preferences::GetString(NNofi::kKey, "<absent>"); }
};

TEST_F(Reminder, FirstStartStoresALocalMomentADayAheadAndKeepsItForADay) {
    ASSERT_TRUE(StartReminder());
    // Kind bits 1 0 (local) over the UTC instant a day ahead.
    const uint64_t bits = uint64_t(std::stoll(Stored()));
    EXPECT_EQ(bits >> 62, 2u);
    EXPECT_EQ(int64_t(bits & DateTimeBinary::kTicksMask), kUtc + 24 * kHour);
    EXPECT_EQ(NNofi::StoredMoment(), Clock::LocalNowTicks() + 24 * kHour);

    const std::string first = Stored();
    Clock::AdvanceForTests(24 * kHour - 1);
    EXPECT_FALSE(StartReminder()) << "a start within the day";
    Clock::AdvanceForTests(1);
    EXPECT_FALSE(StartReminder()) << "the moment itself is not yet past";
    EXPECT_EQ(Stored(), first);
    Clock::AdvanceForTests(1);
    EXPECT_TRUE(StartReminder());
    EXPECT_EQ(NNofi::StoredMoment(), Clock::LocalNowTicks() + 24 * kHour);
}

TEST_F(Reminder, MomentIsTheSameInstantInAnotherTimeZone) {
    ASSERT_TRUE(StartReminder());
    // 23 hours later, seven hours further west: the local clock reads 16 hours on, the moment is
    // still an hour ahead.
    Clock::SetForTests(kUtc + 23 * kHour, kOffset - 7 * kHour);
    EXPECT_FALSE(StartReminder());
    EXPECT_EQ(NNofi::StoredMoment(), Clock::LocalNowTicks() + kHour);
}

TEST_F(Reminder, StoredValuesReadAsTheirKindSays) {
    struct Case {
        const char* what;
        std::string stored;
        bool setsNew;
    };
    const int64_t ahead = kUtc + kOffset + kHour;  // an hour ahead of local now
    const Case cases[] = {
        {"absent", "", true},
        {"zero, the default", "0", true},
        {"not a number", "soon", true},
        {"a number with more after it", "123abc", true},
        {"beyond 64 bits", "99999999999999999999", true},
        {"ticks beyond the year 9999", std::to_string(int64_t(DateTimeBinary::kTicksMask)), true},
        {"minus one (every bit set)", "-1", true},
        {"unspecified kind, an hour ahead in local ticks", std::to_string(ahead), false},
        {"UTC kind, an hour ahead", std::to_string(int64_t(DateTimeBinary::kUtcKind) | ahead), false},
        {"local kind, an hour ahead", std::to_string(DateTimeBinary::EncodeLocal(kUtc + kHour)), false},
        {"local kind, an hour ago", std::to_string(DateTimeBinary::EncodeLocal(kUtc - kHour)), true},
        {"with white space", " " + std::to_string(DateTimeBinary::EncodeLocal(kUtc + kHour)) + "\n", false},
        {"with a plus sign", "+" + std::to_string(int64_t(DateTimeBinary::kUtcKind) | ahead), false},
        {"two signs", "+-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored.empty()) Preferences::DeleteKey(NNofi::kKey);
        else Preferences::SetString(NNofi::kKey, c.stored);
        EXPECT_EQ(StartReminder(), c.setsNew);
        if (c.setsNew) EXPECT_EQ(Stored(), std::to_string(DateTimeBinary::EncodeLocal(kUtc + 24 * kHour)));
        else EXPECT_EQ(Stored(), c.stored);
    }
}

TEST_F(Reminder, HugeIntervalStaysInTheCalendar) {
    ASSERT_TRUE(StartReminder(INT32_MAX));
    EXPECT_EQ(std::stoll(Stored()), DateTimeBinary::EncodeLocal(DateTimeBinary::kMaxTicks));
    Clock::AdvanceForTests(1000 * 24 * kHour);
    EXPECT_FALSE(StartReminder(INT32_MAX)) << "the moment wrapped round into the past";
}

}  // namespace
