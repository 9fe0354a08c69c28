#pragma once
// The start-up component of the first scene: initialises the framework core once per process.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {

/// A second VXAppStart in a later scene finds the core initialised and does nothing.
class VXAppStart : public engine::Component {
  public:
    /// Stored fields and public operations, for the type registry.
    static void Reflect(engine::TypeBuilder<VXAppStart>& t);

    /// Authored; has no effect.
    bool debugMode = false;
    /// Authored; has no effect.
    engine::Ref<engine::SceneObject> uiParticleParent;

    /// Before the first frame: initialises VXSingleton<VXCore> unless it has been.
    void Start() override;

    /// Kept for scene bindings; does nothing.
    void IniScreenShot();
    /// Kept for scene bindings; does nothing.
    void SetParticleParent();
    /// Kept for scene bindings; does nothing.
    void InitializePool();
};

}  // namespace VX
