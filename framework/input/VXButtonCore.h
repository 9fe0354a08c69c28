#pragma once
// Turns a user-interface element into a framework button: it reacts to a press, a release, the
// pointer leaving, a long press (hold) and drag and drop; asks the input lock before it reacts;
// plays the click sound; drives the button animator on its own object; and runs its actions.
// Actions are bound per button by its edit mode: Auto picks a component class and an operation on
// a target object by authored index and name when the button is created; Manual sends an operation
// name to a target object at the moment of the click; Coded takes callable values set from code.
//
// Hooks: Awake binds the Auto actions and finds the animator (it does not select the UI time
// space: a button's timers run on its own setting, Game unless authored otherwise). The pointer
// and mouse hooks run the press, release and drag steps. OnDestroy ends this button's timers and,
// when it is the button being dragged, the drag record.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "framework/core/Delegate.h"
#include "framework/input/VXInteractable.h"

namespace engine {
class CanvasGroup;
struct OperationInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace VX {

class VXButtonAnimatorCore;

/// Main thread only.
class VXButtonCore : public VXInteractable,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerExitHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDropHandler {
  public:
    /// When the click action runs (32-bit).
    enum class InteractMode : int32_t {
        OnClick = 0,  ///< on release
        OnDown = 1,   ///< on press
    };
    /// How actions are bound (32-bit).
    enum class EditMode : int32_t { Auto = 0, Manual = 1, Coded = 2 };

    /// Wait of a delayed click action, seconds.
    static constexpr float delay = 0.2f;
    /// A pointer that leaves within this many seconds of its press counts as a release.
    static constexpr float minHoldTime = 0.2f;
    /// Wait of the hold timer, seconds.
    static constexpr float holdDelay = 0.25f;
    /// Share of the remaining distance a dragged button glides each frame.
    static constexpr float dragGlideFactor = 0.35f;

    static void Reflect(engine::TypeBuilder<VXButtonCore>& t);

    // ---- Authored fields ----
    /// Run the click action 0.2 s after the click instead of at once.
    bool executeDelay = false;
    /// The button can be dragged.
    bool isDraggable = false;
    /// A drag leaves a copy of the button in its place.
    bool cloneOnDrag = false;
    /// Play the click sound on every press.
    bool playSoundOnClick = true;
    /// How the actions are bound (Auto binds at creation).
    EditMode editMode = EditMode::Auto;
    /// When the click action runs.
    InteractMode interactMode = InteractMode::OnClick;

    // ---- Found at creation, or set from code ----
    /// The animator on the same scene object.
    engine::Ref<VXButtonAnimatorCore> buttonAnimator;
    /// Click action without argument.
    VoidDelegate actionVoidDelegate;
    /// Hold action without argument.
    VoidDelegate holdVoidDelegate;
    /// Click action with actionIntParam.
    IntDelegate actionIntDelegate;
    /// Hold action with holdIntParam.
    IntDelegate holdIntDelegate;
    /// Runs with the dragged button's scene object when it is dropped on this one.
    SceneObjectDelegate dropDelegate;
    /// Runs when a drag of this button ends.
    VoidDelegate dragEndDelegate;
    /// Runs when a drag of this button ends without a drop.
    VoidDelegate dragEndNoDropDelegate;
    /// Runs when the button disengages.
    VoidDelegate disengageDelegate;

    // ---- Authored binding ----
    /// Targets of Auto and Manual binding.
    engine::Ref<engine::SceneObject> clickTarget, holdTarget, dropTarget;
    /// Authored positions of the component class and of the operation.
    int32_t actionClassIndex = 0, actionMethodIndex = 0;
    /// The same for the hold action.
    int32_t holdClassIndex = 0, holdMethodIndex = 0;
    /// The same for the drop action.
    int32_t dropClassIndex = 0, dropMethodIndex = 0;
    /// Authored names of the component class and of the operation.
    std::string actionClassName, actionMethodName;
    /// The same for the hold action (also the Manual hold).
    std::string holdClassName, holdMethodName;
    /// The same for the drop action.
    std::string dropClassName, dropMethodName;
    /// Arguments of the integer actions.
    int32_t actionIntParam = 0, holdIntParam = 0;

    // ---- Run-time state (not stored) ----
    /// Pressed and not yet released or cancelled.
    bool isEngaged = false;
    /// The frame clock (scaled seconds since start) at the last pointer press.
    float pressTimeMark = 0.f;
    /// Where a drag glides to; where the drag began.
    engine::Vector2 targetDragPosition{0.f, 0.f}, preDragPosition{0.f, 0.f};
    /// The drag has ended; the glide stops on arrival.
    bool endRunDrag = false;
    /// What the last class-and-operation lookup found.
    std::vector<std::string> classNames, methodNames;
    /// The operations found by the last lookup (owned by the type registry).
    std::vector<const engine::OperationInfo*> methodInfoList;
    /// The component chosen by the last lookup.
    engine::Ref<engine::Component> methodTarget;

