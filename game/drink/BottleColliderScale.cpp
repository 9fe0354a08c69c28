/*
 * Switches on one of three colliders at start, chosen by the main camera's aspect; with no main
 * camera none is switched on.
 */
#include "game/drink/BottleColliderScale.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "game/drink/ShowHide.h"

namespace game {

void BottleColliderScale::Reflect(engine::TypeBuilder<BottleColliderScale>& t) {
    t.Field("collider1", &BottleColliderScale::collider1)
        .Field("collider2", &BottleColliderScale::collider2)
        .Field("collider3", &BottleColliderScale::collider3);
}

void BottleColliderScale::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Compared in single precision, so a 600 × 1000 screen is exactly 0.6.
    const float r = camera->aspect();
    // The widest limit is tested first. A 1080 × 1920 screen gives 0.5625 and takes collider2; the
    // other two are left as the scene has them.
    if (r > 0.6f)
        SetShown(collider3, true);
    else if (r > 0.5f)
        SetShown(collider2, true);
    else
        SetShown(collider1, true);
}

}  // namespace game
