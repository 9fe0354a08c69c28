/*
 * Tints a drink from trigger callbacks. Staying in the zone only ever switches the tint on, and
 * leaving it switches the tint off.
 */
#include "game/table/RemoveBtnCollider.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/table/BeverageDrag.h"
#include "game/table/TableDistance.h"

namespace game {

void RemoveBtnCollider::Reflect(engine::TypeBuilder<RemoveBtnCollider>&) {}

void RemoveBtnCollider::OnTriggerStay2D(engine::Collider2D* other) {
    engine::SceneObject* o = other ? other->sceneObject() : nullptr;
    if (!o) return;
    // The collider may sit on a child of the drink, so the search goes upwards; the distance is
    // measured from the collider's own object.
    BeverageDrag* drink = o->GetComponentInParent<BeverageDrag>();
    if (drink && TableDistance(*o, *sceneObject()) < kRemoveDistance) drink->SetShowRemove(true);
}

void RemoveBtnCollider::OnTriggerExit2D(engine::Collider2D* other) {
    engine::SceneObject* o = other ? other->sceneObject() : nullptr;
    if (BeverageDrag* drink = o ? o->GetComponentInParent<BeverageDrag>() : nullptr) drink->SetShowRemove(false);
}

}  // namespace game
