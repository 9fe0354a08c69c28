// The add-in panel: the thirteen buttons and their templates, the limit and its notice, the drop
// place, random mass and size, the one splash, the refill of a finished drink, the back button
// during a pour, and the shake that refills.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Event.h"
#include "framework/time/VXTime.h"
#include "game/drink/Fizz.h"
#include "game/drink/Menus.h"
#include "game/drink/Mixer.h"
#include "game/drink/ShakeRefill.h"
#include "tests/game/drink/DrinkRig.h"

namespace fizztest {
namespace {

using engine::SceneObject;
using game::Fizz;
using game::Menus;

class AddIns : public DrinkRig {
  protected:
    static std::vector<game::Mixer*> Live() { return engine::FindObjectsOfType<game::Mixer>(); }
    // The add-in made by the last button call: the newest root carrying a Mixer.
    static SceneObject* Newest() {
        auto all = Live();
        return all.empty() ? nullptr : all.back()->sceneObject();
    }
    static void Call(const std::string& operation) {
        std::string error;
        ASSERT_TRUE(
            engine::InvokeOperation(menus().sceneObject(), "Menus", operation, engine::Value::None(), &error))
            << operation << ": " << error;
    }
    void OpenFruitButtons() {
        Frames(1);  // the panel's first Start (its Reset) runs in the frame after it is first shown
        if (!Shown(kFruitButtons)) Tap("/Canvas/Main/Drinks/Mixzer/Fruits");
        ASSERT_TRUE(Shown(kFruitButtons));
    }
    void FinishDrink() {
        PourFirstGlass();
        DrinkUp();
        MouthAway();
        Frames(2);
    }
};

// With 30 add-ins counted every button only shows the notice, for 0.8 s of game time.
TEST_F(AddIns, ThirtyAddInsThenEveryButtonOnlyWarns) {
    StartRig();
    PourFirstGlass();
    OpenFruitButtons();
    for (int i = 0; i < 30; ++i) Tap(std::string(kFruitButtons) + "/IceButton");
    EXPECT_EQ(Menus::fruitCount, 30);
    EXPECT_EQ(Live().size(), 30u);
    EXPECT_EQ(SoundCount("ice drop"), 30);
    for (const auto& r : sounds()) {
        if (r.group != "ice drop") continue;
        EXPECT_FLOAT_EQ(r.delaySeconds, 0.3f);
        EXPECT_FLOAT_EQ(r.volume, 1.f);
    }
    EXPECT_FALSE(Shown(kWarning));

    Tap(std::string(kFruitButtons) + "/OrangeButton");
    EXPECT_TRUE(Shown(kWarning));
    EXPECT_EQ(Live().size(), 30u);
    EXPECT_EQ(Menus::fruitCount, 30);
    Wait(0.6f);
    EXPECT_TRUE(Shown(kWarning));
    Wait(0.3f);
    EXPECT_FALSE(Shown(kWarning)) << "gone after 0.8 s";
    for (const char* button : {"IceButton", "CherryButton", "BlueBerry", "PineAppleButton"}) Call(button);
    EXPECT_EQ(Live().size(), 30u);
    EXPECT_EQ(SoundCount("ice drop"), 30) << "no sound without an add-in";
}

// Every button copies its template(s) at (x, 5.5, 0), x uniform in [−2.2, 2.21], turned as the
// panel is; the two-template buttons pick both; the templates stay where they are.
TEST_F(AddIns, EachButtonDropsItsTemplatesAtTheTopOfTheGlass) {
    StartRig();
    PourFirstGlass();
    menus().maxFruit = 100000;
    menus().transform()->setEulerAngles({0, 0, 30});
    struct Case {
        const char* button;
        std::set<std::string> templates;
        bool randomMass;
    };
    const Case cases[] = {
        {"IceButton", {"Ice"}, true},
        {"StrawberryButton", {"Strawberry"}, false},
        {"AppleButton", {"Apple"}, false},
        {"BlackBerryButton", {"BlackBerry", "BlackBerry2"}, true},
        {"rasBerryButton", {"rasberry1", "rasberry2"}, true},
        {"grapeFruitButton", {"grapefruit"}, false},
        {"CherryButton", {"Cherry"}, false},
        {"DonnoButton", {"Donno"}, false},
        {"OrangeButton", {"Orange", "Orange2"}, true},
        {"MangoButton", {"GreenLemon"}, false},
        {"PineAppleButton", {"PineApple", "PineApple2"}, true},
        {"WaterMelonButton", {"WaterMelon"}, false},
        {"BlueBerry", {"blueBerry"}, false},
    };
    float minX = 10, maxX = -10;
    for (const Case& c : cases) {
        std::map<std::string, int> picked;
        std::set<float> masses;
        for (int i = 0; i < 60; ++i) {
            const int before = Menus::fruitCount;
            Call(c.button);
            ASSERT_EQ(Menus::fruitCount, before + 1) << c.button;
            SceneObject* copy = Newest();
            ASSERT_NE(copy, nullptr);
            picked[copy->name()] += 1;
            const engine::Vector3 p = copy->transform()->position();
            EXPECT_FLOAT_EQ(p.y, 5.5f);
            EXPECT_FLOAT_EQ(p.z, 0.f);
            EXPECT_GE(p.x, -2.2f);
            EXPECT_LE(p.x, 2.21f);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            EXPECT_NEAR(copy->transform()->eulerAngles().z, 30.f, 1e-3f) << "the panel's turn";
            const float mass = copy->GetComponent<engine::Rigidbody2D>()->mass();
            masses.insert(mass);
            EXPECT_GE(mass, 1.f);
            EXPECT_LE(mass, 2.5f);
            engine::Object::Destroy(copy);
        }
        Frames(1);
        std::set<std::string> names;
        for (const auto& [name, n] : picked) {
            names.insert(name);
            if (c.templates.size() == 2) {
                EXPECT_GE(n, 15) << c.button << " picks " << name << " about half the time";
            }
        }
        EXPECT_EQ(names, c.templates) << c.button;
        EXPECT_EQ(masses.size() > 1, c.randomMass) << c.button;
        if (!c.randomMass) {
            EXPECT_EQ(*masses.begin(), 1.f) << c.button << " keeps the template's mass";
        }
    }
    EXPECT_LT(minX, -1.5f);
    EXPECT_GT(maxX, 1.5f);
    EXPECT_EQ(SoundCount("ice drop"), 60) << "only the ice has a sound";
    for (const Case& c : cases) {
        for (const std::string& name : c.templates) {
            const engine::Vector3 p = At("/Templates/" + name)->transform()->position();
            EXPECT_EQ(p, engine::Vector3(8, 0, 0)) << name << " stays put";
        }
    }
}

// Before its first frame an add-in grows by 1.3–1.5 on every axis and turns to a whole degree.
TEST_F(AddIns, MixerSizesAndTurnsEachAddIn) {
    StartRig();
    PourFirstGlass();
    menus().maxFruit = 1000;
    std::set<int> turns;
    for (int i = 0; i < 40; ++i) Call("CherryButton");
    Frames(1);
    for (game::Mixer* m : Live()) {
        const engine::Vector3 s = m->transform()->localScale();
        EXPECT_GE(s.x, 1.3f);
        EXPECT_LE(s.x, 1.5f);
        EXPECT_EQ(s.y, s.x);
        EXPECT_EQ(s.z, s.x);
        const float z = m->transform()->eulerAngles().z;
        EXPECT_NEAR(z, std::round(z), 2e-3f) << "a whole degree";
        turns.insert(int(std::lround(z)) % 360);
    }
    EXPECT_GT(turns.size(), 20u);

    game::Mixer* one = Live().front();
    int light = 0;
    for (int i = 0; i < 2000; ++i) {
        one->RandomMass();
        const float mass = one->GetComponent<engine::Rigidbody2D>()->mass();
        ASSERT_GE(mass, 1.f);
        ASSERT_LE(mass, 2.5f);
        light += mass <= 1.3f ? 1 : 0;
    }
    EXPECT_NEAR(light / 2000.f, 0.2f, 0.04f) << "one in five keeps the light mass";
}

// An add-in falling through "colliderSound" splashes once, even when it passes the zone again.
TEST_F(AddIns, EachAddInSplashesOnce) {
    StartRig();
    PourFirstGlass();
    Call("StrawberryButton");
    SceneObject* first = Newest();
    Frames(60);  // falls through the surface at y = 3
    EXPECT_EQ(SoundCount("object drop water"), 1);
    EXPECT_TRUE(first->GetComponent<game::Mixer>()->isPlaySound);
    first->transform()->setPosition({0, 5.5f, 0});
    first->GetComponent<engine::Rigidbody2D>()->setVelocity({0, 0});
    Frames(60);
    EXPECT_EQ(SoundCount("object drop water"), 1) << "not again";
    Call("AppleButton");
    Frames(60);
    EXPECT_EQ(SoundCount("object drop water"), 2) << "another add-in splashes on its own";
}

// Refill acts only on a finished drink that is not pouring: it plays the pour, turns the glass
// upright, puts the liquid at world (0, −4.6, 0) with drag 0 and pours; later calls find it pouring.
TEST_F(AddIns, RefillOnlyPoursAFinishedDrink) {
    StartRig();
    Tap(kGlass0);
    ClearSounds();
    menus().Refill();
    EXPECT_EQ(SoundCount("pour beer"), 0) << "pouring already";
    for (int i = 0; i < 300 && Fizz::isRefilling; ++i) Frames(1);
    menus().Refill();
    EXPECT_FALSE(Fizz::isRefilling) << "full, not finished";
    EXPECT_EQ(SoundCount("pour beer"), 0);

    DrinkUp();
    MouthAway();
    engine::Input::ScriptTilt({0.5f, -0.8f, 0});
    Frames(30);
    ASSERT_GT(At("/Fizzs")->transform()->eulerAngles().z, 10.f);
    menus().Refill();
    EXPECT_TRUE(Fizz::isRefilling);
    EXPECT_EQ(SoundCount("pour beer"), 1);
    EXPECT_NEAR(At("/Fizzs")->transform()->eulerAngles().z, 0.f, 1e-3f);
    const engine::Vector3 p = fizz().transform()->position();
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_FLOAT_EQ(p.y, -4.6f);
    EXPECT_FLOAT_EQ(liquidBody().linearDrag(), 0.f);
    menus().Refill();
    EXPECT_EQ(SoundCount("pour beer"), 1) << "the second call finds it pouring";

    engine::Input::ScriptTilt({0, -1, 0});
    for (int i = 0; i < 300 && Fizz::isRefilling; ++i) Frames(1);
    EXPECT_FALSE(Fizz::isRefilling);
    EXPECT_FALSE(fizz().isEnd);
    EXPECT_GE(Level(), Fizz::kFullLevel);
}

// The back button during a pour stops the pouring sound, removes every timer, destroys the
// add-ins and returns to the carousel with nothing counted.
TEST_F(AddIns, BackDuringAPourStopsEverything) {
    StartRig({.audio = true});
    UseLoopingSounds();
    Tap(kGlass0);
    ASSERT_TRUE(engine::SoundGroupPlayer::IsPlaying("pour beer"));
    OpenFruitButtons();
    Tap(std::string(kFruitButtons) + "/IceButton");
    Tap(std::string(kFruitButtons) + "/CherryButton");
    ASSERT_TRUE(Fizz::isRefilling);
    ASSERT_EQ(Live().size(), 2u);
    Fizz::morePower = 7;

    Tap(kBack);
    EXPECT_FALSE(engine::SoundGroupPlayer::IsPlaying("pour beer"));
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Menus::fruitCount, 0);
    EXPECT_FLOAT_EQ(Fizz::morePower, 2.f);
    EXPECT_TRUE(VX::VXTime::TimeInfoList().empty());
    EXPECT_TRUE(Shown("/Canvas/Main/JuicePannel"));
    EXPECT_TRUE(Shown("/Canvas/Main/TopLeftPanel"));
    EXPECT_FALSE(Shown("/Canvas/Main/Drinks/Back"));
    EXPECT_FALSE(Shown("/Fizzs"));
    EXPECT_FLOAT_EQ(Level(), Fizz::kBottom);
    EXPECT_FALSE(At("/Canvas/Main/Drinks/Mixzer/FruitsButtons")->activeSelf());
    EXPECT_FALSE(menus().isFruitsButtonsActive);

