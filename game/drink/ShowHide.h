#pragma once
// Showing and hiding authored scene objects that may be missing: a missing one is a quiet no-op.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Activates or deactivates `object` when it is set and alive.
inline void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace game
