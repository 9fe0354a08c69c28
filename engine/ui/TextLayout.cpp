/*
 * Breaks code points into lines, then places a quad for each visible glyph. The first pass finds
 * line ranges and widths; the totals and the fit are taken from all lines before truncation picks
 * how many are shown. The second pass aligns those lines and walks a pen along each. Both passes
 * use the same pixel size, so advances and kerning come from the same glyph data.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/GlyphCache.h"

namespace engine {
namespace {

struct Line {
    size_t begin, end;  // code point range, trailing spaces included
    float width;        // without trailing spaces
};

}  // namespace

void LayoutText(const std::u32string& text, const TextLayoutSettings& s, TextLayoutResult& out) {
    out.glyphs.clear();
    out.lineCount = 0;
    out.width = out.height = 0;
    out.fits = true;
    if (!s.font || text.empty()) return;
    Font& font = *s.font;
    const int px = std::max(1, s.pixelSize);
    auto advance = [&](size_t i) {
        int a = GlyphCache::Get(font, px, text[i]).advance;
        if (i > 0 && text[i - 1] != U'\n') a += GlyphCache::Kerning(font, px, text[i - 1], text[i]);
        return float(a);
    };
    // Trailing spaces are left out, so they neither widen the text nor shift centred and
    // right-aligned lines.
    auto measure = [&](size_t b, size_t e) {
        while (e > b && text[e - 1] == U' ') --e;
        float w = 0;
        for (size_t i = b; i < e; ++i) w += advance(i);
        return w;
    };

    std::vector<Line> lines;
    size_t start = 0, lastSpace = std::u32string::npos;
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({start, i, measure(start, i)});
            start = i + 1;
            width = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        const float a = advance(i);
        // A space never starts a break, and i > start keeps at least one character on each wrapped
        // line, so a very narrow box still makes progress. Half a pixel of overrun is tolerated.
        if (s.wrap && c != U' ' && i > start && width + a > s.box.x + 0.5f) {
            if (lastSpace != std::u32string::npos && lastSpace >= start) {
                // The space at the break belongs to neither line. If "ab cd" overflows at the d,
                // the first line is [0, 2), the next starts at 3, and its width is summed again
                // from the c.
                lines.push_back({start, lastSpace, measure(start, lastSpace)});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i, measure(start, i)});
                start = i;
            }
            lastSpace = std::u32string::npos;
            width = 0;
            for (size_t k = start; k < i; ++k) width += advance(k);
        }
        if (c == U' ') lastSpace = i;
        width += a;
    }
    // Pushed even when empty, so there is at least one line and lines.size() - 1 cannot wrap
    // around. Text ending in a newline gets an empty last line.
    lines.push_back({start, text.size(), measure(start, text.size())});

    const LineMetrics m = GlyphCache::Metrics(font, px);
    const float lineHeight = std::round(float(m.lineSkip) * s.lineSpacing);
    // With height 20 and line distance 24, three lines take 20 + 2 * 24 = 68 pixels; truncating to
    // a box of 50 shows two, which end at 44.
    const float total = float(m.height) + lineHeight * float(lines.size() - 1);
    for (const Line& l : lines) out.width = std::max(out.width, l.width);
    out.height = total;
    out.fits = out.width <= s.box.x + 0.5f && total <= s.box.y + 0.5f;

    size_t shown = lines.size();
    if (s.truncate) {
        shown = 0;
        while (shown < lines.size() && float(m.height) + lineHeight * float(shown) <= s.box.y + 0.5f) ++shown;
    }
    out.lineCount = int(shown);
    const float usedHeight = shown ? float(m.height) + lineHeight * float(shown - 1) : 0.f;
    // The anchors form a 3 by 3 grid in row order: MiddleRight is 5, giving column 2 and row 1.
    const int column = int(s.alignment) % 3, row = int(s.alignment) / 3;
    const float top = row == 0 ? 0.f : row == 1 ? std::round((s.box.y - usedHeight) * 0.5f) : s.box.y - usedHeight;
    for (size_t k = 0; k < shown; ++k) {
        const Line& l = lines[k];
        const float x0 = column == 0 ? 0.f : column == 1 ? std::round((s.box.x - l.width) * 0.5f) : s.box.x - l.width;
        const float lineTop = top + lineHeight * float(k);
        float pen = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            pen += i > l.begin ? float(GlyphCache::Kerning(font, px, text[i - 1], text[i])) : 0.f;
            const Glyph& g = GlyphCache::Get(font, px, text[i]);
            if (g.page && g.width > 0) {
                PlacedGlyph p;
                p.page = g.page;
                p.uv = g.uv;
                const float x = x0 + pen + float(g.left);
                const float yTop = lineTop + float(g.top);
                // Lines run downwards but the rectangle is y up: in a box 100 high, a glyph 12
                // high whose top is 10 down gets y = 78.
                p.rect = Rect{x, s.box.y - yTop - float(g.height), float(g.width), float(g.height)};
                out.glyphs.push_back(p);
            }
            pen += float(g.advance);
        }
    }
}

}  // namespace engine
