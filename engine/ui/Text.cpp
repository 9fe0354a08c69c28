/*
 * Turns a UTF-8 string into textured quads for a draw list. Relayout gathers the inputs into a
 * LayoutKey, returns at once when neither key nor text has changed, and otherwise runs LayoutText
 * in screen pixels. Emit and the size queries call it before they read the cached result, and
 * divide pixel measures by the scale held in the key to return to canvas units. preferredWidth
 * instead lays the text out unwrapped into a local result, leaving the cache alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

Font* Text::ResolveFont() {
    if (font) return font.get();
    // The default is fetched once and kept, while a font assigned later still wins because the
    // field is tested first.
    if (!resolved_) resolved_ = Font::Default();
    return resolved_.get();
}

float Text::PixelScale() const {
    const Vector3 s = transform()->lossyScale();
    const float k = std::abs(s.y);
    // A scale near zero counts as 1, so callers can divide by the result.
    return k > 1e-4f ? k : 1.f;
}

void Text::Relayout() {
    RectTransform* rt = rectTransform();
    LayoutKey k;
    k.font = ResolveFont();
    k.fontSize = fontSize;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.bestFit = resizeTextForBestFit;
    k.scale = PixelScale();
    k.lineSpacing = lineSpacing;
    k.box = rt ? rt->rect().size() : Vector2(0);
    k.alignment = alignment;
    k.h = horizontalOverflow;
    k.v = verticalOverflow;
    // Compared in place: a label that does not change allocates nothing.
    const bool textChanged = !laidOut_ || text_ != keyText_;
    if (!textChanged && k == key_) return;
    key_ = k;
    laidOut_ = true;
    if (textChanged) {
        keyText_ = text_;
        codepoints_ = utf8::Decode(text_);
    }
    TextLayoutSettings s;
    // The key holds a const pointer only for comparison; the pointer itself came non-const from
    // ResolveFont.
    s.font = const_cast<Font*>(k.font);
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.box = k.box * k.scale;
    // Canvas units to whole pixels, at least 1: size 14 at scale 1.5 gives 21.
    auto pixels = [&](int size) { return std::max(1, int(std::lround(float(size) * k.scale))); };
    usedSize_ = fontSize;
    // Without a font LayoutText reports that everything fits, so the search would climb to the
    // maximum for nothing.
    if (resizeTextForBestFit && s.font) {
        // The largest size that fits, by halving the range.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        // Stays in force when no size fits. With limits 10 and 40 the first probe is 25; if it
        // fits, the next is 33, otherwise 17.
        usedSize_ = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            s.pixelSize = pixels(mid);
            LayoutText(codepoints_, s, layout_);
            if (layout_.fits) {
                usedSize_ = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // The last probe may have been a size that failed, so the chosen size is laid out again.
    s.pixelSize = pixels(usedSize_);
    LayoutText(codepoints_, s, layout_);
}

int Text::usedFontSize() {
    Relayout();
    return usedSize_;
}

float Text::preferredWidth() {
    Font* f = ResolveFont();
    if (!f) return 0;
    TextLayoutSettings s;
    s.font = f;
    s.pixelSize = std::max(1, int(std::lround(float(fontSize) * PixelScale())));
    s.wrap = false;
    s.truncate = false;
    s.lineSpacing = lineSpacing;
    TextLayoutResult r;
    LayoutText(utf8::Decode(text_), s, r);
    return r.width / PixelScale();
}

float Text::preferredHeight() {
    Relayout();
    return layout_.height / key_.scale;
}

int Text::lineCount() {
    Relayout();
    return layout_.lineCount;
}

void Text::Emit(DrawList& list, const SortKey& key, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Relayout();
    if (layout_.glyphs.empty()) return;
    const uint32_t c = VertexColor(alpha);
    // The top byte of the colour is alpha; a fully transparent label adds no quads.
    if ((c >> 24) == 0) return;
    const Affine2D m = Affine2D::FromMatrix(transform()->localToWorldMatrix());
    const Rect r = rt->rect();
    const float inv = 1.f / key_.scale;
    // One run of quads per glyph page.
    size_t i = 0;
    while (i < layout_.glyphs.size()) {
        Texture* page = layout_.glyphs[i].page;
        size_t j = i;
        while (j < layout_.glyphs.size() && layout_.glyphs[j].page == page) ++j;
        // A run covers neighbouring glyphs on one page, so pages A A B A give three runs of 2, 1
        // and 1 quads.
        Vertex* v = list.AddQuads(StateFor(page), key, int(j - i));
        for (size_t g = i; g < j; ++g, v += 4) {
            const PlacedGlyph& pg = layout_.glyphs[g];
            const Rect local{r.x + pg.rect.x * inv, r.y + pg.rect.y * inv, pg.rect.width * inv, pg.rect.height * inv};
            WriteQuad(v, m, local, pg.uv, c);
        }
        i = j;
    }
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Property<std::string>("text", &Text::text, &Text::setText)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace engine
