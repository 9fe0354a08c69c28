/*
 * Draws a sprite, or a plain coloured rectangle, and decides whether a point hits its visible
 * pixels. Emit takes one of two paths: a bordered sprite of a sliced or tiled type becomes several
 * quads, and the rest becomes one quad, fitted by DrawnRect and cropped by the fill.
 * IsRaycastLocationValid repeats that geometry backwards, from screen point to a fraction of the
 * sprite, so a change to how Emit places the picture needs the same change there.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A sprite without a border is not sliced even when the type says so; it is then drawn and hit as
// one stretched quad.
bool Sliced(const Image& i) {
    return (i.type == Image::Type::Sliced || i.type == Image::Type::Tiled) && i.sprite &&
           i.sprite->hasBorder();
}

// The border in canvas units: reference pixels of the sprite.
Vector4 BorderInUnits(const Image& i) {
    const Sprite& s = *i.sprite;
    // At 200 pixels per unit and a multiplier of 1 the factor is 0.5, so a 20 pixel border becomes
    // 10 units. The lower bound on the multiplier prevents a division by zero.
    const float k = (100.f / s.pixelsPerUnit()) / std::max(i.pixelsPerUnitMultiplier, 1e-4f);
    return s.border() * k;
}

}  // namespace

void Image::OnEnable() {
    Graphic::OnEnable();
    if (sprite && sprite->texture()) sprite->texture()->Prefetch();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const Vector2 s = sprite->referenceSize();
    // With both anchors at one point the rectangle takes no size from its parent, so the size
    // delta alone sets it.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(s);
}

Rect Image::DrawnRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return Rect{};
    Rect r = rt->rect();
    if (preserveAspect && sprite && (type == Type::Simple || type == Type::Filled) && r.width > 0 &&
        r.height > 0) {
        const Vector2 s = sprite->rect().size();
        if (s.x > 0 && s.y > 0) {
            const float spriteAspect = s.x / s.y, rectAspect = r.width / r.height;
            const Vector2 pivot = rt->pivot();
            // The side that has room to spare shrinks, and the pivot decides where the spare room
            // goes. A square sprite in a 200 by 100 rectangle gets width 100, and with pivot 0.5
            // it moves 50 to the right.
            if (spriteAspect > rectAspect) {
                const float h = r.width / spriteAspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            } else {
                const float w = r.height * spriteAspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            }
        }
    }
    return r;
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint) const {
    if (!Graphic::IsRaycastLocationValid(screenPoint)) return false;
    // Without a threshold or a sprite the whole rectangle hits, including parts that the aspect
    // fit or the fill leaves undrawn.
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    Vector2 local;
    if (!LocalPoint(screenPoint, local)) return false;
    const Rect r = DrawnRect();
    if (r.width <= 0 || r.height <= 0) return false;
    Vector2 f{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    // The point is in the rectangle but beside the fitted picture.
    if (f.x < 0 || f.y < 0 || f.x > 1 || f.y > 1) return false;
    if (Sliced(*this)) {
        // Map through the slices: corners keep their size, the middle stretches.
        const Vector4 b = BorderInUnits(*this);
        const Rect sr = sprite->rect();
        const Vector4 bp = sprite->border();
        // Maps a position along one side to a fraction of the sprite: b0 and b1 are the drawn
        // borders, t0 and t1 their shares of the sprite. With size 100, borders of 10 and shares
        // of 0.25, position 5 gives 0.125, 50 gives 0.5 and 95 gives 0.875. The zero checks cover
        // a missing border or a middle with no room.
        auto axis = [](float p, float size, float b0, float b1, float t0, float t1) {
            if (p < b0) return b0 > 0 ? p / b0 * t0 : 0.f;
            if (p > size - b1) return b1 > 0 ? 1.f - (size - p) / b1 * t1 : 1.f;
            const float mid = size - b0 - b1;
            return mid > 0 ? t0 + (p - b0) / mid * (1.f - t0 - t1) : t0;
        };
        f.x = axis(local.x - r.x, r.width, b.x, b.z, sr.width > 0 ? bp.x / sr.width : 0,
                   sr.width > 0 ? bp.z / sr.width : 0);
        f.y = axis(local.y - r.y, r.height, b.y, b.w, sr.height > 0 ? bp.y / sr.height : 0,
                   sr.height > 0 ? bp.w / sr.height : 0);
    } else if (type == Type::Filled && fillAmount < 1.f) {
        // Points in the cropped part miss. With a fill of 0.3, origin 0 keeps fractions up to 0.3
        // and the other origin keeps those from 0.7. The fraction needs no rescaling, because
        // cropping leaves the remaining picture in place.
        if (fillMethod == FillMethod::Horizontal &&
            (fillOrigin == 0 ? f.x > fillAmount : f.x < 1.f - fillAmount))
            return false;
        if (fillMethod == FillMethod::Vertical &&
            (fillOrigin == 0 ? f.y > fillAmount : f.y < 1.f - fillAmount))
            return false;
    }
    return sprite->AlphaAt(f) >= alphaHitTestMinimumThreshold;
}

void Image::Emit(DrawList& list, const SortKey& key, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const uint32_t c = VertexColor(alpha);
    // The top byte is the alpha; a fully transparent image adds no quads, though it can still be
    // hit.
    if ((c >> 24) == 0) return;
    const Affine2D m = Affine2D::FromMatrix(transform()->localToWorldMatrix());
    // The white texture lets a spriteless image show its colour unchanged.
    Texture* tex = sprite ? sprite->texture().get() : Texture::White().get();
    const DrawState state = StateFor(tex);
    if (Sliced(*this)) {
        const Rect r = rt->rect();
        const Vector4 b = BorderInUnits(*this);
        int n = SlicedQuadCount(r, b);
        if (n <= 0) return;
        // Space is taken for all n quads up front, so each of them must be filled even if
        // WriteSliced writes fewer.
        Vertex* v = list.AddQuads(state, key, n);
        const int written = WriteSliced(v, m, r, *sprite, b, c, fillCenter);
        // Without the middle one quad is left over: make it empty.
        for (int i = written; i < n; ++i)
            for (int k = 0; k < 4; ++k) v[i * 4 + k] = v[0];
        return;
    }
    Rect r = DrawnRect();
    Vector4 uv = sprite ? sprite->uv() : Vector4(0, 0, 1, 1);
    if (type == Type::Filled && fillAmount < 1.f &&
        (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
        // Clamping turns a negative fill into 0, which draws nothing.
        const float a = std::clamp(fillAmount, 0.f, 1.f);
        if (a <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * a, du = (uv.z - uv.x) * a;
            if (fillOrigin == 0) {
                r.width = w;
                uv.z = uv.x + du;
            } else {
                // The rectangle and its texture range are cut by the same share, so the picture is
                // cropped and not squeezed. At width 200 and a fill of 0.25, x moves by 150, the
                // width becomes 50, and a 0 to 1 range starts at 0.75.
                r.x += r.width - w;
                r.width = w;
                uv.x = uv.z - du;
            }
        } else {
            const float h = r.height * a, dv = (uv.w - uv.y) * a;
            if (fillOrigin == 0) {
                r.height = h;
                uv.w = uv.y + dv;
            } else {
                r.y += r.height - h;
                r.height = h;
                uv.y = uv.w - dv;
            }
        }
    }
    Vertex* v = list.AddQuads(state, key, 1);
    WriteQuad(v, m, r, uv, c);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Operation("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
