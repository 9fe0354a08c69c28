#pragma once
// A colour as hue, saturation and brightness (hue in 0..1 of the full circle).

#include "engine/core/Math.h"

namespace common {

/// A plain value; alpha is carried along unchanged.
struct HSBColor {
    float h = 0;
    float s = 0;
    float b = 0;
    float a = 0;

    HSBColor() = default;
    /// From the four values as they are.
    HSBColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
    /// The same as FromColor(col).
    explicit HSBColor(const engine::Color& col) : HSBColor(FromColor(col)) {}

    /// Hue from the largest channel (ties: green, then blue, then red), saturation (max − min) / max,
    /// brightness max; all zero when max ≤ 0 (alpha is still copied).
    static HSBColor FromColor(const engine::Color& color);
};

}  // namespace common
