/*
 * Clears the world rotation once, in Awake, which also cancels rotation inherited from a parent.
 */
#include "game/drink/Gyro.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void Gyro::Reflect(engine::TypeBuilder<Gyro>&) {}

void Gyro::Awake() {
    transform()->setRotation(engine::Quaternion(1, 0, 0, 0));
}

}  // namespace game
