#pragma once
// A user-interface element that asks before it reacts: locked by its owner, locked while a
// delayed action of its own is pending, or locked out by the framework's input lock.

#include "framework/input/VXUIObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {

/// Main thread only.
class VXInteractable : public VXUIObject {
  public:
    static void Reflect(engine::TypeBuilder<VXInteractable>& t);

    // ---- Fields, in order ----
    /// The element belongs to a pop-up and stays usable under the PopUp lock.
    bool isPopUp = false;
    /// Locked by its owner.
    bool isLocked = false;
    /// Locked while a delayed click action is pending (run-time state, not stored).
    bool isInteralLocked = false;

    /// False when locked by itself or by a pending action; otherwise what the input lock says of
    /// this scene object.
    bool IsInteractable() const;
    /// From now on only this element is usable (VXInput::LockForSingle on its scene object).
    void SetExclusiveLock();
};

}  // namespace VX
