// Twenty taps a second on every button of the drink scene, through the event system, with shakes
// in between, while the glass is poured, drunk, refilled and left: nothing breaks, no pour starts
// on top of a pour in view, and the add-in limit holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/input/Input.h"
#include "game/drink/Fizz.h"
#include "game/drink/Menus.h"
#include "game/drink/Mixer.h"
#include "tests/game/drink/DrinkRig.h"

namespace fizztest {
namespace {

class TapStress : public DrinkRig {};

TEST_F(TapStress, TwentyTapsASecondOnEveryButton) {
    StartRig();
    const std::string f = kFruitButtons;
    const std::vector<std::string> buttons = {kGlass0,
                                              "/Canvas/Main/BtnRight",
                                              "/Canvas/Main/BtnLeft",
                                              "/Canvas/Main/TopLeftPanel/BgToggle",
                                              "/Canvas/Main/ScrollBGBtn/Bg0",
                                              "/Canvas/Main/ScrollBGBtn/Bg2",
                                              "/Canvas/Main/BeachTableBtn",
                                              "/Canvas/Landscape/BackToMain",
                                              "/Canvas/Main/Drinks/Mixzer/Fruits",
                                              f + "/IceButton",
                                              f + "/StrawberryButton",
                                              f + "/AppleButton",
                                              f + "/BlackBerryButton",
                                              f + "/rasBerryButton",
                                              f + "/grapeFruitButton",
                                              f + "/CherryButton",
                                              f + "/DonnoButton",
                                              f + "/OrangeButton",
                                              f + "/MangoButton",
                                              f + "/PineAppleButton",
                                              f + "/WaterMelonButton",
                                              f + "/BlueBerry",
                                              kRefill,
                                              "/Canvas/Main/Drinks/HideMenu",
                                              "/Canvas/Main/Drinks/BGBtnPanel/BgToggle",
                                              kBack};
    // Toggles get one tap a round, so the panels they open stay open for the next buttons.
    auto burstOf = [&](const std::string& b) {
        for (const char* toggle : {"Fruits", "BgToggle", "HideMenu", "BeachTableBtn", "BackToMain", "Back"}) {
            if (b.size() >= std::string(toggle).size() && b.ends_with(std::string("/") + toggle)) return 1;
        }
        return 4;
    };
    int taps = 0;
    int pours = 0;
    int mostAddIns = 0;
    for (int round = 0; round < 12; ++round) {
        if (round % 3 == 1) MouthOverGlass();  // drink (and finish) during some rounds
        if (round % 3 == 2) MouthAway();
        for (size_t k = 0; k < buttons.size(); ++k) {
            const std::string& b = buttons[k];
            // Each button gets a burst: tap, one frame, tap … twenty a second.
            for (int burst = 0; burst < burstOf(b); ++burst) {
                if (!Shown(b)) break;
                const bool pouringInView = game::Fizz::isRefilling && Shown("/Fizzs");
                const int before = SoundCount("pour beer");
                if (k % 5 == 0) engine::Input::ScriptShake();
                Tap(b);
                Frames(1);
                ++taps;
                if (SoundCount("pour beer") > before) {
                    ++pours;
                    EXPECT_FALSE(pouringInView) << "a pour started on top of a pour, by " << b;
                }
                mostAddIns = std::max(mostAddIns, game::Menus::fruitCount);
                ASSERT_LE(game::Menus::fruitCount, menus().maxFruit);
                ASSERT_LE(engine::FindObjectsOfType<game::Mixer>().size(), size_t(menus().maxFruit));
            }
        }
        Frames(20);
    }
    EXPECT_GT(taps, 300);
    EXPECT_GT(pours, 3);
    EXPECT_EQ(mostAddIns, menus().maxFruit) << "the limit was reached";
    // The scene still plays: back to the carousel, a new drink pours and fills.
    if (Shown(kBack)) Tap(kBack);
    if (Shown("/Canvas/Landscape/BackToMain")) Tap("/Canvas/Landscape/BackToMain");
    MouthAway();
    PourFirstGlass();
    EXPECT_GE(Level(), game::Fizz::kFullLevel);
}

}  // namespace
}  // namespace fizztest
