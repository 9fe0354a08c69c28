// The button core's press, release, hold and actions. Binding (Auto) and dragging live in
// VXButtonCoreBinding.cpp and VXButtonCoreDrag.cpp.

#include "framework/input/VXButtonCore.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/input/VXButtonAnimatorCore.h"
#include "framework/input/VXClickSound.h"
#include "framework/input/VXInput.h"
#include "framework/time/VXTime.h"

namespace VX {

// The delegates and the press state are left out: they exist only at run time, while the class and
// method names are the authored form of the actions.
void VXButtonCore::Reflect(engine::TypeBuilder<VXButtonCore>& t) {
    t.Base<VXInteractable>()
        .Field("executeDelay", &VXButtonCore::executeDelay)
        .Field("isDraggable", &VXButtonCore::isDraggable)
        .Field("cloneOnDrag", &VXButtonCore::cloneOnDrag)
        .Field("playSoundOnClick", &VXButtonCore::playSoundOnClick)
        .Field("editMode", &VXButtonCore::editMode)
        .Field("interactMode", &VXButtonCore::interactMode)
        .Field("clickTarget", &VXButtonCore::clickTarget)
        .Field("holdTarget", &VXButtonCore::holdTarget)
        .Field("dropTarget", &VXButtonCore::dropTarget)
        .Field("actionClassIndex", &VXButtonCore::actionClassIndex)
        .Field("actionMethodIndex", &VXButtonCore::actionMethodIndex)
        .Field("holdClassIndex", &VXButtonCore::holdClassIndex)
        .Field("holdMethodIndex", &VXButtonCore::holdMethodIndex)
        .Field("dropClassIndex", &VXButtonCore::dropClassIndex)
        .Field("dropMethodIndex", &VXButtonCore::dropMethodIndex)
        .Field("actionClassName", &VXButtonCore::actionClassName)
        .Field("actionMethodName", &VXButtonCore::actionMethodName)
        .Field("holdClassName", &VXButtonCore::holdClassName)
        .Field("holdMethodName", &VXButtonCore::holdMethodName)
        .Field("dropClassName", &VXButtonCore::dropClassName)
        .Field("dropMethodName", &VXButtonCore::dropMethodName)
        .Field("actionIntParam", &VXButtonCore::actionIntParam)
        .Field("holdIntParam", &VXButtonCore::holdIntParam)
        .Operation("VXOnDown", &VXButtonCore::VXOnDown)
        .Operation("VXOnClick", &VXButtonCore::VXOnClick)
        .Operation("VXOnHold", &VXButtonCore::VXOnHold)
        .Operation("EngageAction", &VXButtonCore::EngageAction)
        .Operation("DisengageAction", &VXButtonCore::DisengageAction)
        .Operation("ExecuteClickAction", &VXButtonCore::ExecuteClickAction)
        .Operation("ExecuteHoldAction", &VXButtonCore::ExecuteHoldAction)
        .Operation("ExecuteDropAction", &VXButtonCore::ExecuteDropAction)
        .Operation("RunDrag", &VXButtonCore::RunDrag)
        .Operation("BoltDelegates", &VXButtonCore::BoltDelegates)
        .Operation("Terminate", &VXButtonCore::Terminate);
}

// ---- Creation and end ----

void VXButtonCore::Awake() {
    BoltDelegates();
    buttonAnimator = GetComponent<VXButtonAnimatorCore>();
}

void VXButtonCore::OnDestroy() {
    // A button destroyed mid-drag must not leave the drag record claiming a drag.
    if (VXInput::isDragging && VXInput::dragObject.handle() == handle()) VXInput::EndDrag();
    VXInteractable::OnDestroy();
}

// Timers tied to the scene object go first, so that a waiting hold or delayed action does not
// outlast the button. Destroying the scene object takes its other components along.
void VXButtonCore::Terminate() {
    VXTime::RemoveFromObject(sceneObject());
    engine::Object::Destroy(sceneObject());
}

// ---- Properties ----

bool VXButtonCore::HasHoldFunction() const {
    if (holdIntDelegate || holdVoidDelegate) return true;
    // A Manual hold is sent by name, so it has no delegate; without this it could never run.
    return editMode == EditMode::Manual && holdTarget && !holdMethodName.empty();
}

// Reading this can change the object: when no group is found, one is added. The result is
// remembered, and looked up again if the reference becomes empty.
engine::CanvasGroup* VXButtonCore::canvasGroup() {
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<engine::CanvasGroup>();
        if (!_canvasGroup) _canvasGroup = sceneObject()->AddComponent<engine::CanvasGroup>();
    }
    return _canvasGroup.get();
}

