#pragma once
// An RGBA colour with 8-bit channels, as colours are written in hex text and authored as bytes.

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace VX {

/// Plain value; channels 0..255.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    /// Each channel clamped to [0, 1] and rounded to the nearest byte.
    static Color32 FromColor(const engine::Color& c) {
        auto byte = [](float v) -> uint8_t {
            if (!(v > 0.f)) return 0;  // also NaN
            if (v >= 1.f) return 255;
            return static_cast<uint8_t>(std::lround(v * 255.f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    /// Each byte divided by 255.
    engine::Color ToColor() const { return engine::Color::FromBytes(r, g, b, a); }
};

}  // namespace VX
