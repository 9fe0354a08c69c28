/*
 * Turns one frame's mouse state into hook calls: Update finds the object under the pointer,
 * compares it with hovered_, then follows the button through pressed_. Send passes each hook to
 * the object's components, and Clear drops both references.
 */
#include "engine/physics/PointerEvents.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// A hook may add components or destroy the object, so the size is read again each round and the
// handle, taken before the first call, is checked after each one.
template <class Hook>
void Send(SceneObject* o, Hook hook) {
    if (!IsAlive(o)) return;
    const Handle h = o->handle();
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (c->isDestroyRequested()) continue;
        hook(c);
        if (!ObjectTable::IsAlive(h)) return;
    }
}
}  // namespace

SceneObject* PointerEvents::hovered() const { return hovered_.get(); }

void PointerEvents::Clear() {
    hovered_ = nullptr;
    pressed_ = nullptr;
}

void PointerEvents::Update() {
    SceneObject* over = nullptr;
    if (Camera* cam = Camera::main()) {
        const Vector3 world = cam->ScreenToWorldPoint(Input::mousePosition());
        if (Collider2D* c = Physics2D::OverlapPoint(Vector2(world))) {
            if (!c->isDestroyRequested() && !c->sceneObject()->isDestroyRequested()) over = c->sceneObject();
        }
    }
    if (SceneObject* old = hovered_.get(); old != over) {
        // Stored before the hooks run, so hovered() already gives the new object inside them.
        hovered_ = over;
        if (old) Send(old, [](Component* c) { c->OnMouseExit(); });
        if (over) Send(over, [](Component* c) { c->OnMouseEnter(); });
    }
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (down && over) {
        pressed_ = over;
        Send(over, [](Component* c) { c->OnMouseDown(); });
    } else if (!down && Input::GetMouseButton(0)) {
        if (SceneObject* p = pressed_.get()) Send(p, [](Component* c) { c->OnMouseDrag(); });
    }
    // Tested apart from the press, so a click within one frame sends both down and up.
    if (up) {
        SceneObject* p = pressed_.get();
        pressed_ = nullptr;
        if (p) Send(p, [](Component* c) { c->OnMouseUp(); });
    }
}

}  // namespace engine
