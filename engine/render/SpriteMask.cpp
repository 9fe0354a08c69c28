/*
 * Tests whether a sort position lies in a mask's range, and draws the mask as one white
 * stencil-writing quad placed by the object's world matrix. Enabling and disabling add the mask to
 * the render system and take it out again.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

bool SpriteMask::Affects(const SortKey& key) const {
    if (!isCustomRangeActive) return true;
    const int backLayer = SortingLayers::IndexOf(backSortingLayer), frontLayer = SortingLayers::IndexOf(frontSortingLayer);
    // Layers are compared first and orders only break ties, so the range leaves out its back end
    // and includes its front. With both ends on one layer, back order 0 and front order 5, orders
    // 1 to 5 pass and 0 does not; equal ends let nothing through.
    const auto after = [&](int layer, int order) { return key.layer > layer || (key.layer == layer && key.order > order); };
    const auto atMost = [&](int layer, int order) { return key.layer < layer || (key.layer == layer && key.order <= order); };
    return after(backLayer, backSortingOrder) && atMost(frontLayer, frontSortingOrder);
}

void SpriteMask::Emit(DrawList& list, uint8_t bits) {
    if (!sprite) return;
    DrawState s;
    s.texture = sprite->texture().get();
    s.stencil = StencilUse::Write;
    s.stencilBits = bits;
    s.alphaCutoff = alphaCutoff;
    const Vector2 size = sprite->worldSize(), p = sprite->pivot();
    Vertex* v = list.AddQuads(s, SortKey{}, 1);
    // The pivot is a fraction of the size: a 2 x 1 sprite with pivot (0.5, 0.5) spans -1 to 1 and
    // -0.5 to 0.5.
    WriteQuad(v, Affine2D::FromMatrix(transform()->localToWorldMatrix()), Rect{-p.x * size.x, -p.y * size.y, size.x, size.y},
              sprite->uv(), 0xFFFFFFFFu);
}

void SpriteMask::OnEnable() { RenderSystem::AddMask(this); }
void SpriteMask::OnDisable() { RenderSystem::RemoveMask(this); }

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) {
    t.Field("sprite", &SpriteMask::sprite)
        .Field("alphaCutoff", &SpriteMask::alphaCutoff)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingLayer", &SpriteMask::frontSortingLayer)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Field("backSortingLayer", &SpriteMask::backSortingLayer)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder);
}

}  // namespace engine
