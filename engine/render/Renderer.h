#pragma once
// The base of everything a camera draws in the world: sprites, particles. Draws are ordered by
// sorting layer, then order in layer, then creation. A renderer inside a UI canvas is drawn by the
// canvas instead, in the canvas's order and units.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

template <class T>
class TypeBuilder;
class Material;

/// How a renderer meets sprite masks.
enum class SpriteMaskInteraction : int { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class Renderer : public Component {
public:
    Renderer();

    /// The sorting layer by name (SortingLayers); unknown names draw as "Default".
    std::string sortingLayer = "Default";
    /// Order within the layer; higher draws later (in front).
    int sortingOrder = 0;
    /// The shared material; none draws with the default sprite material. Changing its values
    /// changes every renderer that shares it: per-renderer values go in the property block.
    std::shared_ptr<Material> material;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    const std::string& sortingLayerName() const { return sortingLayer; }
    void setSortingLayerName(std::string name) { sortingLayer = std::move(name); }
    /// The layer's position from the back (cached against the name).
    int sortingLayerIndex() const;

    /// Copies `block` in as this renderer's own values (they override the material's).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    /// Copies this renderer's values out (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    /// This renderer's values, or none.
    const MaterialPropertyBlock* propertyBlock() const { return block_.isEmpty() ? nullptr : &block_; }

    /// The order in which renderers were made (the last tie-breaker of drawing).
    uint64_t creationIndex() const { return creation_; }
    /// The draw order key of this renderer.
    SortKey sortKey() const { return SortKey{sortingLayerIndex(), sortingOrder, creation_}; }

    /// World-space bounds (a point at the position when there is nothing to draw).
    virtual Rect bounds() const;
    /// Adds this renderer's quads to `list` at `key` with mask use `stencil` / `bits`.
    virtual void Emit(DrawList& list, const SortKey& key, StencilUse stencil, uint8_t bits) = 0;

    /// Set by a canvas that drew this renderer in frame `frame` (the cameras then skip it).
    void MarkDrawnByCanvas(uint64_t frame) { canvasFrame_ = frame; }
    bool drawnByCanvas(uint64_t frame) const { return canvasFrame_ == frame; }

    void OnEnable() override;
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Renderer>& t);

protected:
    /// The draw state of this renderer with its texture.
    DrawState StateFor(Texture* texture, StencilUse stencil, uint8_t bits) const;

private:
    MaterialPropertyBlock block_;
    uint64_t creation_ = 0;
    uint64_t canvasFrame_ = 0;
    mutable std::string layerCacheName_;
    mutable int layerCacheIndex_ = 0;
    mutable unsigned layerCacheVersion_ = 0;
};

}  // namespace engine
