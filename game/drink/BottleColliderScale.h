#pragma once
// Picks one of three glass colliders by the screen's shape, before the first frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BottleColliderScale : public engine::Component {
  public:
    /// Narrow screens (aspect 0.5 and below).
    engine::Ref<engine::SceneObject> collider1;
    /// Aspect above 0.5 up to 0.6.
    engine::Ref<engine::SceneObject> collider2;
    /// Aspect above 0.6.
    engine::Ref<engine::SceneObject> collider3;

    /// Activates the collider that fits the main camera's aspect (width / height).
    void Start() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<BottleColliderScale>& t);
};

}  // namespace game
