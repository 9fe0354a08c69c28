#pragma once
// Puts its object upright (no world rotation) when created.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Gyro : public engine::Component {
  public:
    /// World rotation = none.
    void Awake() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<Gyro>& t);
};

}  // namespace game
