/*
 * Reads one HSB component of a colour at a time: hue goes through the full HSBColor conversion,
 * while saturation and brightness take the largest and smallest channels directly.
 */
#include "common/ColorExtensions.h"

#include <algorithm>

#include "common/HSBColor.h"

namespace common {

float ColorExtensions::GetHue(const engine::Color& color) {
    return HSBColor::FromColor(color).h;
}

float ColorExtensions::GetSaturation(const engine::Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    return max <= 0 ? 0.f : (max - min) / max;
}

float ColorExtensions::GetBrightness(const engine::Color& color) {
    return std::max({color.r, color.g, color.b, 0.f});
}

}  // namespace common
