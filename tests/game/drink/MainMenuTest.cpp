// The main menu's buttons, the tap-through of transparent pixels, and the review occasions the
// drink scene raises.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "game/GameTypes.h"
#include "game/drink/ClickSpriteImage.h"
#include "game/drink/MainMenu.h"
#include "services/NReview.h"
#include "tests/game/drink/DrinkRig.h"

namespace fizztest {
namespace {

using engine::SceneObject;

class MainMenuButtons : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        WorldOptions o;
        o.game = game::Definition();
        StartWorld(o);
    }
};

TEST_F(MainMenuButtons, PlayLoadsTheSecondSceneOfTheBuildAndQuitAsksToQuit) {
    auto* menu = SceneObject::Create("Menu")->AddComponent<game::MainMenu>();
    menu->PlayButton();
    EXPECT_TRUE(engine::SceneManager::isLoadPending());
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), engine::SceneManager::BuildList().at(1).name);
    EXPECT_FALSE(engine::Application::quitRequested());
    auto* again = SceneObject::Create("Menu")->AddComponent<game::MainMenu>();
    again->QuitButton();
    EXPECT_TRUE(engine::Application::quitRequested());
}

// A picture whose left half is transparent, over a button: with ClickSpriteImage a tap on the
// transparent half reaches the button behind; the opaque half still takes its own taps.
TEST_F(MainMenuButtons, TapsOnTransparentPixelsPassThrough) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->UseTransform<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    auto button = [&](const char* name, int& clicks) {
        SceneObject* o = SceneObject::Create(name, canvas);
        auto* rt = o->UseTransform<engine::RectTransform>();
        rt->setSizeDelta({400, 400});
        auto* image = o->AddComponent<engine::Image>();
        o->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        return image;
    };
    int behind = 0, front = 0;
    button("Behind", behind);
    engine::Image* glass = button("Glass", front);
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) rgba[size_t((y * 4 + x) * 4 + 3)] = 0;  // left half clear
    }
    engine::TextureOptions keep;
    keep.keepAlpha = true;
    keep.linear = false;
    glass->sprite =
        engine::Sprite::Create(engine::Texture::FromPixels(4, 4, rgba.data(), keep), {0, 0, 4, 4});
    glass->sceneObject()->AddComponent<game::ClickSpriteImage>();
    Frames(2);

    const engine::Vector2 centre = *engine::ScreenPointOf(glass->sceneObject());
    auto tap = [&](float dx) {
        engine::Input::ScriptPointerDown(centre + engine::Vector2(dx, 0));
        Frames(1);
        engine::Input::ScriptPointerUp(centre + engine::Vector2(dx, 0));
        Frames(1);
    };
    tap(-50);
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(front, 0);
    tap(50);
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(front, 1);
}

class ReviewOccasions : public DrinkRig {};

// The prompt counts an occasion at its own start, at the add-in panel's reset (its first start and
// every back button) and when the table view returns to the main view.
TEST_F(ReviewOccasions, TheDrinkSceneRaisesThem) {
    StartRig({.beforeStart = [] {
        auto* review = SceneObject::Create("Review")->AddComponent<services::NReview>();
        review->counterShow = 1000;
    }});
    auto counter = [] { return engine::Preferences::GetInt("counterShow", 0); };
    EXPECT_EQ(counter(), 2) << "the prompt's own start";
    Tap("/Canvas/Main/BeachTableBtn");
    EXPECT_EQ(counter(), 2) << "going to the table is no occasion";
    Tap("/Canvas/Landscape/BackToMain");
    EXPECT_EQ(counter(), 3);
    Tap(kGlass0);
    Frames(1);
    EXPECT_EQ(counter(), 4) << "the add-in panel's first start resets it";
    Tap(kBack);
    EXPECT_EQ(counter(), 5);
}

}  // namespace
}  // namespace fizztest
