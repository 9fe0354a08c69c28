#pragma once
// Lays text out in a box: lines broken at newlines and (when wrapping) at spaces, each glyph
// placed from the font's metrics and kerning, lines aligned in the box. All in pixels.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Font;
class Texture;

/// Where text sits in its rectangle.
enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

struct TextLayoutSettings {
    Font* font = nullptr;
    int pixelSize = 14;
    /// Multiplies the font's line distance.
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Break lines that are wider than the box (at spaces; a word wider than the box is cut).
    bool wrap = true;
    /// Leave out lines that do not fit the box's height.
    bool truncate = true;
    /// The box, pixels.
    Vector2 box{0, 0};
};

struct PlacedGlyph {
    Texture* page = nullptr;
    /// Pixels, y up, from the box's bottom-left corner.
    Rect rect{};
    Vector4 uv{0};
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    /// The widest line and the height of all lines, pixels (before truncation).
    float width = 0, height = 0;
    /// Whether everything fits the box (no line wider, no line left out or taller).
    bool fits = true;
};

/// Lays `text` out into `out` (reusing its memory).
void LayoutText(const std::u32string& text, const TextLayoutSettings& settings, TextLayoutResult& out);

}  // namespace engine
