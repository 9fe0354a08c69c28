/*
 * Checks the conversion between byte colours and hex text in each direction, then chains the two.
 * ColorToHex drops alpha and HexToColor returns an opaque colour or no value, so alpha is the one
 * channel that cannot survive the trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/VXColor.h"

namespace {

using VX::Color32;
using VX::VXColor;

TEST(VXColorTest, ColorToHexIsSixUpperCaseDigits) {
    struct Case {
        Color32 color;
        const char* hex;
    };
    const Case cases[] = {
        {{255, 128, 0, 7}, "FF8000"},  // alpha is left out
        {{0, 0, 0, 255}, "000000"},
        {{1, 171, 205, 0}, "01ABCD"},
        {{255, 255, 255, 255}, "FFFFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(VXColor::ColorToHex(c.color), c.hex);
}

TEST(VXColorTest, HexToColorReadsThreeBytes) {
    struct Case {
        const char* hex;
        engine::Color expected;
    };
    const Case cases[] = {
        {"FF8000", {1.f, 128 / 255.f, 0.f, 1.f}},
        {"ff8000", {1.f, 128 / 255.f, 0.f, 1.f}},
        {"01abCD", {1 / 255.f, 171 / 255.f, 205 / 255.f, 1.f}},
        {"00000033", {0.f, 0.f, 0.f, 1.f}},  // past six characters: ignored, alpha stays opaque
    };
    for (const auto& c : cases) {
        const auto color = VXColor::HexToColor(c.hex);
        // Stops the test here, because the lines below dereference the result.
        ASSERT_TRUE(color.has_value()) << c.hex;
        EXPECT_FLOAT_EQ(color->r, c.expected.r) << c.hex;
        EXPECT_FLOAT_EQ(color->g, c.expected.g) << c.hex;
        EXPECT_FLOAT_EQ(color->b, c.expected.b) << c.hex;
        EXPECT_EQ(color->a, 1.f) << c.hex;
    }
}

TEST(VXColorTest, MalformedHexYieldsNoColour) {
    // The last entry has six characters, but its final pair is "-1", which a signed number parser
    // would accept as a byte.
    for (const char* hex : {"", "FF80", "FF800", "#FF8000", "GG0000", "FF 000", "0x8000", "FF80-1"}) {
        EXPECT_FALSE(VXColor::HexToColor(hex).has_value()) << '"' << hex << '"';
    }
}

TEST(VXColorTest, EveryByteSurvivesTheRoundTrip) {
    for (int v = 0; v < 256; ++v) {
        // The channels differ so that a swap shows: v = 200 gives (200, 55, 100). Alpha is 255
        // because that is what comes back from hex.
        const Color32 c{static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2),
                        255};
        const auto back = VXColor::HexToColor(VXColor::ColorToHex(c));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(Color32::FromColor(*back), c) << v;
    }
}

}  // namespace
