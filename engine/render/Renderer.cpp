/*
 * Gives world renderers their shared behaviour: a place in the draw order, a draw state, and
 * registration with the render system while enabled. Creation numbers and the cached layer index
 * feed sortKey, while StateFor gathers what a subclass needs when it emits quads.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
// Starts at 1 and never repeats, so two renderers with equal layer and order still sort the same
// way every frame.
uint64_t NextCreation() {
    static uint64_t n = 0;
    return ++n;
}
}  // namespace

Renderer::Renderer() : creation_(NextCreation()) {}

int Renderer::sortingLayerIndex() const {
    const unsigned version = SortingLayers::version();
    // sortingLayer is a public field that can be written directly, so the name is compared on each
    // call. The version catches changes to the layer table itself.
    if (version != layerCacheVersion_ || layerCacheName_ != sortingLayer) {
        layerCacheName_ = sortingLayer;
        layerCacheIndex_ = SortingLayers::IndexOf(sortingLayer);
        layerCacheVersion_ = version;
    }
    return layerCacheIndex_;
}

Rect Renderer::bounds() const {
    const Vector3 p = transform()->position();
    return Rect{p.x, p.y, 0, 0};
}

DrawState Renderer::StateFor(Texture* texture, StencilUse stencil, uint8_t bits) const {
    DrawState s;
    s.texture = texture;
    s.material = material ? material.get() : Material::Default().get();
    // Points at this renderer's own block, so the state must not outlive the renderer.
    s.block = propertyBlock();
    s.stencil = stencil;
    s.stencilBits = bits;
    return s;
}

void Renderer::OnEnable() { RenderSystem::AddRenderer(this); }
void Renderer::OnDisable() { RenderSystem::RemoveRenderer(this); }

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::material)
        .Field("maskInteraction", &Renderer::maskInteraction);
}

}  // namespace engine