    // ---- Properties ----
    /// isEngaged.
    bool IsEngaged() const { return isEngaged; }
    void IsEngaged(bool value) { isEngaged = value; }
    /// A hold action is bound: holdIntDelegate or holdVoidDelegate is set, or (Manual) a hold
    /// target and operation name are authored.
    bool HasHoldFunction() const;
    /// The scene object's canvas group (the component that decides whether the element catches
    /// pointer hits); looked up when absent, and added when the object has none.
    engine::CanvasGroup* canvasGroup();

    // ---- Actions from code (all but the last three switch to Coded) ----
    /// The click action without argument (the integer one is cleared).
    void SetActionDelegate(VoidDelegate voidDelegate);
    /// The click action with an integer argument (the one without is cleared).
    void SetActionDelegate(IntDelegate intDelegate, int32_t intParam = 0);
    /// The hold action without argument (the integer one is cleared).
    void SetHoldDelegate(VoidDelegate voidDelegate);
    /// The hold action with an integer argument (the one without is cleared).
    void SetHoldDelegate(IntDelegate intDelegate, int32_t intParam = 0);
    /// What runs when a dragged button is dropped on this one.
    void SetDropDelegate(SceneObjectDelegate dropDelegate);
    /// What runs when a drag of this button ends (mode unchanged).
    void SetDragEndDelegate(VoidDelegate dragEndDelegate);
    /// What runs when a drag ends without a drop (mode unchanged).
    void SetDragEndNoDropDelegate(VoidDelegate dragEndNoDrop);
    /// What runs when the button disengages (mode unchanged).
    void SetDisengageDelegate(VoidDelegate voidDelegate);

    // ---- Behaviour ----
    /// A press: when interactable, the click sound, the click action in OnDown mode, then engage.
    void VXOnDown();
    /// A release: when engaged, the click action in OnClick mode, then disengage. A release that
    /// finds the button no longer interactable only disengages.
    void VXOnClick();
    /// 0.25 s after an engage that was not disengaged: the hold action, then disengage.
    void VXOnHold();
    /// Engaged, with the hold timer running when there is a hold action.
    void EngageAction();
    /// Not engaged; the disengage callback, the hold timer ended, the animator released.
    void DisengageAction();
    /// Runs `method` at once, or 0.2 s later on the button's time space with the button locked
    /// meanwhile (executeDelay).
    void Execute(VoidDelegate method);
    /// The click action of the edit mode; then the delayed-action lock is lifted.
    void ExecuteClickAction();
    /// The hold action of the edit mode.
    void ExecuteHoldAction();
    /// The drop callback with the dragged button's scene object.
    void ExecuteDropAction();
    /// One frame of the drag glide.
    void RunDrag();
    /// Auto mode: binds the drop, click and hold actions, in this order, through the type registry.
    void BoltDelegates();
    /// Lists the system's own components of `targetObject` (classNames), picks the one at
    /// `classIndex` (the first when past the end) as methodTarget and lists the public operations
    /// its own class declares (methodInfoList, methodNames). False when there is no target or no
    /// such component.
    bool GetClassAndMethodFor(engine::SceneObject* targetObject, int32_t classIndex);
    /// Re-aligns an authored index with its authored name: an index past the end becomes 0; when
    /// the entry there is not `targetName` (and the name is not empty), the first entry of that
    /// name wins, else the index stays. An empty list empties the name.
    static void CalibrateIndex(int32_t& index, std::string& targetName,
                               const std::vector<std::string>& stringList);
    /// Ends every timer and flash whose origin is this scene object, then destroys the object.
    void Terminate() override;

    // ---- Platform events ----
    /// VXOnDown, then the press time is recorded.
    void OnPointerDown(engine::PointerEventData& data) override;
    /// VXOnClick.
    void OnPointerUp(engine::PointerEventData& data) override;
    /// Within minHoldTime of the press: VXOnClick; otherwise DisengageAction.
    void OnPointerExit(engine::PointerEventData& data) override;
    /// Collider path: VXOnDown (no press time), VXOnClick, DisengageAction.
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseExit() override;
    /// The drag steps (draggable buttons only) and the drop step (any button).
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnDrop(engine::PointerEventData& data) override;

    /// The creation step: BoltDelegates(), then the animator on this object.
    void Awake() override;
    void OnDestroy() override;

  private:
    /// GetClassAndMethodFor, then both indices re-aligned; true when an operation is selected.
    bool FindBinding(engine::SceneObject* target, int32_t& classIndex, std::string& className,
                     int32_t& methodIndex, std::string& methodName);
    /// Runs the operation `operationName` without argument on every component of `target` that has one.
    static void SendOperation(engine::SceneObject* target, const std::string& operationName);
    /// The copy a clone-on-drag button leaves in its place; its button core, or none.
    VXButtonCore* MakeDragCopy();
    /// See canvasGroup().
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace VX
