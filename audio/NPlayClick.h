#pragma once
// Plays the game clip "click" through the music engine whenever the UI button on its own object is
// clicked.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NPlayClick : public engine::Component {
  public:
    /// The clip played.
    static constexpr const char* kClipName = "click";

    /// Plays "click" at the camera, without random pitch, at full volume.
    void PlaySound();

    /// Adds PlaySound as a click listener of the button on this object (if there is one).
    void Start() override;
    /// Stops listening to the button.
    void OnDestroy() override;
    bool wantsFrameHooks() const override { return false; }

    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<NPlayClick>& t);

  private:
    int listener_ = 0;
};

}  // namespace game
