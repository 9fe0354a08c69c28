#pragma once
// Colours to and from six-digit hexadecimal text ("FF8000": red, green, blue; no prefix, no alpha).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "framework/core/Color32.h"

namespace VX {

/// All-static, no state.
class VXColor {
  public:
    VXColor() = delete;

    /// Red, green and blue as two upper-case hexadecimal digits each: six characters.
    static std::string ColorToHex(Color32 color);
    /// Characters 0–1, 2–3, 4–5 as red, green, blue bytes, alpha 255, each divided by 255. Text
    /// after the sixth character is ignored. A shorter text, a leading "#" or a pair that is not
    /// two hexadecimal digits yields no colour.
    static std::optional<engine::Color> HexToColor(std::string_view hex);
};

}  // namespace VX
