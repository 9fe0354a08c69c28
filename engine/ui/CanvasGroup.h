#pragma once
// Settings for a subtree of the UI: its alpha multiplies what is drawn below it, `interactable`
// switches its selectables off, and `blocksRaycasts` false lets the pointer through to what lies
// underneath (a dragged object lets the drop reach its target). Groups nest, unless one ignores
// its parents.

#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the groups from `object` up say: the alpha product, and whether every one is interactable
    /// and blocks raycasts.
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject* object);

    bool wantsFrameHooks() const override { return false; }
    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine
