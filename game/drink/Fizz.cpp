/*
 * Moves the liquid body with forces along its own up axis and decides when a drink is full, being
 * drunk or finished. Update pours while the static isRefilling is set and tests for the finish
 * once it is clear, while the trigger callbacks push the liquid down at the mouth zone and raise
 * the gravity flags that GrivityControl reads. Linear drag acts as the brake: 0 lets the forces
 * move the body and kRestingDrag holds it. Menus starts later pours by setting isRefilling, and
 * JuiceOption is told when to show or hide its menus.
 */
#include "game/drink/Fizz.h"

#include <string>

#include "audio/NAudioManager.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "framework/time/VXTime.h"
#include "game/drink/Accle.h"
#include "game/drink/Controller.h"
#include "game/drink/GrivityControl.h"
#include "game/drink/JuiceOption.h"
#include "game/drink/ShowHide.h"

namespace game {

namespace {
const std::string kDrinkSound = "drink_one";
}

void Fizz::Reflect(engine::TypeBuilder<Fizz>& t) {
    t.Field("rb", &Fizz::rb)
        .Field("drinkSpeed", &Fizz::drinkSpeed)
        .Field("boxColliderEnd", &Fizz::boxColliderEnd)
        .Field("isEnd", &Fizz::isEnd)
        .Field("fizzTop", &Fizz::fizzTop)
        .Property<bool>("isRefilling", &Fizz::StaticIsRefilling, &Fizz::SetStaticIsRefilling)
        .Property<float>("morePower", &Fizz::StaticMorePower, &Fizz::SetStaticMorePower)
        .Operation("ResetFizz", &Fizz::ResetFizz)
        .Operation("ResetPosition", &Fizz::ResetPosition);
}

void Fizz::ResetStatics() {
    Instance = nullptr;
    isRefilling = false;
    morePower = 2.f;
}

// Can still return null when the object has no rigid body, so callers test the result before using
// it.
engine::Rigidbody2D* Fizz::Body() {
    // The controller may start a pour before this body's first frame: take the body then.
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    return rb.get();
}

void Fizz::Awake() {
    Instance = this;
}

void Fizz::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    ResetFizz();
}

// Drag has to be cleared because the end of the previous pour leaves it at kRestingDrag, which
// would hold the body against the pouring force.
void Fizz::ResetFizz() {
    if (engine::Rigidbody2D* body = Body()) body->setLinearDrag(0);
    isRefilling = true;
    isEnd = false;
    ResetPosition();
}

// kBottom (-5) lies below kEmptyLevel (-4.7), so a body placed here already satisfies the level
// part of the finish test. During a pour isRefilling keeps that test from firing.
void Fizz::ResetPosition() {
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    p.y = kBottom;
    t->setLocalPosition(p);
}

void Fizz::Update() {
    Controller* controller = Controller::Instance.get();
    engine::Rigidbody2D* body = Body();
    // The level is read once, so the pour, the finish test and the end collider all judge the same
    // position in this frame.
    const float y = transform()->localPosition().y;
    if (isRefilling) {
        // Runs on every frame of a pour, so the finish timers of the previous drink cannot bring
        // up the menus or the refill button halfway through. It is not limited to the timers added
        // here.
        VX::VXTime::RemoveAll();
        if (controller) {
            SetShown(controller->refillBtn, false);
            SetShown(controller->allBubble, true);
        }
        if (y < kFullLevel) {
            isEnd = false;
            const engine::Vector3 up = transform()->up();
            // With drinkSpeed 1000, morePower 2 and a frame of 0.02 s the push is 40. If the glass
            // is turned 30 degrees counterclockwise, up is about (-0.5, 0.87) and the force about
            // (-20, 34.6), so the liquid follows the glass and not the screen.
            const float push = drinkSpeed * morePower * engine::Time::deltaTime();
            if (body) body->AddForce({up.x * push, up.y * push});
        } else {
            // Full: the heavy drag stops the remaining upward motion, and clearing isRefilling
            // ends the pour and enables the finish test.
            if (body) body->setLinearDrag(kRestingDrag);
            isRefilling = false;
        }
    }
    // isEnd makes this fire once per drink. At y = -4.8 with no pour running the timers are added
    // and isEnd is set, so the next frame at the same level does nothing; the next pour clears
    // isEnd again.
    if (y < kEmptyLevel && !isEnd && !isRefilling) {
        isEnd = true;
        VX::VXTime::Add(VX_BIND(this, Fizz::ShowMenusAfterFinish), kMenusDelay, 1);
        VX::VXTime::Add(VX_BIND(this, Fizz::ShowRefillAfterFinish), kRefillDelay, 1);
        if (controller) SetShown(controller->allBubble, false);
    }
    if (engine::BoxCollider2D* end = boxColliderEnd.get()) {
        // The size is set again on each frame from the current level: at y = -3.5 the collider is
        // 12 wide, at exactly -3 or above it is 7.
        end->setSize(y < kWideEndBelow ? engine::Vector2(12, 1) : engine::Vector2(7, 1));
    }
}

