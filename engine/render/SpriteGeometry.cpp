/*
 * Writes the vertices of plain and 9-sliced quads into a buffer the caller provides. Slices turns
 * a rectangle and its borders into four lines per axis, which bound a 3 by 3 grid of cells.
 * SlicedQuadCount and WriteSliced apply the same test for empty cells to that grid, so the count
 * times four vertices is room enough for the write.
 */
#include "engine/render/SpriteGeometry.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Borders that do not fit are shrunk together, keeping their ratio. Width 30 with left 20 and
// right 40 gives k = 0.5, so the lines fall at 0, 10, 10 and 30 and the middle column is empty. A
// negative size counts as 0.
void Slices(const Rect& rect, Vector4 border, float xs[4], float ys[4]) {
    float l = border.x, b = border.y, r = border.z, t = border.w;
    const float w = std::max(rect.width, 0.f), h = std::max(rect.height, 0.f);
    if (l + r > w && l + r > 0) {
        const float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > h && b + t > 0) {
        const float k = h / (b + t);
        b *= k;
        t *= k;
    }
    xs[0] = rect.x;
    xs[1] = rect.x + l;
    xs[2] = rect.x + w - r;
    xs[3] = rect.x + w;
    ys[0] = rect.y;
    ys[1] = rect.y + b;
    ys[2] = rect.y + h - t;
    ys[3] = rect.y + h;
}

}  // namespace

// Corners go bottom left, bottom right, top right, top left in local space; `uv` is (u0, v0, u1,
// v1) as Sprite::uv gives it.
void WriteQuad(Vertex* out, const Affine2D& m, const Rect& r, const Vector4& uv, uint32_t color) {
    const Vector2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.width, r.y});
    const Vector2 p2 = m.Apply({r.x + r.width, r.y + r.height}), p3 = m.Apply({r.x, r.y + r.height});
    out[0] = {p0.x, p0.y, uv.x, uv.y, color};
    out[1] = {p1.x, p1.y, uv.z, uv.y, color};
    out[2] = {p2.x, p2.y, uv.z, uv.w, color};
    out[3] = {p3.x, p3.y, uv.x, uv.w, color};
}

int SlicedQuadCount(const Rect& rect, const Vector4& borderLocal) {
    float xs[4], ys[4];
    Slices(rect, borderLocal, xs, ys);
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) ++n;
    return n;
}

// `borderLocal` places the slice lines in the rectangle's units, while the sprite's own border, in
// texture pixels, places them in the picture. A 64 pixel wide sprite with 16 pixel borders is cut
// at 0, 0.25, 0.75 and 1. Shrunk borders keep these fractions, so corners are squeezed, not
// cropped. Returns the quads written.
int WriteSliced(Vertex* out, const Affine2D& m, const Rect& rect, const Sprite& sprite, const Vector4& borderLocal,
                uint32_t color, bool fillCenter) {
    float xs[4], ys[4];
    Slices(rect, borderLocal, xs, ys);
    const Rect sr = sprite.rect();
    const Vector4 bp = sprite.border();
    // Texture fractions of the slice lines.
    const float fx[4] = {0.f, sr.width > 0 ? bp.x / sr.width : 0.f, sr.width > 0 ? 1.f - bp.z / sr.width : 1.f, 1.f};
    const float fy[4] = {0.f, sr.height > 0 ? bp.y / sr.height : 0.f, sr.height > 0 ? 1.f - bp.w / sr.height : 1.f, 1.f};
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (!(xs[i + 1] > xs[i] && ys[j + 1] > ys[j])) continue;
            if (!fillCenter && i == 1 && j == 1) continue;
            const Vector2 uv0 = sprite.UvAt({fx[i], fy[j]}), uv1 = sprite.UvAt({fx[i + 1], fy[j + 1]});
            // `n` counts written quads, not cells, so skipped cells leave no gap in the buffer.
            WriteQuad(out + n * 4, m, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {uv0.x, uv0.y, uv1.x, uv1.y},
                      color);
            ++n;
        }
    }
    return n;
}

}  // namespace engine
