/*
 * Turns either the gyroscope reading or a set of shared zone flags into the world's 2D gravity,
 * and removes add-ins that reach a destroyer zone. The flags are static and raised from outside,
 * for example by Fizz, while each add-in's Update applies them. World gravity is global, so
 * add-ins write the same setting and the last writer in a frame decides it.
 */
#include "game/drink/GrivityControl.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/drink/Menus.h"

namespace game {

namespace {
// Scales the gyroscope's gravity vector: a reading of (0, -1) becomes a world gravity of (0, -10).
constexpr float kGyroGravity = 10.f;
}

void GrivityControl::Reflect(engine::TypeBuilder<GrivityControl>& t) {
    t.Field("rb", &GrivityControl::rb)
        .Property<bool>("grivityDown", &GrivityControl::StaticDown, &GrivityControl::SetStaticDown)
        .Property<bool>("grivityRight", &GrivityControl::StaticRight, &GrivityControl::SetStaticRight)
        .Property<bool>("grivityLeft", &GrivityControl::StaticLeft, &GrivityControl::SetStaticLeft)
        .Property<bool>("grivityTopLeft", &GrivityControl::StaticTopLeft, &GrivityControl::SetStaticTopLeft)
        .Property<bool>("grivityTopRight", &GrivityControl::StaticTopRight,
                        &GrivityControl::SetStaticTopRight);
}

void GrivityControl::ClearFlags() {
    grivityDown = false;
    grivityRight = false;
    grivityLeft = false;
    grivityTopLeft = false;
    grivityTopRight = false;
}

void GrivityControl::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    // The flags are shared, so a newly started add-in clears the direction for those already in
    // the glass as well.
    ClearFlags();
}

// The gravity applies to the whole world, the scale to this add-in alone. For grivityRight the
// world gets (-9.8, 0), and the scale of -1 turns that into a pull of +9.8 along x for this body.
void GrivityControl::SetGravity(engine::Vector2 gravity, float scale) {
    engine::Physics2D::setGravity(gravity);
    if (engine::Rigidbody2D* body = rb.get()) body->setGravityScale(scale);
}

void GrivityControl::Update() {
    if (engine::Input::isGyroSupported() && engine::Input::gyro().enabled) {
        const engine::Vector3 g = engine::Input::gyro().gravity;
        engine::Physics2D::setGravity({g.x * kGyroGravity, g.y * kGyroGravity});
        // With an active gyroscope the flags are ignored and the body keeps its current gravity
        // scale.
        return;
    }
    // Several flags can be up at once and the first match wins, so the two inverted-glass flags
    // override the contact zones. With no flag up, gravity stays as last set.
    if (grivityTopLeft)
        SetGravity({-7, 12}, 1);
    else if (grivityTopRight)
        SetGravity({7, 12}, 1);
    else if (grivityDown)
        SetGravity({0, -9.8f}, 1);
    else if (grivityLeft)
        SetGravity({-9.8f, 0}, 1);
    else if (grivityRight)
        SetGravity({-9.8f, 0}, -1);
}

void GrivityControl::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag(kDestroyerTag)) return;
    // Two zones (or two colliders of one add-in) met in one step must free one place only.
    if (sceneObject()->isDestroyRequested()) return;
    engine::Object::Destroy(sceneObject());
    Menus::fruitCount -= 1;
}

}  // namespace game
