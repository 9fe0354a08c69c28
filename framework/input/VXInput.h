#pragma once
// The framework's input switchboard: one lock mode that decides which interactive elements may
// react (everything, nothing, only pop-up elements, or one scene object), screen points in the
// layout's reference units, the primary pointer, and the record of the button being dragged.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/core/VXSingleton.h"

namespace engine {
class CanvasScaler;
}

namespace VX {

class VXButtonCore;

/// Main thread only. The lock acts on the singleton; everything else is static.
class VXInput : public VXSingleton<VXInput> {
  public:
    /// Which elements may react (32-bit).
    enum class LockMode : int32_t {
        None = 0,       ///< nothing locked
        All = 1,        ///< everything locked
        PopUp = 2,      ///< only pop-up elements usable
        Exception = 3,  ///< only the unlocked object usable
    };

    // ---- Instance state ----
    /// The current lock mode (starts at None).
    LockMode lockMode() const { return _lockMode; }
    void lockMode(LockMode mode) { _lockMode = mode; }
    /// The one object still usable under Exception (not owned).
    engine::Ref<engine::SceneObject> unlockedObject;

    // ---- Static state ----
    /// Reference resolution divided by the screen size, per axis, from the last conversion.
    static inline engine::Vector2 screenRatio{0.f, 0.f};
    /// The reference resolution used by the last conversion.
    static inline engine::Vector2 savedCanvasRatio{0.f, 0.f};
    /// A button drag is in progress.
    static inline bool isDragging = false;
    /// The button being dragged (not owned).
    static inline engine::Ref<VXButtonCore> dragObject;
    /// A drop reached a button during the drag; cleared when a drag starts.
    static inline bool dropConfirmed = false;

    // ---- The lock ----
    /// Everything locked.
    static void Lock();
    /// Nothing locked (unlockedObject keeps its value).
    static void Unlock();
    /// Only pop-up elements usable.
    static void LockForPopUp();
    /// Only `targetObject` usable; with none, nothing is usable until the mode changes.
    static void LockForSingle(engine::SceneObject* targetObject);
    /// The lock mode is not None.
    static bool IsLocked();
    /// A pop-up element is locked out: the mode is neither None nor PopUp.
    static bool IsLockedForPopUp();
    /// Whether an element on `targetObject` may react: always when nothing is locked; under
    /// Exception only the unlocked object (a destroyed one counts as none); under PopUp only
    /// pop-up elements; under All nothing.
    static bool IsUnlockedLockedFor(const engine::SceneObject* targetObject, bool isPopUp);

    // ---- Layout units ----
    /// Stores the scaler's reference resolution in savedCanvasRatio and reference ÷ screen size in
    /// screenRatio, and returns the latter. With no scaler, returns screenRatio unchanged.
    static engine::Vector2 SetRatioForCanvas(const engine::CanvasScaler* canvasScaler);
    /// A screen point in the layout's reference units: `point` × SetRatioForCanvas(canvasScaler).
    static engine::Vector2 GetActualTouchPosition(engine::Vector2 point,
                                                  const engine::CanvasScaler* canvasScaler);

    // ---- The pointer ----
    /// Whether "Fire1" (the primary mouse button or a touch) is held.
    static bool IsPressing();
    /// The first touch's screen position while a touch is down; otherwise the mouse's (x, y).
    static engine::Vector2 PointerPosition();

    // ---- The drag record ----
    /// A drag of `dragTarget` begins: isDragging, dropConfirmed cleared, dragObject set.
    static void StartDrag(VXButtonCore* dragTarget);
    /// The drag ended: isDragging cleared, dragObject none; dropConfirmed is left as it is.
    static void EndDrag();

    /// Puts the static state back to its program-start values (the reset hook "VX.input").
    static void ResetStatics();

  private:
    LockMode _lockMode = LockMode::None;
};

}  // namespace VX
