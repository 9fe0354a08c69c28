/*
 * Copies the followed object's world position every update with y lowered by kBelow, so followed y
 * 2 gives 1.35.
 */
#include "game/drink/PhysicCollider.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void PhysicCollider::Reflect(engine::TypeBuilder<PhysicCollider>& t) {
    t.Field("c1", &PhysicCollider::c1).Field("c2", &PhysicCollider::c2);
}

void PhysicCollider::Update() {
    engine::SceneObject* followed = c1.get();
    // With nothing to follow, the last position stays.
    if (!followed) return;
    const engine::Vector3 p = followed->transform()->position();
    transform()->setPosition({p.x, p.y - kBelow, p.z});
}

}  // namespace game
