/*
 * Applies the authored size once at start, chosen by screen shape.
 */
#include "game/drink/SetSpriteScreenIpad.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace game {

void SetSpriteScreenIpad::Reflect(engine::TypeBuilder<SetSpriteScreenIpad>& t) {
    t.Field("sizeX", &SetSpriteScreenIpad::sizeX).Field("sizeY", &SetSpriteScreenIpad::sizeY);
}

void SetSpriteScreenIpad::Start() {
    engine::Camera* camera = engine::Camera::main();
    // A 3:4 portrait screen (0.75) qualifies, 9:16 (0.5625) does not; the old scale is replaced,
    // not multiplied.
    if (camera && camera->aspect() >= 0.65f) transform()->setLocalScale({sizeX, sizeY, 0});
}

}  // namespace game