// ---- Actions from code ----

void VXButtonCore::SetActionDelegate(VoidDelegate voidDelegate) {
    // One editMode serves click, hold and drop. Giving a Manual button a click delegate therefore
    // also stops its hold from being sent by name.
    editMode = EditMode::Coded;
    actionVoidDelegate = std::move(voidDelegate);
    // The other form is cleared because ExecuteClickAction runs both when both are set; this way
    // the latest call replaces the earlier action.
    actionIntDelegate = nullptr;
}

void VXButtonCore::SetActionDelegate(IntDelegate intDelegate, int32_t intParam) {
    editMode = EditMode::Coded;
    actionIntDelegate = std::move(intDelegate);
    actionIntParam = intParam;
    actionVoidDelegate = nullptr;
}

void VXButtonCore::SetHoldDelegate(VoidDelegate voidDelegate) {
    editMode = EditMode::Coded;
    holdVoidDelegate = std::move(voidDelegate);
    // Cleared for the same reason as in the click setters: ExecuteHoldAction would run both forms.
    holdIntDelegate = nullptr;
}

void VXButtonCore::SetHoldDelegate(IntDelegate intDelegate, int32_t intParam) {
    editMode = EditMode::Coded;
    holdIntDelegate = std::move(intDelegate);
    holdIntParam = intParam;
    holdVoidDelegate = nullptr;
}

void VXButtonCore::SetDropDelegate(SceneObjectDelegate delegate) {
    editMode = EditMode::Coded;
    dropDelegate = std::move(delegate);
}

void VXButtonCore::SetDragEndDelegate(VoidDelegate delegate) {
    // Leaves editMode alone, unlike the click, hold and drop setters, so a Manual button keeps
    // sending its actions by name.
    dragEndDelegate = std::move(delegate);
}

void VXButtonCore::SetDragEndNoDropDelegate(VoidDelegate dragEndNoDrop) {
    dragEndNoDropDelegate = std::move(dragEndNoDrop);
}

void VXButtonCore::SetDisengageDelegate(VoidDelegate voidDelegate) {
    disengageDelegate = std::move(voidDelegate);
}

// ---- Press, release, hold ----

void VXButtonCore::VXOnDown() {
    if (!IsInteractable()) return;
    if (playSoundOnClick) VXClickSound::Play(VXClickSound::kClickEffect, false);
    if (interactMode == InteractMode::OnDown) {
        if (VXButtonAnimatorCore* animator = buttonAnimator.get()) {
            // The flash colour must be in place before the release starts, as the release fades
            // from currentColor.
            animator->currentColor = animator->activeColor;
            animator->ToReleased();
        }
        Execute(VX_BIND(this, VXButtonCore::ExecuteClickAction));
    }
    // Needed even after an OnDown action, since the hold and the disengage delegate depend on
    // isEngaged. EngageAction does not ask IsInteractable, so a lock just set by a delayed Execute
    // does not stop it.
    EngageAction();
}

void VXButtonCore::EngageAction() {
    // A second press without a release between them must not add another hold timer.
    if (isEngaged) return;
    if (HasHoldFunction()) AddTimer(VX_BIND(this, VXButtonCore::VXOnHold), holdDelay, 1);
    isEngaged = true;
    // In OnDown mode VXOnDown has already started the release animation, and ToPressed would cut
    // the flash short.
    if (interactMode != InteractMode::OnDown) {
        if (VXButtonAnimatorCore* animator = buttonAnimator.get()) animator->ToPressed();
    }
}

void VXButtonCore::VXOnClick() {
    // Keeps one press from acting twice: once a hold has run or the pointer has left, the press is
    // disengaged and the later release ends here.
    if (!isEngaged) return;
    // A release always ends the press: a button locked meanwhile (a pending delayed action, a
    // lock that came up while held) would otherwise stay engaged and run its hold action after
    // the finger has lifted.
    if (!IsInteractable()) {
        DisengageAction();
        return;
    }
    if (interactMode == InteractMode::OnClick) {
        if (VXButtonAnimatorCore* animator = buttonAnimator.get()) {
            animator->currentColor = animator->activeColor;
            animator->ToReleased();
        }
        // Runs before DisengageAction, so an undelayed click action comes before the disengage
        // delegate. With executeDelay the order is reversed, because the action waits for its
        // timer.
        Execute(VX_BIND(this, VXButtonCore::ExecuteClickAction));
    }
    DisengageAction();
}

