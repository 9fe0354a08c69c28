/*
 * Handles the drink scene's buttons: dropping add-ins into the glass, refilling it and going back
 * to the carousel. The add-in buttons all go through AddIn, which enforces maxFruit against the
 * static fruitCount; GrivityControl lowers that count when an add-in falls out. Refill only
 * prepares the liquid and sets Fizz::isRefilling, after which Fizz::Update does the pouring.
 * BackButton undoes a drink by removing add-ins, sound and timers before it calls Reset, which
 * Start also uses.
 */
#include "game/drink/Menus.h"

#include <string>

#include "audio/NAudioManager.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "framework/core/VXDice.h"
#include "framework/time/VXTime.h"
#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "game/drink/JuiceOption.h"
#include "game/drink/Mixer.h"
#include "game/drink/ShowHide.h"
#include "services/NReview.h"

namespace game {

namespace {
const std::string kPourSound = "pour beer";
const std::string kIceSound = "ice drop";
constexpr float kIceSoundDelay = 0.3f;
}  // namespace

// Buttons reach the handlers through these operation names, so the strings have to stay in step
// with the scene data. fruitCount is static and is therefore exposed through accessors.
void Menus::Reflect(engine::TypeBuilder<Menus>& t) {
    t.Field("FizzObject", &Menus::FizzObject)
        .Field("FizzsObject", &Menus::FizzsObject)
        .Field("FruitsButtons", &Menus::FruitsButtons)
        .Field("Ice", &Menus::Ice)
        .Field("Strawberry", &Menus::Strawberry)
        .Field("Apple", &Menus::Apple)
        .Field("BlackBerry", &Menus::BlackBerry)
        .Field("BlackBerry2", &Menus::BlackBerry2)
        .Field("Cherry", &Menus::Cherry)
        .Field("Donno", &Menus::Donno)
        .Field("GreenLemon", &Menus::GreenLemon)
        .Field("Orange", &Menus::Orange)
        .Field("Orange2", &Menus::Orange2)
        .Field("PineApple", &Menus::PineApple)
        .Field("PineApple2", &Menus::PineApple2)
        .Field("WaterMelon", &Menus::WaterMelon)
        .Field("blueBerry", &Menus::blueBerry)
        .Field("rasberry1", &Menus::rasberry1)
        .Field("rasberry2", &Menus::rasberry2)
        .Field("grapefruit", &Menus::grapefruit)
        .Field("WarningText", &Menus::WarningText)
        .Field("isFruitsButtonsActive", &Menus::isFruitsButtonsActive)
        .Field("maxFruit", &Menus::maxFruit)
        .Property<int32_t>("fruitCount", &Menus::StaticFruitCount, &Menus::SetStaticFruitCount)
        .Operation("Reset", &Menus::Reset)
        .Operation("BackButton", &Menus::BackButton)
        .Operation("Refill", &Menus::Refill)
        .Operation("Fruits", &Menus::Fruits)
        .Operation("IceButton", &Menus::IceButton)
        .Operation("StrawberryButton", &Menus::StrawberryButton)
        .Operation("AppleButton", &Menus::AppleButton)
        .Operation("BlackBerryButton", &Menus::BlackBerryButton)
        .Operation("rasBerryButton", &Menus::rasBerryButton)
        .Operation("grapeFruitButton", &Menus::grapeFruitButton)
        .Operation("CherryButton", &Menus::CherryButton)
        .Operation("DonnoButton", &Menus::DonnoButton)
        .Operation("OrangeButton", &Menus::OrangeButton)
        .Operation("MangoButton", &Menus::MangoButton)
        .Operation("PineAppleButton", &Menus::PineAppleButton)
        .Operation("WaterMelonButton", &Menus::WaterMelonButton)
        .Operation("BlueBerry", &Menus::BlueBerry)
        .Operation("RandomMass", &Menus::RandomMass)
        .Operation("ShowWarningText", &Menus::ShowWarningText);
}

void Menus::ResetStatics() {
    Instance = nullptr;
    fruitCount = 0;
}

void Menus::Awake() {
    Instance = this;
}

void Menus::Start() {
    Reset();
}

// The panel and isFruitsButtonsActive are set together because Fruits flips them separately and
// would keep them out of step otherwise. Runs at scene start and on each return to the carousel,
// so the rating prompt is requested at both moments.
void Menus::Reset() {
    if (Controller* c = Controller::Instance.get()) SetShown(c->refillBtn, false);
    SetShown(FruitsButtons, false);
    isFruitsButtonsActive = false;
    SetShown(WarningText, false);
    fruitCount = 0;
    if (services::NReview* review = services::NReview::Instance.get()) review->ShowRateUs();
}

void Menus::BackButton() {
    // Add-ins are found by their Mixer component, so a copy without one would stay in the scene.
    for (Mixer* addIn : engine::FindObjectsOfType<Mixer>()) engine::Object::Destroy(addIn->sceneObject());
    Controller* c = Controller::Instance.get();
    if (c) {
        SetShown(c->backBtn, false);
        SetShown(c->topLeftPanel, true);
    }
    Fizz::morePower = 2.f;
    // Leaving in the middle of a pour would otherwise let the pouring sound run on over the
    // carousel.
    engine::SoundGroupPlayer::Stop(kPourSound);
    if (JuiceOption* panels = JuiceOption::Instance.get()) panels->MainMenuInit();
    engine::SceneObject* body = FizzObject.get();
    // Fizz::Instance is the fallback only when FizzObject is not set. A FizzObject without a Fizz
    // component yields null, and the reset is skipped.
    if (Fizz* liquid = body ? body->GetComponent<Fizz>() : Fizz::Instance.get()) liquid->ResetPosition();
    // Drops the finish timers, which could otherwise show the drink menus and the refill button
    // after the player has left the drink.
    VX::VXTime::RemoveAll();
    // Comes after the add-ins are marked for destruction, so the zero count matches the emptied
    // glass. GrivityControl ignores add-ins already marked, so they do not lower the count
    // afterwards.
    Reset();
}

void Menus::Refill() {
    Controller* c = Controller::Instance.get();
    Fizz* drink = c ? c->fizz.get() : nullptr;
    // A refill needs a finished drink and no running pour, so repeated taps or shakes do not
    // restart the sound or throw the liquid back down.
    if (Fizz::isRefilling || !drink || !drink->isEnd) return;
    // Only the drink view refills: a shake in the carousel after leaving a finished drink must
    // not pour into a hidden glass.
    if (!drink->sceneObject()->activeInHierarchy()) return;
    NAudioManager::PlaySound(kPourSound, 1.f);
    engine::SceneObject* body = FizzObject.get();
    // The finished drink may have been left with the resting drag, which would hold the liquid
    // against the new pour.
    if (engine::Rigidbody2D* rb = body ? body->GetComponent<engine::Rigidbody2D>() : nullptr)
        rb->setLinearDrag(0);
    // The glass is set upright before the liquid gets its world position; turning a parent
    // afterwards would carry the liquid away from that point.
    if (engine::SceneObject* glass = FizzsObject.get())
        glass->transform()->setRotation(engine::Quaternion(1, 0, 0, 0));
    if (body) body->transform()->setPosition({0, kRefillY, 0});
    // Set last, once the body is in place. isEnd is not touched here: Fizz::Update clears it on
    // the first pouring frame below the full level.
    Fizz::isRefilling = true;
}

void Menus::Fruits() {
    // Uses the panel's own active state, so the toggle works even while a parent is hidden.
    if (engine::SceneObject* panel = FruitsButtons.get()) panel->SetActive(!panel->activeSelf());
    isFruitsButtonsActive = !isFruitsButtonsActive;
}

// Drops one copy of a template above the glass. Passing nullptr as second creates an empty
// reference that lives until the call ends, which is enough because AddIn does not keep it. The
// count rises at the very end, so a missing template or a failed copy takes up no place.
void Menus::AddIn(const engine::Ref<engine::SceneObject>& first,
                  const engine::Ref<engine::SceneObject>& second, bool randomMass, bool iceSound) {
    // With maxFruit 10, a count of 9 still allows a drop and becomes 10; the next press shows the
    // warning and creates nothing.
    if (fruitCount >= maxFruit) {
        ShowWarningText();
        return;
    }
    const float x = engine::Random::Range(kDropMinX, kDropMaxX);
    // The dice are rolled only when there is a second template, giving each of the two an even
    // chance. Both operands are references of the same type, so this binds to the caller's object
    // without copying it.
    const engine::Ref<engine::SceneObject>& chosen =
        second ? (VX::VXDice::Roll(0.5f) ? first : second) : first;
    const engine::SceneObject* original = chosen.get();
    if (!original) return;
    // The copy appears where the template would have been moved to; the template itself stays put
    // (a catalogue template must never change).
    engine::SceneObject* copy =
        engine::Instantiate(original, engine::Vector3(x, kDropY, 0), transform()->rotation(), nullptr);
    if (!copy) return;
    // Templates kept in the scene sit inactive so that nothing in them runs; their copies play.
    if (!copy->activeSelf()) copy->SetActive(true);
    // Has to act on the copy, since changing the template would alter later drops too.
    if (randomMass) RandomMass(copy);
    if (iceSound) NAudioManager::PlaySound(kIceSound, 1.f, {}, kIceSoundDelay);
    fruitCount += 1;
}

// Ice is the one add-in that plays a drop sound; it also gets a random mass.
void Menus::IceButton() {
    AddIn(Ice, nullptr, true, true);
}
void Menus::StrawberryButton() {
    AddIn(Strawberry, nullptr, false, false);
}
void Menus::AppleButton() {
    AddIn(Apple, nullptr, false, false);
}
// Two templates are passed here, so presses vary between them, and the copy gets a random mass.
void Menus::BlackBerryButton() {
    AddIn(BlackBerry, BlackBerry2, true, false);
}
void Menus::rasBerryButton() {
    AddIn(rasberry1, rasberry2, true, false);
}
void Menus::grapeFruitButton() {
    AddIn(grapefruit, nullptr, false, false);
}
void Menus::CherryButton() {
    AddIn(Cherry, nullptr, false, false);
}
void Menus::DonnoButton() {
    AddIn(Donno, nullptr, false, false);
}
void Menus::OrangeButton() {
    AddIn(Orange, Orange2, true, false);
}
// Drops the GreenLemon template, although the operation bound to the button is called MangoButton.
void Menus::MangoButton() {
    AddIn(GreenLemon, nullptr, false, false);
}
void Menus::PineAppleButton() {
    AddIn(PineApple, PineApple2, true, false);
}
void Menus::WaterMelonButton() {
    AddIn(WaterMelon, nullptr, false, false);
}
void Menus::BlueBerry() {
    AddIn(blueBerry, nullptr, false, false);
}

// A null object or one without a Mixer is left as it is.
void Menus::RandomMass(engine::SceneObject* addIn) {
    if (Mixer* mixer = addIn ? addIn->GetComponent<Mixer>() : nullptr) mixer->RandomMass();
}

void Menus::ShowWarningText() {
    StartCoroutine(WarningRoutine());
}

// Suspends at the wait and is resumed by the engine, so the game keeps running while the text is
// on screen.
engine::Coroutine Menus::WarningRoutine() {
    SetShown(WarningText, true);
    co_await engine::WaitForSeconds{kWarningSeconds};
    SetShown(WarningText, false);
}

}  // namespace game
