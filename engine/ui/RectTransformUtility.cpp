/*
 * Finds where a screen point falls on a rectangle's plane, by following a ray along +z. The tests
 * build on each other: the world hit comes first, is then taken into the rectangle's local units,
 * and is last compared with its edges. Each passes on a failure of the one before.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    if (!rect) return false;
    // A ray along the view axis (+z) from the screen point.
    Vector3 origin;
    if (camera) {
        origin = camera->ScreenToWorldPoint({screenPoint, 0});
    } else {
        origin = {screenPoint, 0};
    }
    const Vector3 dir(0, 0, 1);
    const Vector3 normal = rect->rotation() * Vector3(0, 0, 1);
    const Vector3 onPlane = rect->position();
    const float denom = glm::dot(normal, dir);
    // The ray runs along the plane, so there is no single hit and the division below would blow
    // up.
    if (std::abs(denom) < 1e-6f) return false;
    // Distance along the ray: an unrotated plane at z 5 and an origin at z 0 give 5. It may be
    // negative, so planes behind the origin count too.
    const float t = glm::dot(onPlane - origin, normal) / denom;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 l = rect->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect->rect();
    // All four edges count as inside.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
