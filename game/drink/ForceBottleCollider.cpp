/*
 * Slows bodies that overlap this trigger by adding a force against their velocity: a body moving
 * at (0, -5) gets (0, 0.5). Colliders without a rigid body are skipped.
 */
#include "game/drink/ForceBottleCollider.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void ForceBottleCollider::Reflect(engine::TypeBuilder<ForceBottleCollider>&) {}

void ForceBottleCollider::OnTriggerStay2D(engine::Collider2D* other) {
    engine::Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
    if (body) body->AddForce(-kDamping * body->velocity());
}

}  // namespace game