    // The next drink pours from the bottom again.
    Tap(kGlass0);
    EXPECT_TRUE(Fizz::isRefilling);
    EXPECT_TRUE(engine::SoundGroupPlayer::IsPlaying("pour beer"));
}

// The shake: the threshold 2 is squared before the first frame, and a jump of the acceleration
// counts against the filtered value, which has moved a sixtieth of the way: 2.0 is not enough,
// 2.05 is.
TEST_F(AddIns, ShakeNeedsAChangeOfTwoAgainstTheFilteredValue) {
    StartRig();
    FinishDrink();
    auto* shake = At("/Fizzs/Shake")->GetComponent<game::ShakeRefill>();
    EXPECT_FLOAT_EQ(shake->shakeDetectionThreshold, 4.f);
    EXPECT_FLOAT_EQ(shake->lowPassFilterFactor, 1.f / 60.f);
    struct Case {
        float jump;
        bool refills;
    };
    for (const Case c : {Case{2.0f, false}, Case{2.05f, true}}) {
        ASSERT_FALSE(Fizz::isRefilling);
        shake->lowPassValue = {0, -1, 0};
        engine::Input::ScriptTilt({0, -1, c.jump});
        Frames(1);
        EXPECT_EQ(Fizz::isRefilling, c.refills) << c.jump;
        engine::Input::ScriptTilt({0, -1, 0});
        Frames(1);
    }
}

// Shaking a full or pouring glass does nothing; a finished one refills once.
TEST_F(AddIns, ShakingRefillsOnlyAFinishedGlassAndOnlyOnce) {
    StartRig();
    Tap(kGlass0);
    ClearSounds();
    engine::Input::ScriptShake();
    Frames(10);
    EXPECT_EQ(SoundCount("pour beer"), 0) << "pouring";
    for (int i = 0; i < 300 && Fizz::isRefilling; ++i) Frames(1);
    engine::Input::ScriptShake();
    Frames(10);
    EXPECT_FALSE(Fizz::isRefilling) << "full";
    EXPECT_EQ(SoundCount("pour beer"), 0);

    DrinkUp();
    MouthAway();
    Frames(2);
    engine::Input::ScriptShake();
    Frames(10);
    EXPECT_TRUE(Fizz::isRefilling);
    EXPECT_EQ(SoundCount("pour beer"), 1) << "later shake frames find it pouring";
}

}  // namespace
}  // namespace fizztest
