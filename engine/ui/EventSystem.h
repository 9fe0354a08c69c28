#pragma once
// The pointer's events. Each frame (the engine's event step) it raycasts the topmost UI graphic
// under the pointer — canvas order, then hierarchy order; skipping graphics that are not raycast
// targets, sit under a canvas group that does not block raycasts, or (images) whose pixel there is
// too transparent — and sends, through the handler interfaces:
//   press:    pointer down (to the first handler up from the hit object), potential drag
//   move:     exit / enter as the object under the pointer changes (a touch enters at its press and
//             exits after its release; a mouse hovers)
//   drag:     begin drag once past the threshold, then drag each move (a drag of another object
//             than the pressed one sends it pointer up and rules out the click)
//   release:  pointer up (to the pressed object), then click (same object, no drag in between) or
//             drop (to the object under the pointer), then end drag
// Touch and mouse are one pointer. A press on nothing does nothing.

#include <functional>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"

namespace engine {

class SceneObject;

class EventSystem {
public:
    /// The installed event system, or none.
    static EventSystem* current();

    /// Pixels the pointer must move from the press before a drag begins.
    int pixelDragThreshold = 10;

    /// One frame of pointer input (the UI system calls it in the event step).
    void Process();

    /// Whether the pointer is over a UI object that catches it (as of this frame's event step).
    bool IsPointerOverGameObject() const;
    /// Everything under `data.position` that catches the pointer, topmost first: UI graphics, then
    /// what the extra raycasters find.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    /// The topmost object under a screen point, or none.
    SceneObject* ObjectUnder(Vector2 screenPoint);

    /// Extra raycasters (the physics layer's, for world objects) asked after the UI; returns an id.
    using Raycaster = std::function<void(const PointerEventData& data, std::vector<RaycastResult>& results)>;
    int AddRaycaster(Raycaster raycaster);
    void RemoveRaycaster(int id);

    /// The selected object (the input field being typed into), or none.
    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Selects `object` (deselecting the previous one); none clears the selection.
    void SetSelectedGameObject(SceneObject* object, PointerEventData* data = nullptr);

    /// The pointer as of the last event step.
    const PointerEventData& pointerData() const { return data_; }

private:
    void Press(SceneObject* current);
    void Release(SceneObject* current, bool touch);
    void Move(SceneObject* current);
    void Drag();
    void ExitAndEnter(SceneObject* target);

    PointerEventData data_;
    bool hadPosition_ = false;
    bool held_ = false;
    bool touchDriven_ = false;  // the pointer is a finger (or was, and the mouse has not moved since)
    Vector2 lastTouch_{0};
    Ref<SceneObject> selected_;
    std::vector<UISystem::Target> targets_;
    std::vector<RaycastResult> results_;
    std::vector<std::pair<int, Raycaster>> raycasters_;
    int nextRaycaster_ = 1;
};

}  // namespace engine
