/*
 * Turns the 2D world's gravity upward, so bodies it acts on accelerate toward positive y.
 */
#include "game/drink/BubbleGravity.h"

#include "engine/physics/Physics2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void BubbleGravity::Reflect(engine::TypeBuilder<BubbleGravity>&) {}

void BubbleGravity::Start() {
    engine::Physics2D::setGravity({0, 10});
}

}  // namespace game
