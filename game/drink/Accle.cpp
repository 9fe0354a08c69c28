/*
 * Turns its object a little further each frame by the accelerometer's x, so a phone held tilted
 * keeps it turning. With x at 0.5 the turn is 0.75 degrees a frame, or 0.2 under speedControl.
 */
#include "game/drink/Accle.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void Accle::Reflect(engine::TypeBuilder<Accle>& t) {
    t.Field("rb", &Accle::rb)
        .Field("rotZ", &Accle::rotZ)
        .Property<bool>("speedControl", &Accle::StaticSpeedControl, &Accle::SetStaticSpeedControl);
}

void Accle::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
}

void Accle::Update() {
    rotZ = engine::Input::acceleration().x;
    transform()->Rotate({0, 0, speedControl ? rotZ / 2.5f : rotZ * 1.5f});
}

}  // namespace game
