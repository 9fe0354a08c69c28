// Seconds as clock text in every format, and the answers for formats there are none of.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "services/NTime.h"

namespace {
using services::NTime;

// Each row is one call, and EXPECT lets the remaining rows run after a failure. Digits are cut
// off, not rounded: 125.678 is 2 minutes, 5 seconds and 67 hundredths, though 0.678 is nearer to
// 68. The nearest float to 0.29 lies slightly below it, so that row catches a cut-off that would
// show 28. For -1.5 the seconds are its floor, -2, and the tenths are the remainder of -15 by 10,
// -5. Formats have to match exactly, so a leading space is enough for "error".
TEST(FloatToTime, EveryFormat) {
    struct Case {
        float t;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {125.678f, "0:00.00", "2:05.67"},
        {125.678f, "#00:00", "02:05"},
        {125.678f, "00.00", "05:67"},  // a colon between seconds and hundredths
        {3725.f, "#00:00:00", "01:02:05"},
        {3725.f, "0:00.0", "62:05.0"},  // minutes are not wrapped at 60
        {125.678f, "0:00.000", "2:05.678"},
        {125.678f, "#0:00.00", "2:05.67"},
        {125.678f, "#0:00.0", "2:05.6"},
        {125.678f, "#0:00.000", "2:05.678"},
        {125.678f, "00.0", "05:6"},
        {125.678f, "00.000", "05:678"},
        {125.678f, "#0.0", "5:6"},
        {125.678f, "#00.000", "05:678"},
        {125.678f, "#0:00", "2:05"},
        {7.5f, "#0:00", "0:07"},
        {0.05f, "0:00.00", "0:00.05"},
        {0.29f, "0:00.00", "0:00.29"},
        {59.99f, "0:00.00", "0:59.99"},
        {360000.f, "#00:00:00", "100:00:00"},
        {3599.f, "#00:00:00", "00:59:59"},
        {-1.5f, "00.0", "-02:-5"},  // remainders keep the sign of the dividend
        {125.678f, "0:00", "error"},
        {125.678f, "", "error"},
        {125.678f, " 0:00.00", "error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NTime::FloatToTime(c.t, c.format), c.expected) << c.t << " as \"" << c.format << "\"";
    }
}

TEST(FloatToTime, AbsentFormatOrNoNumberIsError) {
    // The cast gives the null a pointer type, so it is not taken for a std::string argument.
    EXPECT_EQ(NTime::FloatToTime(1.f, static_cast<const char*>(nullptr)), "error");
    EXPECT_EQ(NTime::FloatToTime(std::nanf(""), "0:00.00"), "error");
    EXPECT_EQ(NTime::FloatToTime(std::numeric_limits<float>::infinity(), "#00:00"), "error");
    EXPECT_EQ(NTime::FloatToTime(125.678f, std::string("0:00.00")), "2:05.67");
}

}  // namespace
