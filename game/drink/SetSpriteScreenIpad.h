#pragma once
// Rescales its object on wide screens (tablets), before the first frame.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SetSpriteScreenIpad : public engine::Component {
  public:
    float sizeX = 0;
    float sizeY = 0;

    /// With a main-camera aspect of at least 0.65: local scale = (sizeX, sizeY, 0).
    void Start() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<SetSpriteScreenIpad>& t);
};

}  // namespace game
