// The button core's drag and drop: the copy left behind, the per-frame glide towards the pointer,
// the drop on another button and the end of the drag.

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "framework/input/VXButtonCore.h"
#include "framework/input/VXButtonData.h"
#include "framework/input/VXInput.h"

namespace VX {

namespace {
template <class T>
size_t PositionAmong(const engine::SceneObject* object, const T* component) {
    const std::vector<T*> all = object->GetComponents<T>();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == component) return i;
    }
    return 0;
}
}  // namespace

VXButtonCore* VXButtonCore::MakeDragCopy() {
    engine::SceneObject* self = sceneObject();
    engine::SceneObject* copy = engine::Instantiate(self, self->parent());
    if (!copy) return nullptr;

    const std::vector<VXButtonData*> models = self->GetComponents<VXButtonData>();
    const std::vector<VXButtonData*> copies = copy->GetComponents<VXButtonData>();
    for (size_t i = 0; i < models.size() && i < copies.size(); ++i) copies[i]->CopyFrom(models[i]);

    const std::vector<VXButtonCore*> cores = copy->GetComponents<VXButtonCore>();
    const size_t mine = PositionAmong(self, this);
    VXButtonCore* core = mine < cores.size() ? cores[mine] : nullptr;
    if (core) {
        // Only the drag-end callbacks go over; an Auto copy bound its own actions when created.
        core->dragEndDelegate = dragEndDelegate;
        core->dragEndNoDropDelegate = dragEndNoDropDelegate;
    }
    engine::Transform* t = copy->transform();
    t->setLocalScale({1.f, 1.f, 1.f});
    t->setPosition(transform()->position());
    copy->setName(self->name());
    return core;
}

void VXButtonCore::OnBeginDrag(engine::PointerEventData&) {
    if (!isDraggable) return;
    if (cloneOnDrag) MakeDragCopy();
    const engine::Vector3 p = transform()->position();
    preDragPosition = {p.x, p.y};
    sceneObject()->SetAsLastSibling();      // drawn on top
    canvasGroup()->blocksRaycasts = false;  // the element under the pointer receives the drop
    AddTimer(VX_BIND(this, VXButtonCore::RunDrag), 0.f, 0);
    endRunDrag = false;
    VXInput::StartDrag(this);
}

void VXButtonCore::OnDrag(engine::PointerEventData& data) {
    if (!isDraggable) return;
    targetDragPosition = data.position;
}

void VXButtonCore::RunDrag() {
    engine::Vector3 p = transform()->position();
    p.x += dragGlideFactor * (targetDragPosition.x - p.x);
    p.y += dragGlideFactor * (targetDragPosition.y - p.y);
    p.z = 0.f;
    if (endRunDrag && std::hypot(targetDragPosition.x - p.x, targetDragPosition.y - p.y) < 1.f) {
        p = {targetDragPosition.x, targetDragPosition.y, 0.f};
        RemoveTimerOrFlash(VX_BIND(this, VXButtonCore::RunDrag));
    }
    transform()->setPosition(p);
}

void VXButtonCore::OnDrop(engine::PointerEventData&) {
    if (!VXInput::isDragging) return;
    ExecuteDropAction();
    VXInput::dropConfirmed = true;
}

void VXButtonCore::OnEndDrag(engine::PointerEventData&) {
    if (!isDraggable) return;
    endRunDrag = true;
    canvasGroup()->blocksRaycasts = true;
    VXInput::EndDrag();

    if (!VXInput::dropConfirmed) {
        if (dragEndNoDropDelegate) {
            const VoidDelegate noDrop = dragEndNoDropDelegate;
            noDrop();
        } else {
            targetDragPosition = preDragPosition;  // glide back to where the drag began
        }
    }
    if (dragEndDelegate) {
        const VoidDelegate onEnd = dragEndDelegate;
        onEnd();
    } else if (cloneOnDrag) {
        Terminate();  // the copy left behind takes this button's place
    }
}

}  // namespace VX
