/*
 * Converts colour channels to and from hex text, one byte per digit pair, reporting malformed
 * input as an empty result.
 */
#include "framework/core/VXColor.h"

namespace VX {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string VXColor::ColorToHex(Color32 color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(6, '0');
    const uint8_t channels[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i) {
        // High four bits first, then the low four: 200 is 0xC8, written "C8".
        text[2 * i] = kDigits[channels[i] >> 4];
        text[2 * i + 1] = kDigits[channels[i] & 0xF];
    }
    return text;
}

std::optional<engine::Color> VXColor::HexToColor(std::string_view hex) {
    if (hex.size() < 6) return std::nullopt;
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        // HexDigit gives -1 for a non-digit, so both halves are checked before they are combined;
        // "C8" then gives 12 * 16 + 8 = 200.
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = high * 16 + low;
    }
    return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], 255);
}

}  // namespace VX
