/*
 * Runs the creator as a small state machine: currentStage picks the panel InitStep shows, and each
 * step change hides the next button until a choice brings it back. The item buttons call
 * CreateGlass, AddJuice, AddSoda and AddDecoration, which put copies of templates on the shown
 * glass and note the choice in _drinkData. The glass comes first, since juice, fizz, soda and
 * decorations all find their places through it. The End step saves the data, and SetPlayOnCreate
 * passes the outcome to the drink scene through a static flag of Controller.
 */
#include "game/custom/CreateDrinkController.h"

#include "audio/NAudioManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/custom/Juice.h"
#include "game/drink/BtnBG.h"
#include "game/drink/Controller.h"
#include "game/drink/Glass.h"
#include "game/drink/ShowHide.h"

namespace game {

namespace {
const std::string kPourSound = "pour beer";
// The scene SetPlayOnCreate loads; it reads the flag set there.
const std::string kDrinkScene = "GameScene";
constexpr float kSlideInDistance = 1000.f;
constexpr float kSlideInSeconds = 0.5f;
constexpr float kSlideInOvershoot = 1.35f;
constexpr float kPourSeconds = 3.f;
constexpr float kFizzSeconds = 3.f;
// Fizz height after the soda is taken away; it goes with a local y of 0.
constexpr float kNoFizzHeight = 30.f;
constexpr float kEndScale = 1.1f;
constexpr float kEndY = 25.f;
constexpr float kEndSeconds = 2.f;
constexpr float kAlertStartY = -1500.f;
constexpr float kAlertSeconds = 0.5f;
constexpr float kJuiceSpacing = 1.25f;  // one button and a quarter between button centres
}  // namespace

// The strings are the names that data binds to, so they must stay the same when a member is
// renamed. The operation SetBG runs SetBGPicture, the form that takes only a sprite.
void CreateDrinkController::Reflect(engine::TypeBuilder<CreateDrinkController>& t) {
    t.Field("header", &CreateDrinkController::header)
        .Field("scrollGlass", &CreateDrinkController::scrollGlass)
        .Field("scrollJuice", &CreateDrinkController::scrollJuice)
        .Field("scrollDecoration", &CreateDrinkController::scrollDecoration)
        .Field("scrollSoda", &CreateDrinkController::scrollSoda)
        .Field("parent", &CreateDrinkController::parent)
        .Field("nextStepBtn", &CreateDrinkController::nextStepBtn)
        .Field("juiceSprites", &CreateDrinkController::juiceSprites)
        .Field("juiceContent", &CreateDrinkController::juiceContent)
        .Field("juiceTemplate", &CreateDrinkController::juiceTemplate)
        .Field("alertName", &CreateDrinkController::alertName)
        .Field("fingerNav", &CreateDrinkController::fingerNav)
        .Field("listScrolls", &CreateDrinkController::listScrolls)
        .Field("inputFieldName", &CreateDrinkController::inputFieldName)
        .Field("btnBgs", &CreateDrinkController::btnBgs)
        .Field("spriteBG", &CreateDrinkController::spriteBG)
        .Field("sunLight", &CreateDrinkController::sunLight)
        .Field("alertBack", &CreateDrinkController::alertBack)
        .Field("removeLastDecoration", &CreateDrinkController::removeLastDecoration)
        .Field("backBtn", &CreateDrinkController::backBtn)
        .Field("playBtn", &CreateDrinkController::playBtn)
        .Field("currentStage", &CreateDrinkController::currentStage)
        .Operation("NextStep", &CreateDrinkController::NextStep)
        .Operation("SetPlayOnCreate", &CreateDrinkController::SetPlayOnCreate)
        .Operation("RemoveLastDecorationOrSoda", &CreateDrinkController::RemoveLastDecorationOrSoda)
        .Operation("RemoveAllDecoration", &CreateDrinkController::RemoveAllDecoration)
        .Operation("ShowAlert", &CreateDrinkController::ShowAlert)
        .Operation("OnEndDrinkName", &CreateDrinkController::OnEndDrinkName)
        .Operation("CheckNextInputName", &CreateDrinkController::CheckNextInputName)
        .Operation("SetBG", &CreateDrinkController::SetBGPicture)
        .Operation("CreateGlass", &CreateDrinkController::CreateGlass)
        .Operation("AddJuice", &CreateDrinkController::AddJuice)
        .Operation("AddDecoration", &CreateDrinkController::AddDecoration);
}

// Instance is static and outlives the scene, so the process reset hook of the custom types clears
// it here.
void CreateDrinkController::ResetStatics() { Instance = nullptr; }

Glass* CreateDrinkController::shownGlass() const { return glass.get(); }

void CreateDrinkController::ShowNext() { SetShown(nextStepBtn, true); }

void CreateDrinkController::Awake() {
    Instance = this;
    LoadBG();
}

// StopAll has to come before PlayMusic, or it would silence the creator's own music too. The stage
// is set here as well, because currentStage is a reflected field and may arrive from data with
// another value.
void CreateDrinkController::Start() {
    NAudioManager::StopAll();
    NAudioManager::PlayMusic(kMusic, 1.f);
    currentStage = CreateStage::SelectGlass;
    InitStep();
    CreateJuiceList();
}

void CreateDrinkController::Update() {
    // The flag is true while the hint is still to come, not while it is visible: AddDecoration
    // clears it when it shows the finger. Before that, presses are ignored here.
    if (!isFingerNavShow && engine::Input::GetMouseButtonDown(0)) SetShown(fingerNav, false);
}

void CreateDrinkController::LoadBG() {
    for (size_t i = 0; i < btnBgs.size(); ++i) {
        if (BtnBG* b = btnBgs[i].get()) b->index = static_cast<int32_t>(i);
    }
    // The fallback below is index 0, which needs at least one button.
    if (btnBgs.empty()) return;
    // With five buttons a stored 4 picks the last one, while 5 or -1 picks index 0.
    const int32_t stored = engine::Preferences::GetInt(Controller::kBackgroundKey, Controller::kDefaultBackground);
    // The key is written by the drink scene against its own list; one outside this list falls back
    // to the first background.
    const size_t chosen = stored >= 0 && static_cast<size_t>(stored) < btnBgs.size() ? static_cast<size_t>(stored) : 0;
    BtnBG* button = btnBgs[chosen].get();
    if (!button) return;
    // A button without a picture still counts as the choice: the background gets a null sprite and
    // the sun light follows the button.
    engine::Image* picture = button->image.get();
    SetBG(picture ? picture->sprite : nullptr, button->isSunLight);
}

void CreateDrinkController::SetBG(std::shared_ptr<engine::Sprite> sprite, bool setActive) {
    if (engine::SpriteRenderer* bg = spriteBG.get()) bg->sprite = std::move(sprite);
    SetShown(sunLight, setActive);
}

void CreateDrinkController::SetBGPicture(std::shared_ptr<engine::Sprite> sprite) { SetBG(std::move(sprite), false); }

void CreateDrinkController::CreateJuiceList() {
    engine::SceneObject* content = juiceContent.get();
    float step = 0;
    for (size_t i = 0; i < juiceSprites.size(); ++i) {
        engine::SceneObject* button = engine::Instantiate(juiceTemplate.get(), content);
        if (!button) return;
        // The UI has no layout groups: the buttons stand side by side from the template's place,
        // a quarter of a button apart, so none hides another.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(button->transform())) {
            // The step is measured once, on the first button: a width of 200 gives 250, so the
            // third button (i = 2) stands 500 to the right of the template's place. Each copy
            // starts at that same place, so the offset is i steps from there and not from the
            // button before.
            if (i == 0) step = rect->rect().width * kJuiceSpacing;
            engine::Vector3 p = rect->localPosition();
            p.x += step * static_cast<float>(i);
            rect->setLocalPosition(p);
        }
        // The picture is reached through the Juice component; a copy without one, or without its
        // image, keeps the template's look.
        Juice* juice = button->GetComponent<Juice>();
        if (engine::Image* image = juice ? juice->sprite.get() : nullptr) image->sprite = juiceSprites[i];
    }
}

