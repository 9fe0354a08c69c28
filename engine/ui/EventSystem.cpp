/*
 * Turns one pointer, mouse or finger, into calls on UI handler interfaces. Process stores the
 * frame's position in data_, raycasts, and hands the front hit to Press, Release or Move, with
 * Drag last while the press is held. These steps share data_: Press records which object took the
 * press and which one may be dragged, Drag can cancel the pending click, and Release uses both and
 * then clears them. Handlers run in the middle of these steps and may destroy objects, so data_
 * and selected_ hold them through Ref, and get() is read again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {
using namespace ui_events;

namespace {
constexpr float kClickInterval = 0.3f;

bool IsAncestorOrSelf(const SceneObject* a, const SceneObject* o) {
    for (; o; o = o->parent()) {
        if (o == a) return true;
    }
    return false;
}

// Climbs from `a` and returns the first object that is also `b` or above `b`, so the result is the
// nearest shared ancestor and may be `a` or `b` itself. Objects in separate trees give null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parent()) {
        if (IsAncestorOrSelf(x, b)) return x;
    }
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::current();
    return ui ? &ui->eventSystem() : nullptr;
}

// Ids count up from 1 and are not handed out again, so removing an id that is already gone erases
// nothing.
int EventSystem::AddRaycaster(Raycaster r) {
    raycasters_.emplace_back(nextRaycaster_, std::move(r));
    return nextRaycaster_++;
}

void EventSystem::RemoveRaycaster(int id) {
    std::erase_if(raycasters_, [id](const auto& p) { return p.first == id; });
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    UISystem::CollectTargets(targets_);
    // Walked from the back because the last target is the one drawn on top, which puts the topmost
    // hit at the front of `results`.
    for (size_t i = targets_.size(); i-- > 0;) {
        const UISystem::Target& t = targets_[i];
        Graphic* g = t.graphic;
        if (!g->raycastTarget || !t.blocksRaycasts) continue;
        if (!g->IsRaycastLocationValid(data.position)) continue;
        RaycastResult r;
        r.gameObject = g->sceneObject();
        r.graphic = g;
        r.sortingOrder = t.sortingOrder;
        r.depth = t.depth;
        r.screenPosition = data.position;
        r.worldPosition = {data.position, g->transform()->position().z};
        r.index = int(results.size());
        results.push_back(r);
    }
    // Extra raycasters append after the UI hits, so a UI graphic wins the front place over
    // whatever they find. The index is rewritten afterwards to match the position in the joint
    // list.
    for (auto& [id, raycaster] : raycasters_) {
        const size_t before = results.size();
        raycaster(data, results);
        for (size_t i = before; i < results.size(); ++i) results[i].index = int(i);
    }
}

// Uses its own probe and hit list, so asking about another point leaves data_ and results_ as the
// last Process set them.
SceneObject* EventSystem::ObjectUnder(Vector2 screenPoint) {
    PointerEventData probe;
    probe.position = screenPoint;
    std::vector<RaycastResult> hits;
    RaycastAll(probe, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool EventSystem::IsPointerOverGameObject() const { return data_.pointerCurrentRaycast.isValid(); }

// The new selection is stored before OnDeselect runs, so a handler that asks for the current
// selection sees the new one. If that handler selects something else, the check before OnSelect
// fails and `object` is not told it was selected.
void EventSystem::SetSelectedGameObject(SceneObject* object, PointerEventData* data) {
    if (selected_.get() == object) return;
    Ref<SceneObject> old = selected_;
    selected_ = object;
    if (SceneObject* o = old.get()) Execute<IDeselectHandler>(o, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    if (object && selected_.get() == object)
        Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
}

// Moves the hover from pointerEnter to `target`, sending events only below their shared ancestor.
// Going from a child A to its sibling B under P exits A and enters B, while P hears nothing. A
// null target exits everything.
void EventSystem::ExitAndEnter(SceneObject* target) {
    PointerEventData& d = data_;
    // Also taken when there is a target but the object last entered is gone: leftover hovered
    // objects get their exit, then the target's whole parent chain is entered.
    if (!target || !d.pointerEnter) {
        // Leaving everything: exit each hovered object, innermost first.
        const auto hovered = d.hovered;
        // Handlers are given data_ itself, so the loop runs over a copy of the list.
        for (const auto& h : hovered) {
            if (SceneObject* o = h.get()) Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        }
        d.hovered.clear();
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == target) return;
    SceneObject* old = d.pointerEnter.get();
    SceneObject* common = old ? CommonRoot(old, target) : nullptr;
    for (SceneObject* o = old; o && o != common; o = o->parent()) {
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase_if(d.hovered, [o](const Ref<SceneObject>& r) { return r.get() == o || !r.alive(); });
        // A handler may have destroyed `o`; its parent must not be read then, so the climb stops.
        if (!IsAlive(o)) break;
    }
    d.pointerEnter = target;
    d.enterEventCamera = d.pointerCurrentRaycast.camera;
    for (SceneObject* o = target; o && o != common; o = o->parent()) {
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.emplace_back(o);
        if (!IsAlive(o)) break;
    }
}

void EventSystem::Press(SceneObject* current) {
    PointerEventData& d = data_;
    d.eligibleForClick = true;
    d.delta = {0, 0};
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressEventCamera = d.pointerCurrentRaycast.camera;
    // A press elsewhere ends the selection (an input field being typed into).
    if (SceneObject* sel = selected_.get(); sel && GetEventHandler<ISelectHandler>(current) != sel) SetSelectedGameObject(nullptr, &d);
    if (d.pointerEnter.get() != current) ExitAndEnter(current);
    Ref<SceneObject> pressed = ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not pointer down must still count as pressed, or Release
    // would have nothing to match the click against.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(current);
    const float now = Time::unscaledTime();
    // Times are measured from press to press on the same object. Presses at 1.0, 1.2 and 1.6
    // seconds count 1, 2 and 1, because the last gap of 0.4 is over the interval.
    if (pressed && pressed == d.lastPress && now - d.clickTime < kClickInterval) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = current;
    d.lastPress = pressed;
    d.pointerDrag = GetEventHandler<IDragHandler>(current);
    if (SceneObject* drag = d.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Release(SceneObject* current, bool touch) {
    PointerEventData& d = data_;
    if (SceneObject* p = d.pointerPress.get()) Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    // A click needs the click handler found under the release point to be the very object that
    // took the press. A drop is considered only when no click was sent.
    if (d.pointerPress.get() && d.pointerPress.get() == clickHandler && d.eligibleForClick) {
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging && current) {
        ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // End drag comes after the drop, and `dragging` is still true while both are sent.
    if (SceneObject* drag = d.pointerDrag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerDrag = nullptr;
    d.dragging = false;
    if (touch) {
        ExitAndEnter(nullptr);  // a finger that lifts leaves what it was on
    } else if (current != d.pointerEnter.get()) {
        // Leaving everything first makes the new target's whole parent chain receive enter again,
        // shared ancestors included.
        ExitAndEnter(nullptr);
        ExitAndEnter(current);
    }
}

void EventSystem::Move(SceneObject* current) {
    if (data_.pointerEnter.get() != current) ExitAndEnter(current);
}

void EventSystem::Drag() {
    PointerEventData& d = data_;
    SceneObject* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        const Vector2 moved = d.pressPosition - d.position;
        const float t = float(pixelDragThreshold);
        // Compares squared lengths, which avoids a square root. With a threshold of 10, a move of
        // (6, 8) gives 36 + 64 = 100 and just starts the drag.
        if (!d.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= t * t) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // The drag belongs to another object, such as a scrolling parent of a pressed button. The
    // pressed one gets its pointer up now, and clearing pointerPress keeps Release from sending a
    // second.
    if (SceneObject* p = d.pointerPress.get(); p && p != d.pointerDrag.get()) {
        Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again because the handlers above may have destroyed the dragged object.
    if (SceneObject* dd = d.pointerDrag.get()) Execute<IDragHandler>(dd, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Process() {
    PointerEventData& d = data_;
    const bool touch = Input::touchCount() > 0;
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position = touch ? Input::GetTouch(0).position : Vector2(mouse.x, mouse.y);
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    // A finger leaves the mouse position where it lifted: that is no hovering mouse until the
    // mouse itself moves.
    if (touch) {
        touchDriven_ = true;
        lastTouch_ = position;
    } else if (touchDriven_ && position != lastTouch_) {
        touchDriven_ = false;
    }
    // The first frame has no earlier position to compare with, so it reports no movement.
    d.delta = hadPosition_ ? position - d.position : Vector2(0);
    d.position = position;
    d.button = PointerEventData::InputButton::Left;
    hadPosition_ = true;

    RaycastAll(d, results_);
    d.pointerCurrentRaycast = results_.empty() ? RaycastResult{} : results_.front();
    SceneObject* current = d.pointerCurrentRaycast.gameObject.get();

    if (pressed) {
        held_ = true;
        Press(current);
    }
    // A release counts only if its press was seen here. Release settles the hover itself, so Move
    // and Drag are skipped for this frame.
    if (released && held_) {
        held_ = false;
        Release(current, touch);
        return;
    }
    // A mouse hovers; a finger only counts while it is down.
    if (held_ || !touchDriven_) Move(current);
    if (held_) Drag();
}

}  // namespace engine
