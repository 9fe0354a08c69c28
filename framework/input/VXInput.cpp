/*
 * Gates interactive elements through one lock mode held by the singleton, and keeps the drag
 * record and screen ratio as static state. Each lock call replaces the mode outright, so locks do
 * not nest and one Unlock lifts whichever was set. A drag runs from StartDrag to EndDrag, and
 * `dropConfirmed` outlives EndDrag so that the button can still read it afterwards.
 */
#include "framework/input/VXInput.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/input/VXButtonCore.h"

namespace VX {

void VXInput::Lock() {
    Singleton()->lockMode(LockMode::All);
}

void VXInput::Unlock() {
    Singleton()->lockMode(LockMode::None);
}

void VXInput::LockForPopUp() {
    Singleton()->lockMode(LockMode::PopUp);
}

void VXInput::LockForSingle(engine::SceneObject* targetObject) {
    VXInput* input = Singleton();
    input->lockMode(LockMode::Exception);
    input->unlockedObject = targetObject;
}

bool VXInput::IsLocked() {
    return Singleton()->lockMode() != LockMode::None;
}

bool VXInput::IsLockedForPopUp() {
    const LockMode mode = Singleton()->lockMode();
    return mode != LockMode::None && mode != LockMode::PopUp;
}

bool VXInput::IsUnlockedLockedFor(const engine::SceneObject* targetObject, bool isPopUp) {
    const VXInput* input = Singleton();
    const LockMode mode = input->lockMode();
    if (mode == LockMode::None) return true;
    if (mode == LockMode::Exception) {
        const engine::SceneObject* unlocked = input->unlockedObject.get();
        // The null test keeps a null `targetObject` from matching when no unlocked object is left.
        if (unlocked && unlocked == targetObject) return true;
    }
    return mode == LockMode::PopUp && isPopUp;
}

engine::Vector2 VXInput::SetRatioForCanvas(const engine::CanvasScaler* canvasScaler) {
    if (!engine::IsAlive(canvasScaler)) return screenRatio;
    const engine::Vector2 reference = canvasScaler->referenceResolution;
    savedCanvasRatio = reference;
    const auto ratio = [&reference] {
        return engine::Vector2(reference.x / float(engine::Screen::width()),
                               reference.y / float(engine::Screen::height()));
    };
    // A 1920 by 1080 reference on a 960 by 540 screen gives (2, 2), so GetActualTouchPosition
    // turns the point (100, 50) into (200, 100).
    screenRatio = ratio();
    return ratio();
}

engine::Vector2 VXInput::GetActualTouchPosition(engine::Vector2 point,
                                                const engine::CanvasScaler* canvasScaler) {
    return point * SetRatioForCanvas(canvasScaler);
}

bool VXInput::IsPressing() {
    return engine::Input::GetButton("Fire1");
}

engine::Vector2 VXInput::PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return {mouse.x, mouse.y};
}

void VXInput::StartDrag(VXButtonCore* dragTarget) {
    isDragging = true;
    dropConfirmed = false;
    dragObject = dragTarget;
}

void VXInput::EndDrag() {
    isDragging = false;
    dragObject = nullptr;
}

// The lock mode and `unlockedObject` belong to the instance and are not reset here.
void VXInput::ResetStatics() {
    screenRatio = {0.f, 0.f};
    savedCanvasRatio = {0.f, 0.f};
    isDragging = false;
    dragObject = nullptr;
    dropConfirmed = false;
}

}  // namespace VX
