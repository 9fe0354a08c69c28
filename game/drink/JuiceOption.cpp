/*
 * Shows and hides groups of scene objects to switch between the carousel and a running drink.
 * MainMenuInit and InitDrink set the two base states, and the in-drink menus all pass through
 * SetMenus. Update and SetActiveMenu drive those menus automatically from tilt and mouth contact,
 * and isMenuHideFromBtn holds that automation back after the button or ShowMenu has taken over.
 */
#include "game/drink/JuiceOption.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/drink/Accle.h"
#include "game/drink/Controller.h"
#include "game/drink/ShowHide.h"

namespace game {

void JuiceOption::Reflect(engine::TypeBuilder<JuiceOption>& t) {
    t.Field("BGBtnPanel", &JuiceOption::BGBtnPanel)
        .Field("JuicePannel", &JuiceOption::JuicePannel)
        .Field("RefillPannel", &JuiceOption::RefillPannel)
        .Field("Drinks", &JuiceOption::Drinks)
        .Field("Fizzs", &JuiceOption::Fizzs)
        .Field("SpriteMask", &JuiceOption::SpriteMask)
        .Field("title", &JuiceOption::title)
        .Field("isHideMenu", &JuiceOption::isHideMenu)
        .Field("isPlaying", &JuiceOption::isPlaying)
        .Field("isMenuHideFromBtn", &JuiceOption::isMenuHideFromBtn)
        .Operation("MainMenuInit", &JuiceOption::MainMenuInit)
        .Operation("InitDrink", &JuiceOption::InitDrink)
        .Operation("HideMenu", &JuiceOption::HideMenu)
        .Operation("HideMenuPlaying", &JuiceOption::HideMenuPlaying)
        .Operation("ShowMenuPlaying", &JuiceOption::ShowMenuPlaying)
        .Operation("ShowMenu", &JuiceOption::ShowMenu)
        .Operation("SetActiveMenu", &JuiceOption::SetActiveMenu);
}

void JuiceOption::ResetStatics() {
    Instance = nullptr;
}

void JuiceOption::Awake() {
    Instance = this;
}

void JuiceOption::Start() {
    MainMenuInit();
}

void JuiceOption::MainMenuInit() {
    SetShown(Drinks, false);
    SetShown(RefillPannel, false);
    SetShown(Fizzs, false);
    SetShown(JuicePannel, true);
    SetShown(SpriteMask, true);
    SetShown(title, true);
    if (Controller* c = Controller::Instance.get()) {
        SetShown(c->mixzer, false);
        SetShown(c->scrollBGBtn, false);
        SetShown(c->scrollFruit, false);
        SetShown(c->beachTableBtn, true);
        SetShown(c->addBtn, true);
        SetShown(c->btnRight, true);
        SetShown(c->btnLeft, true);
    }
}

void JuiceOption::InitDrink() {
    isPlaying = true;
    SetShown(title, false);
    SetShown(Drinks, true);
    SetShown(RefillPannel, true);
    SetShown(JuicePannel, false);
    SetShown(Fizzs, true);
    SetShown(SpriteMask, false);
    engine::Time::setTimeScale(1.f);
}

void JuiceOption::SetMenus(bool shown) {
    if (Controller* c = Controller::Instance.get()) SetShown(c->mixzer, shown);
    SetShown(RefillPannel, shown);
    SetShown(BGBtnPanel, shown);
}

// First press from the initial flags: SetMenus(false), then both flags become true, so Update does
// not show the menus again. Second press: SetMenus(true), then both flags become false and the
// automation resumes. SetMenus has to run first because it uses the old value of isHideMenu.
void JuiceOption::HideMenu() {
    if (!isPlaying) return;
    SetMenus(isHideMenu);
    isMenuHideFromBtn = !isHideMenu;
    isHideMenu = !isHideMenu;
}

void JuiceOption::HideMenuPlaying() {
    if (isPlaying) SetMenus(false);
}

void JuiceOption::ShowMenuPlaying() {
    SetMenus(true);
}

// isHideMenu is cleared so that the next press of the hide button hides the menus instead of
// showing them a second time.
void JuiceOption::ShowMenu() {
    SetMenus(true);
    isMenuHideFromBtn = true;
    isHideMenu = false;
}

void JuiceOption::SetActiveMenu(bool isHide) {
    // Fizz calls this with false on each step at the mouth and with true on leaving a trigger.
    if (!isMenuHideFromBtn && isPlaying) SetMenus(isHide);
}

void JuiceOption::Update() {
    engine::SceneObject* glass = Fizzs.get();
    // For a pure turn about z this component is the sine of half the angle: 60 degrees gives 0.5
    // and counts as far, 40 degrees gives about 0.34 and does not. Normalizing keeps the
    // comparison valid for a quaternion that is not of unit length. Without a glass the value 0
    // counts as upright.
    const float z = glass ? glm::normalize(glass->transform()->localRotation()).z : 0.f;
    if (z > kFarTiltQuaternionZ || z < -kFarTiltQuaternionZ) HideMenuPlaying();
    // While the liquid touches the mouth the contact keeps the menus hidden: showing them here
    // would only have the next physics step hide them again, every frame, and leave buttons on the
    // screen that ignore taps.
    else if (!isMenuHideFromBtn && !Accle::speedControl)
        ShowMenuPlaying();
}

}  // namespace game
