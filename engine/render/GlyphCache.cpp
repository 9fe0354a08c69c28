/*
 * Turns characters into trimmed coverage bitmaps, packs them into texture pages and remembers
 * where each one landed. Get looks a glyph up by font, size and code point; on a miss it picks a
 * face, and Rasterise draws the glyph, asks Place for room and uploads the pixels. Glyphs, pages
 * and a scratch buffer live in one shared state. Glyphs point into the pages without owning them,
 * so Reset drops both together.
 */
#include "engine/render/GlyphCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kPage = 1024;
constexpr int kPad = 1;

// A horizontal strip of a page, filled from left to right; x is the next free column and the
// height is fixed by the glyph that opened it.
struct Shelf {
    int y = 0, height = 0, x = 0;
};

struct Page {
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
};

struct CacheState {
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<Page> pages;
    std::vector<uint8_t> scratch;
};

CacheState& S() {
    static CacheState s;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.glyphs", [] { GlyphCache::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}

// Packs the code point into bits 0 to 31, the size into bits 32 to 41 and the font id from bit 42
// up. Ten bits hold sizes up to 1023, more than the 512 at which Font::Face clamps.
uint64_t Key(int font, int size, char32_t cp) {
    return (uint64_t(uint32_t(font)) << 42) | (uint64_t(size & 0x3FF) << 32) | cp;
}

// Finds room for a w x h bitmap; returns the page index or -1.
int Place(int w, int h, int& outX, int& outY) {
    CacheState& s = S();
    // The padding leaves an empty column and row after each glyph, so sampling at its edge does
    // not pick up a neighbour. It also limits a bitmap to 1023 pixels a side.
    const int W = w + kPad, H = h + kPad;
    if (W > kPage || H > kPage) return -1;
    for (size_t p = 0; p < s.pages.size(); ++p) {
        Page& page = s.pages[p];
        for (Shelf& shelf : page.shelves) {
            // The glyph must fill at least three quarters of the shelf's height, which limits
            // waste: a shelf of height 20 takes padded heights 15 to 20, and a 14 goes elsewhere.
            if (H <= shelf.height && shelf.x + W <= kPage && H * 4 >= shelf.height * 3) {
                outX = shelf.x;
                outY = shelf.y;
                shelf.x += W;
                return int(p);
            }
        }
        // No shelf on this page fits, so a new one is opened below the last if enough rows remain;
        // otherwise the next page is tried.
        if (page.nextY + H <= kPage) {
            page.shelves.push_back(Shelf{page.nextY, H, W});
            outX = 0;
            outY = page.nextY;
            page.nextY += H;
            return int(p);
        }
    }
    Page page;
    TextureOptions coverage{false, false, true};
    coverage.alphaOnly = true;  // glyphs are white: only their coverage is stored
    page.texture = Texture::FromPixels(kPage, kPage, nullptr, coverage);
    page.shelves.push_back(Shelf{0, H, W});
    page.nextY = H;
    s.pages.push_back(std::move(page));
    outX = 0;
    outY = 0;
    return int(s.pages.size() - 1);
}

Glyph Rasterise(TTF_Font* face, char32_t cp, int topShift) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance);
    // Set before anything can fail, so a glyph without a bitmap still moves the pen.
    g.advance = advance;
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
    if (!surf) return g;
    SDL_Surface* argb = surf->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surf
                            : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(surf);
        return g;
    }
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        return uint8_t(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                         y * argb->pitch)[x] >>
                       24);
    };
    // The bounds start inside out. If no pixel has coverage they stay that way, and a blank glyph
    // such as a space takes no page room.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= x0 && y1 >= y0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int px = 0, py = 0;
        const int page = Place(w, h, px, py);
        if (page >= 0) {
            std::vector<uint8_t>& buf = S().scratch;
            buf.resize(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) buf[size_t(y) * size_t(w) + size_t(x)] = alphaAt(x0 + x, y0 + y);
            // The texture is owned through a shared pointer, so this raw pointer stays good when
            // the page vector grows; Reset ends its life.
            Texture* tex = S().pages[size_t(page)].texture.get();
            tex->UpdateRegion(px, py, w, h, buf.data());
            g.page = tex;
            g.width = w;
            g.height = h;
            // The surface starts at the pen, or at minx when the glyph reaches left of it.
            g.left = std::min(0, minx) + x0;
            g.top = y0 + topShift;
            // A bitmap of 8 x 12 at (10, 20) gives u from 10/1024 to 18/1024, with v 32/1024 at
            // the bottom and 20/1024 at the top.
            const float fw = float(kPage), fh = float(kPage);
            // Rows are stored top first: v grows downwards in bitmap terms.
            g.uv = Vector4(px / fw, (py + h) / fh, (px + w) / fw, py / fh);
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surf) SDL_FreeSurface(argb);
    SDL_FreeSurface(surf);
    return g;
}

}  // namespace

const Glyph& GlyphCache::Get(Font& font, int pixelSize, char32_t cp) {
    CacheState& s = S();
    const uint64_t key = Key(font.id(), pixelSize, cp);
    auto it = s.glyphs.find(key);
    if (it != s.glyphs.end()) return it->second;
    Glyph g;
    TTF_Font* face = font.Face(pixelSize);
    if (face) {
        // A space stays with the chosen font even if it is not provided, so it cannot turn into a
        // visible '?'.
        if (TTF_GlyphIsProvided32(face, cp) || cp == U' ') {
            g = Rasterise(face, cp, 0);
        } else {
            std::shared_ptr<Font> fb = Font::Fallback();
            TTF_Font* fbFace = fb ? fb->Face(pixelSize) : nullptr;
            if (fbFace && TTF_GlyphIsProvided32(fbFace, cp)) {
                // Lines up the baselines: with ascents of 20 here and 18 in the fallback, the
                // glyph moves down 2 pixels.
                g = Rasterise(fbFace, cp, TTF_FontAscent(face) - TTF_FontAscent(fbFace));
            } else {
                g = Rasterise(face, U'?', 0);
            }
        }
    }
    // Failures are cached as empty glyphs too. The returned reference survives later insertions,
    // since map nodes do not move, but not a Reset.
    return s.glyphs.emplace(key, g).first->second;
}

LineMetrics GlyphCache::Metrics(Font& font, int pixelSize) {
    LineMetrics m;
    if (TTF_Font* face = font.Face(pixelSize)) {
        m.ascent = TTF_FontAscent(face);
        m.height = TTF_FontHeight(face);
        m.lineSkip = TTF_FontLineSkip(face);
    }
    return m;
}

int GlyphCache::Kerning(Font& font, int pixelSize, char32_t previous, char32_t cp) {
    TTF_Font* face = font.Face(pixelSize);
    // A previous code point of 0 means there is no glyph before this one, as at the start of a
    // line.
    if (!face || !previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face, previous, cp);
}

int GlyphCache::pageCount() {
    return int(S().pages.size());
}

void GlyphCache::Reset() {
    CacheState& s = S();
    s.glyphs.clear();
    s.pages.clear();
    s.scratch.clear();
}

}  // namespace engine
