#pragma once
// Rasterised glyphs, packed into shared RGBA pages (white, coverage in alpha) so that text draws
// with the sprite shader and labels of every font and size batch together. A glyph the font lacks
// comes from the fallback font; without one it shows as '?'.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Font;
class Texture;

struct Glyph {
    /// The page holding the bitmap (none for blank glyphs such as spaces).
    Texture* page = nullptr;
    /// Texture corners: (u0, v0) bottom left, (u1, v1) top right.
    Vector4 uv{0};
    /// Bitmap size in pixels.
    int width = 0, height = 0;
    /// The bitmap's top-left corner from the pen position on the line's top, pixels (y down).
    int left = 0, top = 0;
    /// Pen advance in pixels.
    int advance = 0;
};

/// Line measures of a font at a pixel size.
struct LineMetrics {
    int ascent = 0;    ///< top of the line to the baseline
    int height = 0;    ///< ascent + descent
    int lineSkip = 0;  ///< baseline to baseline
};

class GlyphCache {
public:
    /// The glyph of `codepoint` in `font` at `pixelSize`, rasterised on first use.
    static const Glyph& Get(Font& font, int pixelSize, char32_t codepoint);
    static LineMetrics Metrics(Font& font, int pixelSize);
    /// Extra advance between two glyphs (kerning), pixels.
    static int Kerning(Font& font, int pixelSize, char32_t previous, char32_t codepoint);
    /// Number of pages made so far.
    static int pageCount();
    static void Reset();
};

}  // namespace engine
