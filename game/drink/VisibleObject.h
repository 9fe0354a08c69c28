#pragma once
// Deactivates carousel objects that lie well off the screen sideways, and brings them back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
class Camera;
}  // namespace engine

namespace game {

class VisibleObject : public engine::Component {
  public:
    /// The objects watched.
    std::vector<engine::Ref<engine::SceneObject>> listCheck;
    /// The camera of the object named "Main Camera" (taken when created).
    engine::Ref<engine::Camera> cam;

    void Awake() override;
    /// Each watched object is active iff its screen x lies strictly within (−0.5, 1.5) screen widths.
    void Update() override;

    static void Reflect(engine::TypeBuilder<VisibleObject>& t);
};

}  // namespace game