// InitStep shows only the panel of the new step and relies on this to hide the one before, so a
// panel missing from listScrolls would stay on screen through the later steps.
void CreateDrinkController::ResetStage() {
    for (const auto& panel : listScrolls) SetShown(panel, false);
    SetShown(nextStepBtn, false);
}

void CreateDrinkController::NextStep() {
    // Counts by value, so juice (1) leads to soda (2) and soda to decorations (3). One step past
    // End gives ChangeScene, for which InitStep sets nothing up.
    currentStage = static_cast<CreateStage>(static_cast<int32_t>(currentStage) + 1);
    InitStep();
}

void CreateDrinkController::InitStep() {
    auto setHeader = [this](const char* text) {
        if (engine::Text* t = header.get()) t->setText(text);
    };
    switch (currentStage) {
        // No title is set in this step, so the header keeps the text it already has.
        case CreateStage::SelectGlass:
            SetShown(playBtn, false);
            // Starts from an empty drink, so nothing noted earlier carries over.
            _drinkData = DrinkData();
            ResetStage();
            SetShown(scrollGlass, true);
            break;
        case CreateStage::SelectJuice:
            ResetStage();
            SetShown(scrollJuice, true);
            setHeader(kHeaderJuice);
            break;
        case CreateStage::SelectSoda:
            ResetStage();
            SetShown(scrollSoda, true);
            setHeader(kHeaderSoda);
            break;
        case CreateStage::SelectDecoration:
            ResetStage();
            SetShown(scrollDecoration, true);
            setHeader(kHeaderDecoration);
            break;
        case CreateStage::SelectName:
            ResetStage();
            if (engine::InputField* field = inputFieldName.get()) {
                if (engine::SceneObject* panel = field->sceneObject()->parent()) panel->SetActive(true);
            }
            setHeader(kHeaderName);
            break;
        case CreateStage::End: {
            ResetStage();
            setHeader(kHeaderEnd);
            SetShown(nextStepBtn, false);
            SetShown(backBtn, false);
            if (Glass* g = glass.get()) {
                engine::Transform* t = g->transform();
                engine::Tweens::Scale(t, kEndScale, kEndSeconds);
                // The play button appears only when this move ends, after 2 seconds. The callback
                // holds a Ref and not the bare pointer, because the controller may be gone by
                // then.
                engine::Tweens::LocalMoveY(t, kEndY, kEndSeconds)
                    .OnComplete([self = engine::Ref<CreateDrinkController>(this)] {
                        if (CreateDrinkController* c = self.get()) SetShown(c->playBtn, true);
                    });
            }
            _drinkData.DisableDrag();
            // The result is kept because SetPlayOnCreate tries the save again when it is false.
            saved_ = _drinkData.SaveData();
            break;
        }
        default:
            break;
    }
}

