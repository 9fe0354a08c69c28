/*
 * Runs the drink scene from start-up to a chosen drink. Start restores the carousel position, has
 * the saved drinks filled in, applies the background and, when the creator asked for it, schedules
 * a press on the newest drink's button. PlayJuiceIndex then swaps the carousel controls for the
 * drinking ones, and SetBubble sets the emitters and the foam. The static scrollPosX and
 * playFromCreate carry state from one scene load to the next. Missing scene references are
 * skipped, so a partly filled scene still runs.
 */
#include "game/drink/Controller.h"

#include "audio/NAudioManager.h"
#include "engine/anim/Tweens.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/time/VXTime.h"
#include "game/custom/NSaveManager.h"
#include "game/drink/BeverageSetting.h"
#include "game/drink/BtnBG.h"
#include "game/drink/Fizz.h"
#include "game/drink/Glass.h"
#include "game/drink/JuiceOption.h"
#include "game/drink/ShowHide.h"
#include "services/NReview.h"

namespace game {

namespace {
const std::string kStartMusic = "thejazzpiano";
const std::string kPourSound = "pour beer";
constexpr float kHandOverDelay = 0.1f;
constexpr float kScrollSeconds = 0.3f;
constexpr float kFoamSway = 0.15f;
constexpr float kFoamSwaySeconds = 3.f;
}  // namespace

void Controller::Reflect(engine::TypeBuilder<Controller>& t) {
    t.Field("refillBtn", &Controller::refillBtn)
        .Field("allBubble", &Controller::allBubble)
        .Field("juice", &Controller::juice)
        .Field("juiceOption", &Controller::juiceOption)
        .Field("scrollContent", &Controller::scrollContent)
        .Field("spriteBG", &Controller::spriteBG)
        .Field("sunLight", &Controller::sunLight)
        .Field("scrollBGBtn", &Controller::scrollBGBtn)
        .Field("scrollFruit", &Controller::scrollFruit)
        .Field("fruitBtn", &Controller::fruitBtn)
        .Field("backBtn", &Controller::backBtn)
        .Field("beachTableBtn", &Controller::beachTableBtn)
        .Field("addBtn", &Controller::addBtn)
        .Field("topLeftPanel", &Controller::topLeftPanel)
        .Field("btnRight", &Controller::btnRight)
        .Field("btnLeft", &Controller::btnLeft)
        .Field("btnBgs", &Controller::btnBgs)
        .Field("fizz", &Controller::fizz)
        .Field("mixzer", &Controller::mixzer)
        .Field("fastBig", &Controller::fastBig)
        .Field("fastSmall", &Controller::fastSmall)
        .Field("slowBig", &Controller::slowBig)
        .Field("slowSmall", &Controller::slowSmall)
        .Field("soda", &Controller::soda)
        .Field("veryFast", &Controller::veryFast)
        .Field("topBig", &Controller::topBig)
        .Field("topSmall", &Controller::topSmall)
        .Field("bubbleTop", &Controller::bubbleTop)
        .Field("main", &Controller::main)
        .Field("lanscape", &Controller::lanscape)
        .Field("bgLanscape", &Controller::bgLanscape)
        .Field("spriteMask", &Controller::spriteMask)
        .Field("createGlasses", &Controller::createGlasses)
        .Field("allGlass", &Controller::allGlass)
        .Field("currentGlassIndex", &Controller::currentGlassIndex)
        .Property<float>("scrollPosX", &Controller::StaticScrollPosX, &Controller::SetStaticScrollPosX)
        .Property<bool>("playFromCreate", &Controller::StaticPlayFromCreate,
                        &Controller::SetStaticPlayFromCreate)
        .Operation("PlayJuiceIndex", &Controller::PlayJuiceIndex)
        .Operation("SetBubble", &Controller::SetBubble)
        .Operation("DisableBubble", &Controller::DisableBubble)
        .Operation("SetBG", &Controller::SetBGPicture)
        .Operation("LoadBG", &Controller::LoadBG)
        .Operation("ShowScrollBGBtn", &Controller::ShowScrollBGBtn)
        .Operation("ScrollRight", &Controller::ScrollRight)
        .Operation("ScrollLeft", &Controller::ScrollLeft)
        .Operation("SetCasvas", &Controller::SetCasvas);
}

void Controller::ResetStatics() {
    Instance = nullptr;
    scrollPosX = 0;
    playFromCreate = false;
}

void Controller::Awake() {
    Instance = this;
}

void Controller::Start() {
    NAudioManager::StopAll();
    // Must follow StopAll, which would otherwise silence the music just started.
    NAudioManager::PlayMusic(kStartMusic, 1.f);
    // The carousel stands where the player left it before it is filled: the saved drinks that will
    // be far from the screen there are made switched off.
    if (engine::SceneObject* content = scrollContent.get()) {
        engine::Transform* t = content->transform();
        engine::Vector3 p = t->position();
        p.x = scrollPosX;
        t->setPosition(p);
    }
    FillCarouselWithSavedDrinks();
    LoadBG();
    // The list is filled above, before this delayed call looks for its last entry.
    if (playFromCreate) VX::VXTime::Add(VX_BIND(this, Controller::PlayNewestCreatedDrink), kHandOverDelay, 1);
}

void Controller::FillCarouselWithSavedDrinks() {
    NSaveManager::LoadGlassListTo(scrollContent.get(), allGlass);
}

void Controller::PlayNewestCreatedDrink() {
    if (engine::SceneObject* content = scrollContent.get()) {
        engine::Transform* t = content->transform();
        engine::Vector3 p = t->position();
        // Moved before the button is pressed, so if the press leads to PlayJuiceIndex, that stores
        // 0 as the carousel position.
        p.x = 0;
        t->setPosition(p);
    }
    if (!createGlasses.empty()) {
        // createGlasses runs from oldest to newest, so the last entry is the drink just made.
        Glass* newest = createGlasses.back().get();
        if (engine::Button* button = newest ? newest->button.get() : nullptr) button->onClick.Invoke();
    }
    // Cleared even when no drink or button was found, so the next scene start does not play a
    // drink unasked.
    playFromCreate = false;
}

void Controller::PlayJuiceIndex(std::shared_ptr<engine::Sprite> sprite) {
    if (Fizz* body = fizz.get()) body->ResetFizz();
    NAudioManager::PlaySound(kPourSound, 1.f);
    // Remembered in a static, so the next Start puts the carousel back where this drink was
    // picked.
    if (engine::SceneObject* content = scrollContent.get()) scrollPosX = content->transform()->position().x;
    if (engine::SpriteRenderer* picture = juice.get()) picture->sprite = std::move(sprite);
    SetShown(mixzer, true);
    SetShown(scrollBGBtn, false);
    if (JuiceOption* panels = juiceOption.get()) panels->InitDrink();
    SetShown(backBtn, true);
    SetShown(topLeftPanel, false);
    SetShown(beachTableBtn, false);
    SetShown(addBtn, false);
    SetShown(btnRight, false);
    SetShown(btnLeft, false);
    // Ends the previous drink's endless foam sway. SetBubble starts the new one, so it has to run
    // after this method; a sway started earlier would be stopped here.
    fizzTween.Kill(false);
}

void Controller::SetBubble(BeverageSetting* beverageSetting) {
    // A null preset leaves the current emitters and foam as they are.
    if (!beverageSetting) return;
    // The lines below only switch emitters on, so the last preset's emitters must go off first.
    DisableBubble();
    const BeverageSetting& b = *beverageSetting;
    if (b.fastBig) SetShown(fastBig, true);
    if (b.fastSmall) SetShown(fastSmall, true);
    if (b.slowBig) SetShown(slowBig, true);
    if (b.slowSmall) SetShown(slowSmall, true);
    if (b.soda) SetShown(soda, true);
    if (b.veryFast) SetShown(veryFast, true);
    if (b.topBig) SetShown(topBig, true);
    if (b.topSmall) SetShown(topSmall, true);
    Fizz* body = fizz.get();
    // Without a liquid body or foam object only the scale and sway are skipped; emitters and
    // colour still apply.
    if (engine::SceneObject* foam = body ? body->fizzTop.get() : nullptr) {
        engine::Transform* t = foam->transform();
        // The height is set before the tween is made, because the sway is relative to it.
        t->setLocalScale({t->localScale().x, b.fizzSize, 0});
        // A preset applied twice in a row must not leave the first sway running underneath.
        fizzTween.Kill(false);
        // The sway adds 15% of the height and goes back, 3 s each way: a fizzSize of 2 moves
        // between 2 and 2.3.
        fizzTween = engine::Tweens::ScaleY(t, b.fizzSize * kFoamSway, kFoamSwaySeconds)
                        .SetRelative()
                        .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
    }
    if (engine::SpriteRenderer* top = bubbleTop.get()) top->color = b.colorBubble;
}

void Controller::DisableBubble() {
    SetShown(fastBig, false);
    SetShown(fastSmall, false);
    SetShown(slowBig, false);
    SetShown(slowSmall, false);
    SetShown(soda, false);
    SetShown(veryFast, false);
    SetShown(topBig, false);
    SetShown(topSmall, false);
}

void Controller::SetBG(std::shared_ptr<engine::Sprite> sprite, bool setActive) {
    // A null sprite is assigned too, which leaves the background without a picture.
    if (engine::SpriteRenderer* bg = spriteBG.get()) bg->sprite = std::move(sprite);
    SetShown(sunLight, setActive);
}

void Controller::SetBGPicture(std::shared_ptr<engine::Sprite> sprite) {
    SetBG(std::move(sprite), false);
}

void Controller::LoadBG() {
    // Overwrites the index of each button with its list position, the number BtnBG::SetBG later
    // stores. An empty slot still uses up its number, so the indices match btnBgs directly.
    for (size_t i = 0; i < btnBgs.size(); ++i) {
        if (BtnBG* b = btnBgs[i].get()) b->index = static_cast<int32_t>(i);
    }
    if (btnBgs.empty()) return;
    // With nothing stored this gives 1, the second button; in a list of one, 1 is out of range and
    // the first is used.
    const int32_t stored = engine::Preferences::GetInt(kBackgroundKey, kDefaultBackground);
    // A stored index outside this scene's list (another scene's list, an old build) falls back to
    // the first background.
    const size_t chosen =
        stored >= 0 && static_cast<size_t>(stored) < btnBgs.size() ? static_cast<size_t>(stored) : 0;
    BtnBG* button = btnBgs[chosen].get();
    // An empty slot at the chosen place leaves the present background alone.
    if (!button) return;
    engine::Image* picture = button->image.get();
    SetBG(picture ? picture->sprite : nullptr, button->isSunLight);
}

void Controller::ShowScrollBGBtn() {
    // Looks at the effective state, so a panel under an inactive parent counts as hidden and is
    // set active.
    if (engine::SceneObject* panel = scrollBGBtn.get()) panel->SetActive(!panel->activeInHierarchy());
}

void Controller::ScrollRight() {
    const auto count = static_cast<int32_t>(allGlass.size());
    // The count is signed so that an empty list gives -1 here and returns; unsigned it would wrap
    // to a huge number. With three entries scrolling stops at index 2.
    if (currentGlassIndex >= count - 1) return;
    ScrollTo(currentGlassIndex + 1);
}

void Controller::ScrollLeft() {
    if (currentGlassIndex <= 0) return;
    ScrollTo(currentGlassIndex - 1);
}

void Controller::ScrollTo(int32_t index) {
    engine::SceneObject* content = scrollContent.get();
    engine::SceneObject* first = allGlass.empty() ? nullptr : allGlass.front().get();
    engine::SceneObject* target = index >= 0 && static_cast<size_t>(index) < allGlass.size()
                                      ? allGlass[static_cast<size_t>(index)].get()
                                      : nullptr;
    // Updated even if the entry turns out to be missing, so the next tap goes on past the gap
    // instead of sticking at it.
    currentGlassIndex = index;
    if (!content || !first || !target) return;
    // Moves the content back by the target's distance from the first entry, so uneven spacing
    // works too. With the first at 100 and the target at 700, the content goes to local x -600,
    // and to 0 for the first entry itself.
    const float x = first->transform()->localPosition().x - target->transform()->localPosition().x;
    // The target is absolute, so a tap during a move retargets from wherever the content is.
    scrollTween_.Kill(false);
    // OutBack runs slightly past the target and settles back on it.
    scrollTween_ =
        engine::Tweens::LocalMoveX(content->transform(), x, kScrollSeconds).SetEase(engine::Ease::OutBack);
}

void Controller::SetCasvas(bool isMain) {
    if (isMain) {
        if (services::NReview* review = services::NReview::Instance.get()) review->ShowRateUs();
    } else if (engine::Image* bg = bgLanscape.get()) {
        // The landscape view copies the scene's picture at the moment of switching, so a
        // background changed later shows there only after another switch. Without a picture the
        // image is tinted black instead of showing as a white area.
        engine::SpriteRenderer* scene = spriteBG.get();
        bg->sprite = scene ? scene->sprite : nullptr;
        bg->color = bg->sprite ? engine::Color::White() : engine::Color::Black();
    }
    // The two canvases get opposite states from one flag, so one is hidden whenever the other is
    // shown.
    SetShown(main, isMain);
    SetShown(lanscape, !isMain);
    SetShown(spriteMask, isMain);
}

float Controller::StaticScrollPosX() const {
    return scrollPosX;
}
void Controller::SetStaticScrollPosX(float x) {
    // Stores the value only; the carousel itself moves when Start next reads it.
    scrollPosX = x;
}
bool Controller::StaticPlayFromCreate() const {
    return playFromCreate;
}
void Controller::SetStaticPlayFromCreate(bool play) {
    // Start is where this flag is tested, so setting it in a running scene starts no drink by
    // itself.
    playFromCreate = play;
}

}  // namespace game
