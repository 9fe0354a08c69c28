// The road of one drink through the shipped scene: start, pour, tilt and drink, the finish and its
// delays, refill by button and by shake, add-ins up to the limit, the back button, the carousel's ends.

#include <cmath>

#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameTypes.h"
#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "game/drink/JuiceOption.h"
#include "game/drink/Menus.h"
#include "tests/game/scene/SceneWorld.h"

namespace fizztest::scene {
namespace {

using game::Fizz;

// The gyroscope's gravity for a glass turned `degrees` (the emulated phone reports one).
std::string TiltTo(float degrees) {
    // Zero degrees gives "0 -1 0", the upright phone, and 90 gives about "1 0 0", the sideways
    // hold that other tests send directly. A negative angle flips only the x part.
    const float r = degrees * 3.14159265f / 180.f;
    return "tilt " + std::to_string(std::sin(r)) + " " + std::to_string(-std::cos(r)) + " 0";
}

class DrinkRoad : public SceneWorld {
protected:
    // Not the opposite of `MenusHidden`: with just one or two of the three panels showing, both
    // return false. A test that needs them all gone must therefore ask `MenusHidden`, not negate
    // this one.
    bool MenusVisible() { return Active(kMixer) && Active(kRefillPanel) && Active(kBgPanel); }
    bool MenusHidden() { return !Active(kMixer) && !Active(kRefillPanel) && !Active(kBgPanel); }
};

TEST_F(DrinkRoad, StartStopsEverythingPlaysTheJazzAppliesTheSecondBackgroundAndRestoresTheCarousel) {
    WorldOptions o;
    o.game = game::Definition();
    o.audio = true;
    // `StartWorld` is used instead of `Load` because `Load` would open the scene at once, and the
    // sound and the scroll offset below have to be in place before the scene starts.
    StartWorld(o);
    engine::SoundGroupPlayer::Play("pour beer");
    ASSERT_TRUE(engine::SoundGroupPlayer::IsPlaying("pour beer"));
    game::Controller::scrollPosX = -350.f;
    Script("scene GameScene");

    EXPECT_FALSE(engine::SoundGroupPlayer::IsPlaying("pour beer")) << "the start stops every sound";
    EXPECT_TRUE(engine::SoundGroupPlayer::IsPlaying("thejazzpiano"));
    // Without this check the volume loop below would pass even if the jazz had not been requested
    // at all.
    ASSERT_GE(SoundCount("thejazzpiano"), 1);
    for (const auto& r : sounds()) {
        if (r.group == "thejazzpiano") {
            EXPECT_FLOAT_EQ(r.volume, 1.f);
        }
    }
    auto* bg = At("/Background")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(bg->sprite);
    EXPECT_EQ(bg->sprite->name(), "bg_1") << "a first run shows the second background";
    EXPECT_TRUE(Active("/Background/SunLight")) << "the beach has the sun light";
    EXPECT_FLOAT_EQ(At(kContent)->transform()->position().x, -350.f) << "the carousel is where it was left";
    // The restored scroll offset does not change the selection, which stays on the first glass.
    EXPECT_EQ(game::Controller::Instance->currentGlassIndex, 0);
    EXPECT_TRUE(Active("/Canvas/Main/JuicePannel"));
    EXPECT_FALSE(Active(kDrinks));
    EXPECT_FALSE(Active(kFizzs));
}

TEST_F(DrinkRoad, ATappedGlassPoursFromTheBottomAndStopsAtTheFirstFullFrame) {
    Load();
    Script("tap " + GlassPath("beer"));
    EXPECT_TRUE(Fizz::isRefilling);
    EXPECT_NEAR(Level(), -5.f, 0.25f) << "the pour starts at the bottom";
    EXPECT_EQ(SoundCount("pour beer"), 1);
    EXPECT_TRUE(Active(kFizzs));
    EXPECT_TRUE(Active(kBubbles));
    auto* rb = At(kFizz)->GetComponent<engine::Rigidbody2D>();
    float last = Level();
    int frames = 0;
    // The cap of 600 frames is ten seconds at 1/60 s, so a pour that stalls ends in a failed check
    // instead of an endless loop. The flag is tested before each step, and the step that reaches
    // 2.7 leaves the loop, so the checks after it see that very frame.
    while (Level() < 2.7f && frames < 600) {
        ASSERT_TRUE(Fizz::isRefilling) << "stopped early at " << Level();
        EXPECT_FLOAT_EQ(rb->linearDrag(), 0.f);
        // The slack of 1e-4 absorbs rounding; `last` is the level one frame earlier.
        EXPECT_GE(Level(), last - 1e-4f) << "the liquid only rises while it pours";
        last = Level();
        Frames(1);
        ++frames;
    }
    EXPECT_GE(Level(), 2.7f);
    EXPECT_FALSE(Fizz::isRefilling) << "the pour ends in the first frame at the full level";
    EXPECT_FLOAT_EQ(rb->linearDrag(), 500.f);
    // Together the two limits place the pour between one and four seconds.
    EXPECT_GT(frames, 60) << "a pour takes a moment";
    EXPECT_LT(frames, 240) << "but not long";
    const float full = Level();
    Wait(2);
    EXPECT_NEAR(Level(), full, 0.05f) << "an upright full glass never drinks";
    EXPECT_EQ(SoundCount("drink_one"), 0);
}

TEST_F(DrinkRoad, TiltedToTheLipsItDrinksHidesTheMenusAndFinishesWithItsDelays) {
    Load();
    PourFull();
    ClearSounds();

    // Scripted here rather than through `DrinkUp`, because the menus have to be checked on each
    // frame of the turn.
    Script("tilt 1 0 0");
    auto* fizz = At(kFizz)->GetComponent<Fizz>();
    bool sawHidden = false;
    int frames = 0;
    while (!fizz->isEnd && frames < 600) {
        Frames(1);
        ++frames;
        // The z part of a turn about z is the sine of half the angle, and its sign follows the
        // direction, hence the absolute value. The 53.5 degree limit gives sin(26.75) = 0.450,
        // while 0.46 is about 54.8 degrees, so frames right at the limit are not judged.
        const float qz = std::fabs(At(kFizzs)->transform()->localRotation().z);
        if (qz > 0.46f) {
            EXPECT_TRUE(MenusHidden()) << "the menus hide beyond 53.5 degrees";
            sawHidden = true;
        }
    }
    ASSERT_TRUE(fizz->isEnd);
    // Proves that the check inside the loop ran at least once.
    EXPECT_TRUE(sawHidden);
    EXPECT_GE(SoundCount("drink_one"), 1);
    EXPECT_LT(frames, 5 * 60) << "a steady tilt empties a full glass in a few seconds";
    EXPECT_GT(frames, 90);
    EXPECT_FALSE(Active(kBubbles)) << "the bubbles stop at the finish";

    // Upright again, with two pieces of fruit dropped into the empty glass.
    const float t0 = engine::Time::time();
    // The add-ins fall about 0.6 s after the finish, well before the menus return at 1.5 s.
    Script("tilt 0 -1 0\nwait 0.6\ncall /GameController Menus IceButton\ncall /GameController Menus OrangeButton");
    // Waits for a moment counted from the finish, not from the previous call, so the steps do not
    // add up their errors. The second argument is just a cap: `until(1.4f)` may run up to 2.4 s
    // but stops once the clock reaches `t0` + 1.4.
    auto until = [&](float s) { RunUntil([&] { return engine::Time::time() >= t0 + s; }, s + 1.f); };
    until(1.4f);
    EXPECT_EQ(AddInCount(), 2) << "the add-ins stay until the menus return";
    EXPECT_FALSE(game::JuiceOption::Instance->isMenuHideFromBtn);
    until(1.6f);
    EXPECT_EQ(AddInCount(), 0);
    EXPECT_TRUE(game::JuiceOption::Instance->isMenuHideFromBtn) << "the menus came back at 1.5 s";
    // 4.9 and 5.1 bracket the 5 s delay, as 1.4 and 1.6 do for the menus.
    until(4.9f);
    EXPECT_FALSE(Active(kRefill));
    until(5.1f);
    EXPECT_TRUE(Active(kRefill)) << "the refill button comes 5 s after the finish";

    // Shown by the finish, the menus stay through a slight tilt and hide at a far one.
    struct Case {
        float degrees;
        bool visible;
    };
    // 50 and 57 lie on either side of the 53.5 degree limit, each tried in both directions. The
    // visible cases come first, so nothing here depends on the menus coming back after they were
    // hidden.
    for (const Case c : {Case{50, true}, Case{-50, true}, Case{57, false}, Case{-57, false}}) {
        Script(TiltTo(c.degrees) + "\nwait 0.5");
        EXPECT_EQ(MenusVisible(), c.visible) << c.degrees << " degrees";
        if (!c.visible) {
            EXPECT_TRUE(MenusHidden()) << c.degrees << " degrees";
        }
    }
}

// The parameter names the way to ask for the refill; the whole test runs once for each.
class Refill : public DrinkRoad, public ::testing::WithParamInterface<const char*> {};

TEST_P(Refill, AFinishedGlassPoursAgainWhileAFullOneIgnoresShakes) {
    Load();
    PourFull();
    ClearSounds();
    Script("shake\nwait 1");
    EXPECT_FALSE(Fizz::isRefilling) << "shaking a full glass does nothing";
    EXPECT_EQ(SoundCount("pour beer"), 0);

    DrinkUp();
    // 5.2 s outlasts the 5 s delay of the refill button, which the next line requires.
    Script("tilt 0 -1 0\nwait 5.2");
    ASSERT_TRUE(Active(kRefill));
    ClearSounds();
    // The parameter is wrapped in a string so that the text is compared and not the pointers.
    Script(std::string(GetParam()) == "button" ? "tap " + kRefill : "shake\nframes 8");
    EXPECT_TRUE(Fizz::isRefilling);
    EXPECT_EQ(SoundCount("pour beer"), 1);
    EXPECT_NEAR(At(kFizzs)->transform()->localEulerAngles().z, 0.f, 0.5f) << "the glass is set upright";
    EXPECT_NEAR(At(kFizz)->transform()->position().x, 0.f, 0.05f);
    EXPECT_NEAR(At(kFizz)->transform()->position().y, -4.6f, 0.4f);
    EXPECT_FALSE(Active(kRefill));
    ASSERT_TRUE(RunUntil([] { return !Fizz::isRefilling; }, 6.f));
    EXPECT_GE(Level(), 2.7f);
    // The sounds were last cleared before the refill, so a count of one means these two shakes
    // added no pour.
    Script("shake\nshake\nwait 1");
    EXPECT_EQ(SoundCount("pour beer"), 1) << "later shakes find the glass full";
}

INSTANTIATE_TEST_SUITE_P(ByButtonAndByShake, Refill, ::testing::Values("button", "shake"));

TEST_F(DrinkRoad, ThirtyAddInsThenEveryButtonOnlyWarnsForAMoment) {
    Load();
    PourFull();
    ClearSounds();
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "call /GameController Menus IceButton\n";
    Script(thirty);
    EXPECT_EQ(game::Menus::fruitCount, 30);
    EXPECT_EQ(SoundCount("ice drop"), 30);
    // Covers every sound since the clearing, so any request without the 0.3 s delay would fail
    // here too.
    for (const auto& r : sounds()) EXPECT_FLOAT_EQ(r.delaySeconds, 0.3f);
    // The first tap opens the fruit buttons, the second asks for the thirty-first piece.
    Script("tap " + kFruitBtn + "\ntap " + AddInPath("Strawberry"));
    EXPECT_TRUE(Active(kWarning));
    EXPECT_EQ(game::Menus::fruitCount, 30);
    // `fruitCount` is the game's own counter, while this counts the objects in the scene; both
    // must stop at 30.
    EXPECT_EQ(AddInCount(), 30) << "no add-in beyond the limit";
    Script("wait 0.7");
    EXPECT_TRUE(Active(kWarning));
    // The checks at about 0.7 s and 0.9 s bracket the 0.8 s notice.
    Script("wait 0.2");
    EXPECT_FALSE(Active(kWarning)) << "the notice shows for 0.8 s";
}

TEST_F(DrinkRoad, TheBackButtonDuringAPourStopsItAndClearsTheGlass) {
    // Audio is switched on because the test asks whether the pour sound is playing.
    Load(false, true);
    // Half a second is short enough to leave the pour running, and the two add-ins give the back
    // button something to clear.
    Script("tap " + GlassPath("cola") + "\nwait 0.5\ncall /GameController Menus IceButton\ncall /GameController Menus CherryButton");
    ASSERT_TRUE(Fizz::isRefilling);
    ASSERT_TRUE(engine::SoundGroupPlayer::IsPlaying("pour beer"));
    Script("tap " + kBack + "\nframes 1");
    EXPECT_FALSE(engine::SoundGroupPlayer::IsPlaying("pour beer"));
    EXPECT_EQ(AddInCount(), 0);
    EXPECT_EQ(game::Menus::fruitCount, 0);
    EXPECT_FLOAT_EQ(Fizz::morePower, 2.f);
    EXPECT_TRUE(Active("/Canvas/Main/JuicePannel"));
    EXPECT_TRUE(Active("/Canvas/Main/TopLeftPanel"));
    EXPECT_FALSE(Active(kDrinks));
    EXPECT_FALSE(Active(kFizzs));
    EXPECT_FLOAT_EQ(Level(), -5.f);
    // Longer than the 5 s refill delay, so a timer left over from this drink would have shown the
    // button by now.
    Script("wait 6");
    EXPECT_FALSE(Active(kRefill)) << "no timer of the left drink fires";
}

TEST_F(DrinkRoad, TheCarouselStopsAtItsEndsAndItsLastGlassPlaysItsOwnDrink) {
    Load();
    auto* controller = game::Controller::Instance.get();
    // The resting offset, against which both ends of the carousel are measured.
    const float x0 = At(kContent)->transform()->localPosition().x;
    Script("tap " + kBtnLeft + "\nwait 0.5");
    EXPECT_EQ(controller->currentGlassIndex, 0);
    EXPECT_FLOAT_EQ(At(kContent)->transform()->localPosition().x, x0);
    // Seven steps lead from glass 0 to glass 7, the last one. Each moves the content 700 to the
    // left, 4900 in all; the wait lets one slide end before the next tap.
    for (int i = 0; i < 7; ++i) Script("tap " + kBtnRight + "\nwait 0.4");
    EXPECT_EQ(controller->currentGlassIndex, 7);
    const float end = At(kContent)->transform()->localPosition().x;
    EXPECT_NEAR(end, x0 - 7 * 700.f, 1.f);
    Script("tap " + kBtnRight + "\nwait 0.5");
    EXPECT_EQ(controller->currentGlassIndex, 7);
    EXPECT_FLOAT_EQ(At(kContent)->transform()->localPosition().x, end);

    Script("tap " + GlassPath("coffee") + "\nframes 2");
    EXPECT_EQ(controller->juice->sprite->name(), "liquid_coffee");
    EXPECT_NEAR(At("/DrinkView/Fizzs/Glasses/Glass_coffee")->transform()->localPosition().y, 0.f, 1e-4f);
    // The chosen glass sits at height 0 and the others are parked 60 higher, so the height tells
    // which one is in use.
    EXPECT_NEAR(At("/DrinkView/Fizzs/Glasses/Glass_beer")->transform()->localPosition().y, 60.f, 1e-4f)
        << "the other glasses are out of sight";
    EXPECT_TRUE(Active(kBubbles + "/slowSmall")) << "the iced coffee's own bubbles";
    EXPECT_FALSE(Active(kBubbles + "/veryFast"));
}

TEST_F(DrinkRoad, TheTableButtonSwitchesViewsAndTheAddButtonOpensTheCreator) {
    Load();
    Script("tap /Canvas/Main/BeachTableBtn\nwait 0.3");
    EXPECT_TRUE(Active("/Lanscape"));
    EXPECT_FALSE(Active("/Canvas/Main"));
    Script("tap /Lanscape/Back\nwait 0.3");
    EXPECT_TRUE(Active("/Canvas/Main"));
    EXPECT_FALSE(Active("/Lanscape"));
    Script("tap /Canvas/Main/AddBtn\nwait 0.5");
    // The add button changes the scene itself, unlike the table button, which only swaps objects
    // within it.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "CreateScene");
}

}  // namespace
}  // namespace fizztest::scene
