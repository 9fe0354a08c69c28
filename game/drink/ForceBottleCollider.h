#pragma once
// A damping zone: bodies inside it are slowed by a force against their velocity every step.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
class Collider2D;
}  // namespace engine

namespace game {

class ForceBottleCollider : public engine::Component {
  public:
    /// Share of the velocity pushed against, per step.
    static constexpr float kDamping = 0.1f;

    /// Adds −0.1 × velocity as a force to the other collider's body, if it has one.
    void OnTriggerStay2D(engine::Collider2D* other) override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<ForceBottleCollider>& t);
};

}  // namespace game
