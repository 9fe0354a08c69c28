#pragma once
// Plays a game clip by name through the music engine; PlaySound is bound to a button in the scene.

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NPlaySound : public engine::Component {
  public:
    /// The game clip played.
    std::string soundName;

    /// Plays soundName at the camera, without random pitch, at full volume.
    void PlaySound();

    bool wantsFrameHooks() const override { return false; }
    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<NPlaySound>& t);
};

}  // namespace game