// ShowMenu also suspends the automatic showing and hiding in JuiceOption, so the menus do not
// vanish again through SetActiveMenu.
void Fizz::ShowMenusAfterFinish() {
    if (JuiceOption* panels = JuiceOption::Instance.get()) panels->ShowMenu();
    // Every add-in carries the gravity component; the templates sit inactive and are kept.
    for (GrivityControl* addIn : engine::FindObjectsOfType<GrivityControl>()) {
        engine::Object::Destroy(addIn->sceneObject());
    }
}

// A pour that starts before this delay has run out removes the timer, so the button does not
// appear over a filling glass.
void Fizz::ShowRefillAfterFinish() {
    if (Controller* controller = Controller::Instance.get()) SetShown(controller->refillBtn, true);
}

void Fizz::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other) return;
    // The tag test and the name tests below are independent, so one collider can act both as the
    // mouth and as a gravity zone.
    if (other->CompareTag(kMouthTag)) {
        engine::Rigidbody2D* body = Body();
        if (body) {
            // The resting drag would otherwise hold the liquid in place against the drinking
            // force.
            body->setLinearDrag(0);
            const engine::Vector3 up = transform()->up();
            // The minus sign sends the force down the glass. It uses the fixed step because this
            // is a physics callback, and morePower plays no part: drinkSpeed 1000 and a step of
            // 0.02 s give -20.
            const float push = -drinkSpeed * engine::Time::fixedDeltaTime();
            body->AddForce({up.x * push, up.y * push});
        }
        // JuiceOption::Update reads this flag and leaves the menus hidden for as long as the
        // contact lasts.
        Accle::speedControl = true;
        morePower = 2.f;
        if (JuiceOption* panels = JuiceOption::Instance.get()) panels->SetActiveMenu(false);
        PlayDrinkingSound();
    }
    const std::string& zone = other->name();
    if (zone == "GrivityDown")
        GrivityControl::grivityDown = true;
    else if (zone == "GrivityLeft")
        GrivityControl::grivityLeft = true;
    else if (zone == "GrivityRight")
        GrivityControl::grivityRight = true;
}

// Called on every physics step of the contact, so it starts a new sound only when the last one has
// stopped. The first line fills the optional, which makes the dereference below it valid.
void Fizz::PlayDrinkingSound() {
    if (!playSoundResult) playSoundResult = NAudioManager::PlaySound(kDrinkSound, 1.f);
    // A result without a playing voice (sound switched off, no device) counts as not playing.
    if (!playSoundResult->voice.isPlaying()) playSoundResult = NAudioManager::PlaySound(kDrinkSound, 1.f);
}

void Fizz::OnTriggerExit2D(engine::Collider2D* other) {
    if (JuiceOption* panels = JuiceOption::Instance.get()) panels->SetActiveMenu(true);
    if (other && other->CompareTag(kMouthTag)) {
        // Leaving the mouth during a pour must not set the resting drag, or the liquid would stop
        // before the glass is full.
        if (!isRefilling) {
            if (engine::Rigidbody2D* body = Body()) body->setLinearDrag(kRestingDrag);
        }
        Accle::speedControl = false;
    }
}

// These accessors are members because Reflect registers the statics as properties through member
// functions; they read and write the value shared by the whole class.
bool Fizz::StaticIsRefilling() const {
    return isRefilling;
}
void Fizz::SetStaticIsRefilling(bool refilling) {
    isRefilling = refilling;
}
float Fizz::StaticMorePower() const {
    return morePower;
}
void Fizz::SetStaticMorePower(float power) {
    morePower = power;
}

}  // namespace game
