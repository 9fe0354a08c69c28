/*
 * Start sizes and turns the object by itself, while RandomMass changes nothing until it is called.
 * The splash waits for a trigger contact and is limited by isPlaySound.
 */
#include "game/drink/Mixer.h"

#include <string>

#include "audio/NAudioManager.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

namespace {
const std::string kSplashSound = "object drop water";
}

void Mixer::Reflect(engine::TypeBuilder<Mixer>& t) {
    t.Field("isPlaySound", &Mixer::isPlaySound)
        .Field("fade", &Mixer::fade)
        .Operation("SetSize", &Mixer::SetSize)
        .Operation("RandomMass", &Mixer::RandomMass);
}

void Mixer::Start() {
    SetSize();
}

void Mixer::SetSize() {
    const float f = engine::Random::Range(1.3f, 1.5f);
    engine::Transform* t = transform();
    // The factor multiplies the present scale, so a second call compounds: from 1, two calls give
    // 1.69 to 2.25.
    const float s = f * t->localScale().x;
    t->setLocalScale({s, s, s});
    t->setEulerAngles({0, 0, static_cast<float>(engine::Random::Range(0, 360))});
}

void Mixer::RandomMass() {
    float mass = engine::Random::Range(1.f, 1.3f);
    // Draws of 20 to 99 add the extra mass, so the total can reach 1.3 + 1.2 = 2.5.
    if (engine::Random::Range(0, 100) >= 20) mass += engine::Random::Range(0.4f, 1.2f);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->setMass(mass);
}

void Mixer::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || isPlaySound || other->name() != kSplashZone) return;
    isPlaySound = true;
    NAudioManager::PlaySound(kSplashSound, 1.f);
}

}  // namespace game
