// The panel switcher: the carousel and drink states, the far-tilt hiding of the in-drink menus and
// the hide-menu button.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "game/drink/Fizz.h"
#include "game/drink/JuiceOption.h"
#include "tests/game/drink/DrinkRig.h"

namespace fizztest {
namespace {

class Panels : public DrinkRig {
  protected:
    // The three in-drink menus.
    static int MenusShown() {
        return int(Shown("/Canvas/Main/Drinks/Mixzer")) + int(Shown("/Canvas/Main/Drinks/RefillPannel")) +
               int(Shown("/Canvas/Main/Drinks/BGBtnPanel"));
    }
    // Tilts the phone so that the glass settles at `degrees` (positive: top to the right).
    void TiltTo(float degrees) {
        const float r = degrees * 3.14159265f / 180.f;
        engine::Input::ScriptTilt({std::sin(r), -std::cos(r), 0});
        Frames(60);
    }
};

TEST_F(Panels, TappingAGlassSwitchesToTheDrinkStateAndBackReturns) {
    StartRig();
    EXPECT_TRUE(Shown("/Canvas/Main/Title"));
    EXPECT_TRUE(Shown("/Canvas/Main/BtnRight"));
    EXPECT_FALSE(Shown("/Canvas/Main/Drinks/Back"));
    EXPECT_FALSE(panels().isPlaying);

    Tap(kGlass0);
    EXPECT_TRUE(panels().isPlaying);
    for (const char* hidden :
         {"/Canvas/Main/Title", "/Canvas/Main/JuicePannel", "/SpriteMask", "/Canvas/Main/BtnRight",
          "/Canvas/Main/BtnLeft", "/Canvas/Main/AddBtn", "/Canvas/Main/BeachTableBtn",
          "/Canvas/Main/TopLeftPanel", "/Canvas/Main/ScrollBGBtn"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
    for (const char* shown : {"/Canvas/Main/Drinks", "/Fizzs", "/Canvas/Main/Drinks/Back",
                              "/Canvas/Main/Drinks/Mixzer", "/Canvas/Main/Drinks/RefillPannel"}) {
        EXPECT_TRUE(Shown(shown)) << shown;
    }

    Tap(kBack);
    for (const char* shown : {"/Canvas/Main/Title", "/Canvas/Main/JuicePannel", "/SpriteMask",
                              "/Canvas/Main/BtnRight", "/Canvas/Main/BtnLeft", "/Canvas/Main/AddBtn",
                              "/Canvas/Main/BeachTableBtn", "/Canvas/Main/TopLeftPanel"}) {
        EXPECT_TRUE(Shown(shown)) << shown;
    }
    EXPECT_FALSE(Shown("/Canvas/Main/Drinks"));
    EXPECT_FALSE(Shown("/Fizzs"));
    EXPECT_TRUE(panels().isPlaying) << "never cleared";
}

// Beyond about 53.5 degrees either way (quaternion z beyond ±0.45) the menus hide; back within,
// they show again.
TEST_F(Panels, FarTiltHidesTheMenusEitherWay) {
    StartRig();
    PourFirstGlass();
    struct Case {
        float degrees;
        bool shown;
    };
    for (const Case c : {Case{50, true}, Case{57, false}, Case{0, true}, Case{-57, false}, Case{-50, true},
                         Case{120, false}, Case{0, true}}) {
        TiltTo(c.degrees);
        EXPECT_EQ(MenusShown(), c.shown ? 3 : 0) << c.degrees << " degrees";
    }
}

// After the finish's ShowMenu the automatic showing is suspended: a far tilt still hides, upright
// does not bring them back until the hide button is used twice.
TEST_F(Panels, ShowMenuSuspendsTheAutomaticShowing) {
    StartRig();
    PourFirstGlass();
    panels().ShowMenu();
    TiltTo(60);
    EXPECT_EQ(MenusShown(), 0);
    TiltTo(0);
    EXPECT_EQ(MenusShown(), 0) << "suspended";
    Tap("/Canvas/Main/Drinks/HideMenu");  // isHideMenu false: hides, and stays suspended
    EXPECT_EQ(MenusShown(), 0);
    EXPECT_TRUE(panels().isHideMenu);
    Tap("/Canvas/Main/Drinks/HideMenu");  // shows them and lifts the suspension
    EXPECT_EQ(MenusShown(), 3);
    EXPECT_FALSE(panels().isMenuHideFromBtn);
    EXPECT_FALSE(panels().isHideMenu);
    TiltTo(60);
    TiltTo(0);
    EXPECT_EQ(MenusShown(), 3);
}

// Before any drink the hide button and SetActiveMenu do nothing.
TEST_F(Panels, MenuCallsWaitForTheFirstDrink) {
    StartRig();
    panels().HideMenu();
    EXPECT_FALSE(panels().isHideMenu);
    panels().SetActiveMenu(false);
    panels().HideMenuPlaying();
    panels().ShowMenuPlaying();  // no test of isPlaying: the menus are shown (inside the hidden drink view)
    EXPECT_TRUE(At("/Canvas/Main/Drinks/Mixzer")->activeSelf());
    EXPECT_FALSE(Shown("/Canvas/Main/Drinks/Mixzer"));
}

}  // namespace
}  // namespace fizztest
