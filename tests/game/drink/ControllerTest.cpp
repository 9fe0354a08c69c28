// The drink scene's coordinator: start-up music, the stored background, the carousel and its
// remembered position, the creator's hand-over, the bubble preset and the view switch.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/drink/BtnBG.h"
#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "game/drink/Glass.h"
#include "tests/game/drink/DrinkRig.h"

namespace fizztest {
namespace {

using game::Controller;

class ControllerTest : public DrinkRig {
  protected:
    static constexpr const char* kContent = "/Canvas/Main/JuicePannel/Scroll/Content";
    // A distinct picture for each background button, given before the controller starts.
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    std::function<void()> GiveBackgroundPictures() {
        return [this] {
            for (int i = 0; i < 4; ++i) {
                pictures.push_back(engine::Sprite::Create(nullptr, {0, 0, 4, 4}));
                At("/Canvas/Main/ScrollBGBtn/Bg" + std::to_string(i))->GetComponent<engine::Image>()->sprite =
                    pictures.back();
            }
        };
    }
    int BackgroundShown() const {
        const auto& shown = controller().spriteBG->sprite;
        for (size_t i = 0; i < pictures.size(); ++i) {
            if (pictures[i] == shown) return int(i);
        }
        return -1;
    }
    static float ContentLocalX() { return At(kContent)->transform()->localPosition().x; }
};

// Start: everything playing is stopped, then "thejazzpiano" is asked for at volume 1.
TEST_F(ControllerTest, StartStopsTheSoundsThenPlaysTheMusic) {
    StartRig({.audio = true, .beforeLoad = [] {
                  UseLoopingSounds();
                  engine::SoundGroupPlayer::Play("pour beer");
              }});
    EXPECT_FALSE(engine::SoundGroupPlayer::IsPlaying("pour beer"));
    ASSERT_EQ(SoundCount("thejazzpiano"), 1);
    for (const auto& r : sounds()) {
        if (r.group == "thejazzpiano") {
            EXPECT_FLOAT_EQ(r.volume, 1.f);
            EXPECT_FALSE(r.pitch.has_value());
            EXPECT_FLOAT_EQ(r.delaySeconds, 0.f);
            EXPECT_FALSE(r.variation.has_value());
        }
    }
}

// The stored background index picks the button's picture and sun light; a first run takes the
// second button; an index outside the list, or a value stored as another type, cannot crash it.
TEST_F(ControllerTest, StoredBackgroundIsApplied) {
    struct Case {
        const char* what;
        std::function<void()> store;
        int shown;
        bool sun;
    };
    const Case cases[] = {
        {"first run", [] {}, 1, false},
        {"stored 2 (with sun light)", [] { engine::Preferences::SetInt("btnBgsIndex", 2); }, 2, true},
        {"stored 0", [] { engine::Preferences::SetInt("btnBgsIndex", 0); }, 0, false},
        {"past the end", [] { engine::Preferences::SetInt("btnBgsIndex", 4); }, 0, false},
        {"negative", [] { engine::Preferences::SetInt("btnBgsIndex", -3); }, 0, false},
        {"stored as text", [] { engine::Preferences::SetString("btnBgsIndex", "2"); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Preferences::DeleteAll();
        c.store();
        pictures.clear();
        if (!game::Controller::Instance)
            StartRig({.beforeStart = GiveBackgroundPictures()});
        else
            ReloadRig(GiveBackgroundPictures());
        EXPECT_EQ(BackgroundShown(), c.shown);
        EXPECT_EQ(Shown("/Sun"), c.sun);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(controller().btnBgs[size_t(i)]->index, i);
    }
}

// A background button stores its index and shows its picture.
TEST_F(ControllerTest, BackgroundButtonStoresItsChoice) {
    StartRig({.beforeStart = GiveBackgroundPictures()});
    EXPECT_FALSE(Shown("/Canvas/Main/ScrollBGBtn"));
    Tap("/Canvas/Main/TopLeftPanel/BgToggle");
    ASSERT_TRUE(Shown("/Canvas/Main/ScrollBGBtn"));
    Tap("/Canvas/Main/ScrollBGBtn/Bg2");
    EXPECT_EQ(engine::Preferences::GetInt("btnBgsIndex", -1), 2);
    EXPECT_EQ(BackgroundShown(), 2);
    EXPECT_TRUE(Shown("/Sun"));
    Tap("/Canvas/Main/ScrollBGBtn/Bg3");
    EXPECT_EQ(engine::Preferences::GetInt("btnBgsIndex", -1), 3);
    EXPECT_FALSE(Shown("/Sun"));
    Tap("/Canvas/Main/TopLeftPanel/BgToggle");
    EXPECT_FALSE(Shown("/Canvas/Main/ScrollBGBtn"));
}

// Three entries: right twice reaches the last one (overshooting on the way), a third right and a
// left at the start do nothing; a tap during a move retargets it.
TEST_F(ControllerTest, CarouselStopsAtItsEnds) {
    StartRig();
    Tap("/Canvas/Main/BtnLeft");
    Wait(0.5f);
    EXPECT_EQ(controller().currentGlassIndex, 0);
    EXPECT_FLOAT_EQ(ContentLocalX(), 0.f);

    Tap("/Canvas/Main/BtnRight");
    EXPECT_EQ(controller().currentGlassIndex, 1) << "counted at once";
    float lowest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        lowest = std::min(lowest, ContentLocalX());
    }
    EXPECT_FLOAT_EQ(ContentLocalX(), -700.f);
    EXPECT_LT(lowest, -705.f) << "out-back: past the slot, then back";

    Tap("/Canvas/Main/BtnRight");
    Frames(3);
    Tap("/Canvas/Main/BtnRight");  // at the end: nothing, the running move goes on
    Wait(0.5f);
    EXPECT_EQ(controller().currentGlassIndex, 2);
    EXPECT_FLOAT_EQ(ContentLocalX(), -1400.f);

    Tap("/Canvas/Main/BtnLeft");
    Frames(4);
    Tap("/Canvas/Main/BtnLeft");  // retargets from wherever the content is
    Wait(0.5f);
    EXPECT_EQ(controller().currentGlassIndex, 0);
    EXPECT_FLOAT_EQ(ContentLocalX(), 0.f);
}

// Starting a drink stores the content's world x; the next load of the scene starts there, with the
// index back at 0.
TEST_F(ControllerTest, CarouselPositionSurvivesTheScene) {
    StartRig();
    EXPECT_FLOAT_EQ(Controller::scrollPosX, 0.f);
    Tap("/Canvas/Main/BtnRight");
    Wait(0.5f);
    const float x = At(kContent)->transform()->position().x;
    Tap("/Canvas/Main/JuicePannel/Scroll/Content/Glass1");
    ASSERT_TRUE(game::Fizz::isRefilling);
    EXPECT_FLOAT_EQ(Controller::scrollPosX, x);

    ReloadRig();
    EXPECT_FLOAT_EQ(At(kContent)->transform()->position().x, x);
    EXPECT_EQ(controller().currentGlassIndex, 0);

    Controller::scrollPosX = -12;
    ReloadRig();
    EXPECT_FLOAT_EQ(At(kContent)->transform()->position().x, -12.f);
}

// Back from the creator: 0.1 s of game time after the start the content jumps to x = 0 and the
// newest saved drink is tapped, as a tap would, with its own bubbles; the flag is then cleared.
TEST_F(ControllerTest, CreatorHandOverPlaysTheNewestDrinkAfterATenthOfASecond) {
    Controller::playFromCreate = true;
    Controller::scrollPosX = 55;
    StartRig({.beforeStart = [] {
        // Two saved drinks, the newest last (the store fills this list).
        auto* older = At("/Canvas/Main/JuicePannel/Scroll/Content/Glass2")->GetComponent<game::Glass>();
        auto* newest = At("/Canvas/Main/JuicePannel/Scroll/Content/Glass1")->GetComponent<game::Glass>();
        controller().createGlasses = {older, newest};
    }});
    EXPECT_FLOAT_EQ(At("/Canvas/Main/JuicePannel/Scroll/Content")->transform()->position().x, 55.f);
    EXPECT_TRUE(Controller::playFromCreate);
    EXPECT_FALSE(game::Fizz::isRefilling);
    const float started = engine::Time::time();
    while (!game::Fizz::isRefilling && engine::Time::time() - started < 1.f) Frames(1);
    EXPECT_NEAR(engine::Time::time() - started, 0.1f, 0.04f);
    EXPECT_FALSE(Controller::playFromCreate);
    EXPECT_FLOAT_EQ(At("/Canvas/Main/JuicePannel/Scroll/Content")->transform()->position().x, 0.f);
    // Glass1's soda: slowBig, slowSmall, veryFast.
    EXPECT_TRUE(Shown("/Bubbles/slowBig"));
    EXPECT_TRUE(Shown("/Bubbles/veryFast"));
    EXPECT_FALSE(Shown("/Bubbles/fastBig"));
}

TEST_F(ControllerTest, CreatorHandOverWithoutSavedDrinksOnlyResetsThePosition) {
    Controller::playFromCreate = true;
    Controller::scrollPosX = 55;
    StartRig({.beforeStart = [] {
        At("/Canvas/Main/JuicePannel/Scroll/Content")->transform()->setPosition({55, 0, 0});
    }});
    Wait(0.3f);
    EXPECT_FALSE(Controller::playFromCreate);
    EXPECT_FALSE(game::Fizz::isRefilling);
    EXPECT_FLOAT_EQ(At("/Canvas/Main/JuicePannel/Scroll/Content")->transform()->position().x, 0.f);
    EXPECT_TRUE(Shown("/Canvas/Main/JuicePannel"));
}

// A preset switches on exactly its emitters, colours the foam and sways its height between
// fizzSize and 1.15 × fizzSize, three seconds each way; the next drink's preset replaces it.
TEST_F(ControllerTest, BubblePresetSwaysTheFoam) {
    StartRig();
    Tap(kGlass0);  // fastBig, soda, topSmall; foam 2; colour #FFF0C0
    for (const char* e : {"fastBig", "soda", "topSmall"})
        EXPECT_TRUE(Shown(std::string("/Bubbles/") + e)) << e;
    for (const char* e : {"fastSmall", "slowBig", "slowSmall", "veryFast", "topBig"}) {
        EXPECT_FALSE(Shown(std::string("/Bubbles/") + e)) << e;
    }
    EXPECT_EQ(controller().bubbleTop->color, engine::Color::FromBytes(0xFF, 0xF0, 0xC0));
    engine::Transform* foam = At("/Fizzs/Fizz/Foam")->transform();
    EXPECT_FLOAT_EQ(foam->localScale().z, 0.f);
    float low = 10, high = 0, atThree = 0;
    const float start = engine::Time::time();
    while (engine::Time::time() - start < 6.f) {
        Frames(1);
        const float y = foam->localScale().y;
        low = std::min(low, y);
        high = std::max(high, y);
        if (std::abs(engine::Time::time() - start - 3.f) < 0.01f) atThree = y;
    }
    EXPECT_NEAR(low, 2.f, 0.01f);
    EXPECT_NEAR(high, 2.3f, 0.01f);
    EXPECT_NEAR(atThree, 2.3f, 0.02f);

    Tap(kBack);
    Tap("/Canvas/Main/BtnRight");
    Tap("/Canvas/Main/BtnRight");
    Wait(0.5f);
    Tap("/Canvas/Main/JuicePannel/Scroll/Content/Glass2");  // fastSmall, topBig; foam 0.5
    EXPECT_FALSE(Shown("/Bubbles/fastBig"));
    EXPECT_TRUE(Shown("/Bubbles/fastSmall"));
    EXPECT_TRUE(Shown("/Bubbles/topBig"));
    low = 10, high = 0;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        low = std::min(low, foam->localScale().y);
        high = std::max(high, foam->localScale().y);
    }
    EXPECT_NEAR(low, 0.5f, 0.01f) << "the old sway is gone";
    EXPECT_NEAR(high, 0.575f, 0.01f);
}

// The table view takes the scene background's picture, black when there is none; back to the
// portrait view the mask returns.
TEST_F(ControllerTest, ViewSwitchCarriesTheBackground) {
    StartRig();
    controller().spriteBG->sprite = nullptr;
    Tap("/Canvas/Main/BeachTableBtn");
    EXPECT_FALSE(Shown("/Canvas/Main"));
    EXPECT_TRUE(Shown("/Canvas/Landscape"));
    EXPECT_FALSE(Shown("/SpriteMask"));
    EXPECT_EQ(controller().bgLanscape->color, engine::Color::Black());
    EXPECT_EQ(controller().bgLanscape->sprite, nullptr);

    Tap("/Canvas/Landscape/BackToMain");
    EXPECT_TRUE(Shown("/Canvas/Main"));
    EXPECT_FALSE(Shown("/Canvas/Landscape"));
    EXPECT_TRUE(Shown("/SpriteMask"));

    auto picture = engine::Sprite::Create(nullptr, {0, 0, 8, 8});
    controller().spriteBG->sprite = picture;
    controller().SetCasvas(false);
    EXPECT_EQ(controller().bgLanscape->sprite, picture);
    EXPECT_EQ(controller().bgLanscape->color, engine::Color::White());
}

}  // namespace
}  // namespace fizztest