void CreateDrinkController::CreateGlass(engine::SceneObject* glassTemplate) {
    // Checked before anything changes, so a template that is not a glass leaves the shown glass
    // and the next button as they were.
    if (!glassTemplate || !glassTemplate->GetComponent<Glass>()) return;
    ShowNext();
    engine::SceneObject* instance = engine::Instantiate(glassTemplate, parent.get());
    if (!instance) return;
    // The glass must not catch presses meant for what lies behind it.
    if (engine::Image* image = instance->GetComponent<engine::Image>()) image->raycastTarget = false;
    engine::Transform* t = instance->transform();
    // The resting place is read before the copy is moved: with a resting x of 0 it starts at 1000
    // and slides back in half a second, running slightly past 0 before it settles.
    const engine::Vector3 p = t->localPosition();
    t->setLocalPosition({p.x + kSlideInDistance, p.y, 0});
    engine::Tweens::LocalMove(t, p, kSlideInSeconds).SetEase(engine::Ease::OutBack, kSlideInOvershoot);
    if (Glass* previous = glass.get()) engine::Object::Destroy(previous->sceneObject());
    Glass* shown = instance->GetComponent<Glass>();
    glass = shown;
    if (engine::Text* label = shown->textBoard.get()) {
        if (engine::SceneObject* plate = label->sceneObject()->parent()) plate->SetActive(false);
    }
    // Must come before SetJuicePos, which lowers the juice. This is the height of a full pour and
    // the target of AddJuice; read afterwards, it would be the lowered place and a pour would not
    // rise.
    if (engine::Image* juice = shown->juice.get()) oldJuicePos = juice->transform()->localPosition();
    SetJuicePos();
    // The name noted is the template's, not that of the copy on screen.
    _drinkData.glassName = glassTemplate->name();
}