void VXButtonCore::DisengageAction() {
    if (!isEngaged) return;
    // Cleared before the delegate is called, so a DisengageAction from inside it returns at once
    // instead of calling it again.
    isEngaged = false;
    if (disengageDelegate) {
        const VoidDelegate onDisengage = disengageDelegate;  // it may set another
        onDisengage();
    }
    // Forgotten as well as removed, so repeated presses do not pile up remembered timers.
    if (HasHoldFunction()) RemoveTimerOrFlash(VX_BIND(this, VXButtonCore::VXOnHold));
    // Does nothing after a click, where the animator is already releasing; it matters for a
    // cancelled press and for a hold.
    if (VXButtonAnimatorCore* animator = buttonAnimator.get()) animator->ToReleased();
}

void VXButtonCore::VXOnHold() {
    // A button locked when the timer fires skips its hold action but stays engaged; the release or
    // exit ends the press.
    if (!IsInteractable()) return;
    RemoveTimerOrFlash(VX_BIND(this, VXButtonCore::VXOnHold));
    ExecuteHoldAction();
    // Ending the press here means that lifting the finger after a hold does not also click.
    DisengageAction();
}

// ---- Actions ----

void VXButtonCore::Execute(VoidDelegate method) {
    if (!executeDelay) {
        method();
        return;
    }
    // Blocks further presses until the delayed action has run. ExecuteClickAction lifts the lock,
    // so another method passed to Execute would have to lift it too.
    isInteralLocked = true;
    AddTimer(std::move(method), delay, 1);
}

void VXButtonCore::ExecuteClickAction() {
    if (editMode == EditMode::Manual) {
        // The operation is sent by name alone; actionIntParam goes only to an int delegate. Every
        // mode other than Manual takes the delegate branch.
        if (clickTarget && !actionMethodName.empty()) SendOperation(clickTarget.get(), actionMethodName);
    } else {
        // Copies: an action may set the button's actions anew.
        const VoidDelegate action = actionVoidDelegate;
        if (action) action();
        const IntDelegate intAction = actionIntDelegate;
        if (intAction) intAction(actionIntParam);
    }
    // Lifted after the action, so the button is still locked while a delayed action runs. Without
    // a delay this changes nothing unless a lock was already set.
    isInteralLocked = false;
}

// Leaves isInteralLocked alone, because a hold is called directly and not through Execute.
void VXButtonCore::ExecuteHoldAction() {
    if (editMode == EditMode::Manual) {
        if (holdTarget && !holdMethodName.empty()) SendOperation(holdTarget.get(), holdMethodName);
        return;
    }
    const VoidDelegate action = holdVoidDelegate;
    if (action) action();
    const IntDelegate intAction = holdIntDelegate;
    if (intAction) intAction(holdIntParam);
}

// Hands over the scene object of the button in VXInput's drag record, not this button's own, or
// null when the record is empty. Only the delegate is used, whatever the editMode. It is copied
// first, as it may set another.
void VXButtonCore::ExecuteDropAction() {
    const SceneObjectDelegate onDrop = dropDelegate;
    if (!onDrop) return;
    VXButtonCore* dragged = VXInput::dragObject.get();
    onDrop(dragged ? dragged->sceneObject() : nullptr);
}

// ---- Platform events ----

void VXButtonCore::OnPointerDown(engine::PointerEventData&) {
    VXOnDown();
    // Marked even when VXOnDown refused the press; that does no harm, since an exit or release
    // does nothing while the button is not engaged.
    pressTimeMark = engine::Time::time();
}

void VXButtonCore::OnPointerUp(engine::PointerEventData&) {
    VXOnClick();
}

void VXButtonCore::OnPointerExit(engine::PointerEventData&) {
    // A quick press that slides off still counts as a click, a longer one is cancelled. If
    // minHoldTime were 0.2, leaving after 0.1 would click and leaving after 0.3 would only
    // disengage.
    if (engine::Time::time() - pressTimeMark < minHoldTime)
        VXOnClick();
    else
        DisengageAction();
}

void VXButtonCore::OnMouseDown() {
    VXOnDown();
}

void VXButtonCore::OnMouseUp() {
    VXOnClick();
}

// Cancels whatever the time held: OnMouseDown sets no pressTimeMark, so there is nothing to
// measure a quick press against.
void VXButtonCore::OnMouseExit() {
    DisengageAction();
}

}  // namespace VX
