/*
 * Measures in world units, then divides by the pixels per unit of the first object's canvas.
 */
#include "game/table/TableDistance.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace game {

float TableDistance(const engine::SceneObject& a, const engine::SceneObject& b) {
    const float world = glm::distance(a.transform()->position(), b.transform()->position());
    const engine::Canvas* canvas = a.GetComponentInParent<engine::Canvas>();
    if (!canvas) return world;
    const float pixelsPerUnit = canvas->effectiveScale() * canvas->rootCanvas()->referencePixelsPerUnit;
    // At scale 2 and 100 reference pixels a unit is 200 pixels, so 80 pixels give 0.4. A scale of
    // zero would divide by zero, hence the fallback.
    return pixelsPerUnit > 0 ? world / pixelsPerUnit : world;
}

}  // namespace game
