/*
 * Decides whether a UI element may react, testing the element's own two flags before the shared
 * input lock, and lets the element claim that lock for its scene object.
 */
#include "framework/input/VXInteractable.h"

#include "engine/reflect/TypeBuilder.h"
#include "framework/input/VXInput.h"

namespace VX {

void VXInteractable::Reflect(engine::TypeBuilder<VXInteractable>& t) {
    t.Base<VXUIObject>()
        .Field("isPopUp", &VXInteractable::isPopUp)
        .Field("isLocked", &VXInteractable::isLocked)
        .Operation("SetExclusiveLock", &VXInteractable::SetExclusiveLock);
}

bool VXInteractable::IsInteractable() const {
    if (isInteralLocked || isLocked) return false;
    return VXInput::IsUnlockedLockedFor(sceneObject(), isPopUp);
}

void VXInteractable::SetExclusiveLock() {
    VXInput::LockForSingle(sceneObject());
}

}  // namespace VX
