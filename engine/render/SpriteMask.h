#pragma once
// Cuts what renderers with a mask interaction show: its sprite's opaque part (alpha above the
// cut-off) is written to the stencil before the camera draws. Without a custom range it affects
// every renderer; with one, only those sorted after `back` and up to `front`.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

template <class T>
class TypeBuilder;

class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    /// Pixels with alpha at or below this are not part of the mask.
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayer = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayer = "Default";
    int backSortingOrder = 0;

    /// Whether a renderer at `key` (layer index and order) falls in this mask's range.
    bool Affects(const SortKey& key) const;
    /// Adds the mask's quad, writing `bits`.
    void Emit(DrawList& list, uint8_t bits);

    void OnEnable() override;
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<SpriteMask>& t);
};

}  // namespace engine
