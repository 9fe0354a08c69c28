#pragma once
// Hue, saturation and brightness of a colour, one at a time.

#include "engine/core/Math.h"

namespace common {

/// All-static.
class ColorExtensions {
  public:
    ColorExtensions() = delete;

    /// Hue in 0..1 (HSBColor::FromColor(color).h).
    static float GetHue(const engine::Color& color);
    /// (max − min) / max of red, green and blue; 0 when max ≤ 0.
    static float GetSaturation(const engine::Color& color);
    /// The largest of red, green, blue and 0.
    static float GetBrightness(const engine::Color& color);
};

}  // namespace common