// Sets an absolute height, so calling it again does not sink the juice further: a posJuiceStart of
// 300 gives y = -300 each time. The x is kept.
void CreateDrinkController::SetJuicePos() {
    Glass* g = glass.get();
    engine::Image* juice = g ? g->juice.get() : nullptr;
    if (!juice) return;
    engine::Transform* t = juice->transform();
    t->setLocalPosition({t->localPosition().x, -g->posJuiceStart, 0});
}

void CreateDrinkController::AddJuice(std::shared_ptr<engine::Sprite> sprite) {
    NAudioManager::PlaySound(kPourSound, 1.f);
    SetShown(nextStepBtn, false);
    // A second choice during a pour ends the first one before the juice drops again. Left running,
    // the old tween would move the same image, and its end would show the next button too early.
    juiceTween.Kill(false);
    SetJuicePos();
    Glass* g = glass.get();
    if (engine::Image* juice = g ? g->juice.get() : nullptr) {
        juice->sprite = sprite;
        // Rises to the height CreateGlass noted, whatever juice was poured before. The Ref in the
        // callback covers a controller destroyed within the 3 seconds.
        juiceTween = engine::Tweens::LocalMove(juice->transform(), oldJuicePos, kPourSeconds)
                         .SetEase(engine::Ease::InOutSine)
                         .OnComplete([self = engine::Ref<CreateDrinkController>(this)] {
                             if (CreateDrinkController* c = self.get()) c->ShowNext();
                         });
    }
    _drinkData.juiceName = sprite ? sprite->name() : std::string();
}

// Height and y run over the same time, so the fizz grows and moves as one; its width is kept.
// Without a glass or a fizz object nothing happens, so callers need no check of their own.
void CreateDrinkController::MoveFizz(float height, float y) {
    Glass* g = glass.get();
    engine::SceneObject* fizz = g ? g->fizz.get() : nullptr;
    if (!fizz) return;
    // A new choice replaces the running rise instead of racing it.
    fizzSizeTween_.Kill(false);
    fizzYTween_.Kill(false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(fizz->transform()))
        fizzSizeTween_ = engine::Tweens::SizeDelta(rect, {rect->sizeDelta().x, height}, kFizzSeconds);
    fizzYTween_ = engine::Tweens::LocalMoveY(fizz->transform(), y, kFizzSeconds);
}

void CreateDrinkController::AddSoda(engine::SceneObject* sodaTemplate, float fizzSize, float fizzY) {
    if (engine::SceneObject* shown = soda.get()) engine::Object::Destroy(shown);
    soda = nullptr;
    ShowNext();
    Glass* g = glass.get();
    engine::SceneObject* made = engine::Instantiate(sodaTemplate, g ? g->bubblePos.get() : nullptr);
    soda = made;
    if (made && g) {
        // The collider belongs to this copy of the glass, so a soda template cannot hold it; each
        // new soda's emitter is given it here. The search includes inactive children.
        engine::ParticleSystem* emitter = made->GetComponentInChildren<engine::ParticleSystem>(true);
        engine::SceneObject* kill = g->killBuble.get();
        if (emitter && kill) {
            if (auto* collider = kill->GetComponent<engine::BoxCollider2D>()) emitter->trigger.AddCollider(collider);
        }
    }
    MoveFizz(fizzSize, fizzY);
    _drinkData.sodaName = sodaTemplate ? sodaTemplate->name() : std::string();
    // The target values are noted, not the fizz's present size, so moving on before the rise has
    // ended loses nothing.
    _drinkData.fizzSize = fizzSize;
    _drinkData.fizzY = fizzY;
}

