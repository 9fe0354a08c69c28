/*
 * Checks the conversion from RGB to hue, saturation and brightness against hand-worked values, and
 * that the HSBColor constructor and the ColorExtensions shortcuts give the same hue as FromColor.
 * Hue is a fraction of a full turn, so 30 degrees is 30/360.
 */
#include <gtest/gtest.h>

#include "common/ColorExtensions.h"
#include "common/HSBColor.h"

namespace {

using common::ColorExtensions;
using common::HSBColor;
using engine::Color;

TEST(HSBColor, FromColor) {
    struct Case {
        Color color;
        float h, s, b;
    } cases[] = {
        {{1, 1, 1, 1}, 0, 0, 1},
        {{1, 0, 0, 1}, 0, 1, 1},
        {{0, 1, 0, 1}, 1.f / 3, 1, 1},
        {{0, 0, 1, 1}, 2.f / 3, 1, 1},
        {{1, 0, 1, 1}, 300.f / 360, 1, 1},  // red and blue tie: blue's formula wins
        {{1, 0, 0.5f, 1}, 330.f / 360, 1, 1},
        {{0.5f, 0.25f, 0, 1}, 30.f / 360, 1, 0.5f},
        {{0, 0, 0, 0.5f}, 0, 0, 0},
        {{-1, -2, -3, 1}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const HSBColor hsb = HSBColor::FromColor(c.color);
        EXPECT_NEAR(hsb.h, c.h, 1e-6) << c.color.r << " " << c.color.g << " " << c.color.b;
        EXPECT_NEAR(hsb.s, c.s, 1e-6);
        EXPECT_NEAR(hsb.b, c.b, 1e-6);
        // Alpha passes through unchanged, even for black, where hue and saturation fall back to 0.
        EXPECT_EQ(hsb.a, c.color.a);
        EXPECT_EQ(HSBColor(c.color).h, hsb.h);
        EXPECT_EQ(ColorExtensions::GetHue(c.color), hsb.h);
    }
}

TEST(ColorExtensions, SaturationAndBrightness) {
    EXPECT_EQ(ColorExtensions::GetSaturation({0.5f, 0.25f, 0, 1}), 1);
    // Saturation is (max - min) / max, here (0.5 - 0.25) / 0.5 = 0.5.
    EXPECT_EQ(ColorExtensions::GetSaturation({0.5f, 0.5f, 0.25f, 1}), 0.5f);
    EXPECT_EQ(ColorExtensions::GetSaturation({0, 0, 0, 1}), 0);
    // The largest channel is -1, yet brightness stops at 0.
    EXPECT_EQ(ColorExtensions::GetBrightness({-1, -2, -3, 1}), 0);
    EXPECT_EQ(ColorExtensions::GetBrightness({0.2f, 0.7f, 0.1f, 1}), 0.7f);
}

}  // namespace
