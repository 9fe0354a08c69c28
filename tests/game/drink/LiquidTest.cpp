// The liquid body and the panels around it: the pour, drinking at the mouth, the finish and its
// timers, the end collider, the gravity-zone flags and the far-tilt hiding of the menus.

#include <gtest/gtest.h>

#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/Preferences.h"
#include "framework/time/VXTime.h"
#include "game/drink/Accle.h"
#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "game/drink/GrivityControl.h"
#include "game/drink/JuiceOption.h"
#include "game/drink/Menus.h"
#include "game/drink/Mixer.h"
#include "tests/game/drink/DrinkRig.h"

namespace fizztest {
namespace {

using game::Fizz;

class Liquid : public DrinkRig {};

void Nothing() {}

// A tap pours from local y −5; the first frame whose level reaches 2.7 ends the pour with drag 500,
// and every frame before it had drag 0 and wiped every timer of the system.
TEST_F(Liquid, PourRisesFromTheBottomAndStopsAtTheFirstFullFrame) {
    StartRig();
    Tap(kGlass0);
    // The tap's second frame ran the first frame of the pour; the body starts at the bottom.
    ASSERT_TRUE(Fizz::isRefilling);
    int frames = 0;
    float last = Level();
    EXPECT_LE(last, -4.f);
    while (Fizz::isRefilling && frames < 300) {
        VX::VXTime::Add(VX::VoidDelegate(&Nothing, "Nothing"), 10.f, 1);
        Frames(1);
        ++frames;
        const float y = Level();
        if (Fizz::isRefilling) {
            EXPECT_LT(y, Fizz::kFullLevel) << "still pouring above the full level at frame " << frames;
            EXPECT_FLOAT_EQ(liquidBody().linearDrag(), 0.f);
            EXPECT_FALSE(VX::VXTime::HasTimer(VX::VoidDelegate(&Nothing, "Nothing")))
                << "timers go while pouring";
            EXPECT_GE(y, last) << "the liquid rises";
        } else {
            EXPECT_GE(y, Fizz::kFullLevel);
            EXPECT_LT(last, Fizz::kFullLevel) << "the pour ends at the first full frame";
        }
        last = y;
    }
    ASSERT_FALSE(Fizz::isRefilling);
    EXPECT_FLOAT_EQ(liquidBody().linearDrag(), Fizz::kRestingDrag);
    EXPECT_FALSE(fizz().isEnd);
    EXPECT_TRUE(Shown("/Bubbles"));
    EXPECT_FALSE(Shown(kRefill));
    // Full and at rest: an upright glass nobody drinks from stays full.
    const float full = Level();
    Frames(60);
    EXPECT_NEAR(Level(), full, 0.2f);
    EXPECT_FALSE(fizz().isEnd);
}

// While the liquid touches "BottleEnd" it is pushed down with drag 0, the tilt slows, the menus
// stay hidden, and "drink_one" is asked for again only once the voice of the last one has stopped.
TEST_F(Liquid, DrinkingAtTheMouthRequestsTheSoundOnlyWhenTheLastOneStopped) {
    StartRig({.audio = true});
    UseLoopingSounds();
    PourFirstGlass();
    ClearSounds();
    Fizz::morePower = 5.f;
    const float full = Level();

    MouthOverGlass();
    Frames(12);
    EXPECT_LT(Level(), full) << "drinking pushes the liquid down";
    EXPECT_FLOAT_EQ(liquidBody().linearDrag(), 0.f);
    EXPECT_TRUE(game::Accle::speedControl);
    EXPECT_FLOAT_EQ(Fizz::morePower, 2.f);
    EXPECT_FALSE(Shown("/Canvas/Main/Drinks/Mixzer")) << "hidden while drinking, upright or not";
    EXPECT_FALSE(Shown("/Canvas/Main/Drinks/RefillPannel"));
    ASSERT_TRUE(engine::SoundGroupPlayer::IsPlaying("drink_one"));
    EXPECT_EQ(SoundCount("drink_one"), 1) << "one request while its voice plays";

    engine::SoundGroupPlayer::Stop("drink_one");
    Frames(3);
    EXPECT_EQ(SoundCount("drink_one"), 2) << "asked for again once the voice stopped";

    MouthAway();
    Frames(3);
    EXPECT_FLOAT_EQ(liquidBody().linearDrag(), Fizz::kRestingDrag) << "at rest again once the contact ends";
    EXPECT_FALSE(game::Accle::speedControl);
    EXPECT_TRUE(Shown("/Canvas/Main/Drinks/Mixzer")) << "back once the contact ends";
}

// With the sound switch off the drink still empties; the facade refuses every request, so nothing
// reaches the sound package.
TEST_F(Liquid, DrinkingWithTheSoundOffStillEmptiesTheGlass) {
    StartRig({.audio = true});
    UseLoopingSounds();
    engine::Preferences::SetInt("isOnsound", 0);
    PourFirstGlass();
    DrinkUp();
    EXPECT_EQ(SoundCount("drink_one"), 0);
    EXPECT_FALSE(engine::SoundGroupPlayer::IsPlaying("drink_one"));
}

// Below −4.7 the drink finishes once: bubbles off at once, the menus (and the add-ins' removal)
// after 1.5 s of game time, the refill button after 5 s. Were the timers registered every frame,
// they would restart each frame and never fire.
TEST_F(Liquid, FinishRegistersItsTimersOnceAndTheyFireOnGameTime) {
    StartRig();
    PourFirstGlass();
    Tap("/Canvas/Main/Drinks/Mixzer/Fruits");
    Tap(std::string(kFruitButtons) + "/IceButton");
    Tap(std::string(kFruitButtons) + "/CherryButton");
    ASSERT_EQ(engine::FindObjectsOfType<game::GrivityControl>().size(), 2u);

    DrinkUp();
    MouthAway();
    const float finishedAt = engine::Time::time();
    Frames(1);
    EXPECT_FALSE(Shown("/Bubbles"));
    EXPECT_TRUE(fizz().isEnd);
    EXPECT_FALSE(panels().isMenuHideFromBtn);

    while (engine::Time::time() - finishedAt < game::Fizz::kMenusDelay - 0.1f) Frames(1);
    EXPECT_FALSE(panels().isMenuHideFromBtn) << "no menus before 1.5 s";
    EXPECT_EQ(engine::FindObjectsOfType<game::GrivityControl>().size(), 2u);
    Wait(0.25f);
    EXPECT_TRUE(panels().isMenuHideFromBtn) << "ShowMenu ran";
    EXPECT_TRUE(Shown("/Canvas/Main/Drinks/Mixzer"));
    EXPECT_EQ(engine::FindObjectsOfType<game::GrivityControl>().size(), 0u) << "the add-ins are gone";
    EXPECT_EQ(game::Menus::fruitCount, 2) << "they still count until the next reset";
    EXPECT_FALSE(Shown(kRefill));

    while (engine::Time::time() - finishedAt < game::Fizz::kRefillDelay - 0.1f) Frames(1);
    EXPECT_FALSE(Shown(kRefill)) << "no refill button before 5 s";
    Wait(0.25f);
    EXPECT_TRUE(Shown(kRefill));
    EXPECT_TRUE(fizz().isEnd);
}

// Leaving a finished drink within 1.5 s removes every timer: neither the menus nor the refill
// button come back afterwards.
TEST_F(Liquid, BackRightAfterTheFinishCancelsItsTimers) {
    StartRig();
    PourFirstGlass();
    DrinkUp();
    MouthAway();
    Frames(10);
    Tap(kBack);
    Wait(6.f);
    EXPECT_FALSE(panels().isMenuHideFromBtn);
    EXPECT_FALSE(Shown(kRefill));
    EXPECT_TRUE(Shown("/Canvas/Main/JuicePannel"));
}

// The end collider is 12 wide while the level is below −3, else 7.
TEST_F(Liquid, EndColliderWidthFollowsTheLevel) {
    StartRig();
    PourFirstGlass();
    auto* end = At("/Fizzs/End")->GetComponent<engine::BoxCollider2D>();
    struct Case {
        float y;
        float width;
    };
    for (const Case c : {Case{-4.5f, 12}, Case{-3.01f, 12}, Case{-3.f, 7}, Case{0.f, 7}, Case{2.8f, 7}}) {
        fizz().transform()->setLocalPosition({0, c.y, 0});
        liquidBody().setVelocity({0, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(end->size().x, c.width) << "level " << c.y;
        EXPECT_FLOAT_EQ(end->size().y, 1.f);
    }
}

// Touching a zone named "GrivityDown", "GrivityLeft" or "GrivityRight" raises its flag, which stays.
TEST_F(Liquid, GravityZonesRaiseTheirFlagsByName) {
    StartRig();
    PourFirstGlass();
    struct Case {
        const char* zone;
        bool* flag;
    };
    for (const Case c : {Case{"GrivityDown", &game::GrivityControl::grivityDown},
                         Case{"GrivityLeft", &game::GrivityControl::grivityLeft},
                         Case{"GrivityRight", &game::GrivityControl::grivityRight}}) {
        game::GrivityControl::ClearFlags();
        engine::SceneObject* zone = At(std::string("/Fizzs/") + c.zone);
        const engine::Vector3 away = zone->transform()->localPosition();
        zone->transform()->setLocalPosition({0, Level(), 0});
        Frames(3);
        EXPECT_TRUE(*c.flag) << c.zone;
        zone->transform()->setLocalPosition(away);
        Frames(3);
        EXPECT_TRUE(*c.flag) << c.zone << " stays raised";
        EXPECT_EQ(int(game::GrivityControl::grivityDown) + int(game::GrivityControl::grivityLeft) +
                      int(game::GrivityControl::grivityRight),
                  1)
            << "only " << c.zone;
    }
}

// Leaving the mouth zone during a refill keeps drag 0, so the pour goes on.
TEST_F(Liquid, LeavingTheMouthDuringAPourKeepsPouring) {
    StartRig();
    PourFirstGlass();
    DrinkUp();
    MouthAway();
    Frames(2);
    menus().Refill();
    ASSERT_TRUE(Fizz::isRefilling);
    MouthOverGlass();
    Frames(2);
    MouthAway();
    Frames(2);
    EXPECT_FLOAT_EQ(liquidBody().linearDrag(), 0.f);
    for (int i = 0; i < 300 && Fizz::isRefilling; ++i) Frames(1);
    EXPECT_FALSE(Fizz::isRefilling);
    EXPECT_GE(Level(), Fizz::kFullLevel);
}

}  // namespace
}  // namespace fizztest
