/*
 * Finds an object's screen point by one of two routes: the centre of its laid-out rectangle inside
 * a canvas, or its drawn centre seen through the main camera.
 */
#include "engine/ui/ScreenPoint.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

std::optional<Vector2> ScreenPointOf(const SceneObject* object) {
    if (!object || !IsAlive(object)) return std::nullopt;
    auto* rt = dynamic_cast<RectTransform*>(object->transform());
    bool inCanvas = false;
    for (const SceneObject* o = object; o; o = o->parent()) {
        // A canvas on the object itself or on any ancestor counts.
        if (o->GetComponent<Canvas>()) inCanvas = true;
    }
    if (rt && inCanvas) {
        UISystem::UpdateCanvases();
        // Bring the chain up to date from the top, as a frame would.
        std::vector<RectTransform*> chain;
        for (const SceneObject* o = object; o; o = o->parent()) {
            if (auto* r = dynamic_cast<RectTransform*>(o->transform())) chain.push_back(r);
        }
        // The chain lists the object first, so counting down lays out parents before their
        // children.
        for (size_t i = chain.size(); i-- > 0;) chain[i]->EnsureLayout();
        const Rect r = rt->rect();
        // The centre is relative to the pivot, so it is not the object's position unless the pivot
        // is in the middle.
        const Vector3 w = rt->TransformPoint({r.center(), 0});
        return Vector2(w.x, w.y);
    }
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 world = object->transform()->position();
    if (const Renderer* ren = object->GetComponent<Renderer>()) {
        const Rect b = ren->bounds();
        // Only x and y come from the drawn bounds; the depth stays the object's own.
        world = {b.center(), world.z};
    }
    const Vector3 s = cam->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
}

}  // namespace engine
