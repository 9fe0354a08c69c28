#pragma once
// A collider that follows another object, a little below it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PhysicCollider : public engine::Component {
  public:
    /// How far below the followed object this one stays.
    static constexpr float kBelow = 0.65f;

    /// The object followed.
    engine::Ref<engine::SceneObject> c1;
    /// Authored; has no effect.
    engine::Ref<engine::SceneObject> c2;

    /// World position = c1's, 0.65 lower.
    void Update() override;

    static void Reflect(engine::TypeBuilder<PhysicCollider>& t);
};

}  // namespace game
