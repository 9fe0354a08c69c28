/*
 * Turns a sprite, its tint, flips and draw mode into quads for a draw list, and reports the world
 * rectangle they are sorted or culled by. Drawing and bounds share one local rectangle, laid out
 * around the pivot and then carried through the object's world matrix. Enabling also prefetches
 * the texture.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/Texture.h"

namespace engine {

Rect SpriteRenderer::localRect() const {
    if (!sprite) return Rect{};
    const Vector2 s = drawMode == SpriteDrawMode::Simple ? sprite->worldSize() : size;
    const Vector2 p = sprite->pivot();
    return Rect{-p.x * s.x, -p.y * s.y, s.x, s.y};
}

void SpriteRenderer::OnEnable() {
    Renderer::OnEnable();
    if (sprite && sprite->texture()) sprite->texture()->Prefetch();
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    const Rect r = localRect();
    const Affine2D m = Affine2D::FromMatrix(transform()->localToWorldMatrix());
    // Rotation can make any corner the outermost, so all four are mapped: x -1 to 1, y -0.5 to 0.5
    // turned by 90 degrees becomes 1 wide and 2 high.
    const Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                          m.Apply({r.x, r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Emit(DrawList& list, const SortKey& key, StencilUse stencil, uint8_t bits) {
    if (!sprite || color.a <= 0) return;
    Affine2D m = Affine2D::FromMatrix(transform()->localToWorldMatrix());
    // Flipping mirrors the picture about the pivot.
    if (flipX) {
        // Negating the x column equals negating local x before the map; tx and ty stay, so the
        // pivot does not move.
        m.a = -m.a;
        m.b = -m.b;
    }
    if (flipY) {
        m.c = -m.c;
        m.d = -m.d;
    }
    const Rect r = localRect();
    const uint32_t c = PackColor(color);
    const DrawState state = StateFor(sprite->texture().get(), stencil, bits);
    if (drawMode != SpriteDrawMode::Simple && sprite->hasBorder()) {
        // Borders go from pixels to local units: 16 pixels at 100 per unit become 0.16.
        const Vector4 border = sprite->border() / sprite->pixelsPerUnit();
        const int n = SlicedQuadCount(r, border);
        if (n <= 0) return;
        // The space reserved must match what WriteSliced fills, so both get the same rectangle and
        // border, and the centre stays in.
        Vertex* v = list.AddQuads(state, key, n);
        WriteSliced(v, m, r, *sprite, border, c);
        return;
    }
    Vertex* v = list.AddQuads(state, key, 1);
    WriteQuad(v, m, r, sprite->uv(), c);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size);
}

}  // namespace engine