void CreateDrinkController::AddDecoration(engine::SceneObject* decorationTemplate) {
    ShowNext();
    SetShown(removeLastDecoration, true);
    Glass* g = glass.get();
    engine::SceneObject* anchor = g ? g->decorationPos.get() : nullptr;
    // The first call puts the finger on the decoration anchor and clears the flag. From then on a
    // press (see Update) or the next decoration hides it for good.
    if (isFingerNavShow) {
        if (engine::SceneObject* finger = fingerNav.get()) {
            finger->SetActive(true);
            if (anchor) finger->transform()->setPosition(anchor->transform()->position());
        }
        isFingerNavShow = false;
    } else {
        SetShown(fingerNav, false);
    }
    if (!decorationTemplate || !g) return;
    engine::SceneObject* layer = g->parenDecoration.get();
    // Without a decoration layer the copy goes directly under the glass, so it still moves and
    // scales with it.
    engine::SceneObject* placed = engine::Instantiate(decorationTemplate, layer ? layer : g->sceneObject());
    if (!placed) return;
    // The counter starts at -999, so the first decoration gets -998 and the second -997, and a
    // later one draws over those before it. Removing decorations does not lower it, so an order is
    // not used twice.
    ++decorationCanvas;
    if (engine::Canvas* canvas = placed->GetComponent<engine::Canvas>()) canvas->sortingOrder = decorationCanvas;
    placed->SetAsFirstSibling();
    // Set in world space, since the anchor and the layer need not share a parent.
    if (anchor) placed->transform()->setPosition(anchor->transform()->position());
    _drinkData.SaveDecorationData(decorationTemplate, placed);
}

// One button serves two steps, so the stage decides what goes. In the soda step the fizz sinks
// back to its low height as the soda is destroyed.
void CreateDrinkController::RemoveLastDecorationOrSoda() {
    if (soda.get() && currentStage == CreateStage::SelectSoda) {
        MoveFizz(kNoFizzHeight, 0.f);
        engine::Object::Destroy(soda.get());
        soda = nullptr;
    }
    if (currentStage == CreateStage::SelectDecoration) _drinkData.RemoveLastDecoration();
    // Shown even when nothing is left, so the player can move on without choosing anything again.
    ShowNext();
}

void CreateDrinkController::RemoveAllDecoration() {
    _drinkData.RemoveAllDecoration();
    ShowNext();
}

// Only a text of length zero is refused; a single space counts as a name. Clearing the field after
// a valid name hides the next button again, so the step cannot be left with an empty field.
void CreateDrinkController::OnEndDrinkName() {
    engine::InputField* field = inputFieldName.get();
    if (!field) return;
    const std::string& text = field->text();
    if (!text.empty()) {
        // Kept byte for byte as the field accepted it; the field's own limit is the only one.
        _drinkData.drinkName = text;
        ShowNext();
    } else {
        SetShown(alertName, true);
        SetShown(nextStepBtn, false);
    }
}

void CreateDrinkController::CheckNextInputName() { OnEndDrinkName(); }

void CreateDrinkController::ShowAlert() {
    engine::SceneObject* alert = alertBack.get();
    if (!alert) return;
    engine::Transform* t = alert->transform();
    // The start height is set on each call, so the alert rises from -1500 again even if it already
    // stood at 0. The easing carries it a little above 0 before it settles.
    t->setLocalPosition({t->localPosition().x, kAlertStartY, 0});
    engine::Tweens::LocalMoveY(t, 0.f, kAlertSeconds).SetEase(engine::Ease::OutBack);
}

void CreateDrinkController::SetPlayOnCreate() {
    // A save the disk refused at the end is tried once more; the drink scene is asked to play the
    // newest drink only when this one is stored, never an older one in its place.
    const bool ended = static_cast<int32_t>(currentStage) >= static_cast<int32_t>(CreateStage::End);
    // When the End step has already stored the drink, saved_ is true and no second save is made.
    if (ended && !saved_) saved_ = _drinkData.SaveData();
    // Set before the scene is loaded: the flag is static, so it outlives this controller and is
    // there for the drink scene to read.
    Controller::playFromCreate = !ended || saved_;
    engine::SceneManager::LoadScene(kDrinkScene);
}

}  // namespace game
