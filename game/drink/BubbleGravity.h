#pragma once
// Upward world gravity, so bubbles rise: set once before the first frame.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BubbleGravity : public engine::Component {
  public:
    /// Sets the world's 2D gravity to (0, 10).
    void Start() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<BubbleGravity>& t);
};

}  // namespace game
