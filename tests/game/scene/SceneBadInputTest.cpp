// Bad input to the shipped drink scene: stored values it did not write, and a player hammering
// every button twenty times a second.

#include <sstream>

#include "engine/render/SpriteRenderer.h"
#include "engine/store/Preferences.h"
#include "game/GameTypes.h"
#include "game/drink/Fizz.h"
#include "game/drink/Menus.h"
#include "nlohmann/json.hpp"
#include "tests/game/scene/SceneWorld.h"

namespace fizztest::scene {
namespace {

class SceneBadInput : public SceneWorld {
protected:
    // Starts the world, lets `store` write preferences, then loads the scene.
    template <class F>
    void LoadWith(F store) {
        WorldOptions o;
        o.game = game::Definition();
        StartWorld(o);
        store();
        Script("scene GameScene");
    }
    std::string Background() {
        auto* bg = At("/Background")->GetComponent<engine::SpriteRenderer>();
        return bg->sprite ? bg->sprite->name() : "";
    }
    // Taps PATH twenty times in one second (a tap is a press and a release; one frame between).
    void Hammer(const std::string& path) {
        for (int i = 0; i < 20; ++i) Script("tap " + path + "\nframes 1", true);
    }
    std::vector<std::string> ActiveButtons() {
        std::vector<std::string> out;
        std::istringstream lines(Script("find Button"));
        for (std::string line; std::getline(lines, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_array()) {
                for (const auto& p : j) out.push_back(p.get<std::string>());
            } else if (j.is_object() && j.contains("paths")) {
                for (const auto& p : j["paths"]) out.push_back(p.get<std::string>());
            }
        }
        return out;
    }
};

class StoredBackground : public SceneBadInput, public ::testing::WithParamInterface<int> {};

TEST_P(StoredBackground, OutsideTheListShowsTheFirstOneAndPlaysOn) {
    const int stored = GetParam();
    LoadWith([stored] { engine::Preferences::SetInt("btnBgsIndex", stored); });
    EXPECT_EQ(Background(), "bg_0");
    Script("tap " + GlassPath("beer") + "\nwait 1");
    EXPECT_TRUE(game::Fizz::isRefilling);
}

INSTANTIATE_TEST_SUITE_P(BelowAndPastTheEnd, StoredBackground, ::testing::Values(-1, 6, 1000));

TEST_F(SceneBadInput, StoredValuesOfAnotherTypeReadAsAbsent) {
    LoadWith([] {
        engine::Preferences::SetString("btnBgsIndex", "3");
        engine::Preferences::SetString("isOnsound", "0");
    });
    EXPECT_EQ(Background(), "bg_1") << "the first run's background";
    Script("tap " + GlassPath("beer"));
    EXPECT_EQ(SoundCount("pour beer"), 1) << "sound counts as on";
}

TEST_F(SceneBadInput, TwentyTapsASecondOnEveryButtonNeitherCrashNorPourTwiceNorPassTheLimit) {
    LoadWith([] {});
    ClearSounds();
    Hammer(GlassPath("beer"));
    EXPECT_EQ(SoundCount("pour beer"), 1) << "one glass, one pour";
    ASSERT_TRUE(RunUntil([] { return !game::Fizz::isRefilling; }, 6.f));

    Script("tap " + kFruitBtn);
    ASSERT_TRUE(Active(AddInPath("Ice")));
    for (const char* label : {"Ice", "Strawberry", "Apple", "BlackBerry", "Raspberry", "Grapefruit", "Cherry"}) {
        Hammer(AddInPath(label));
        EXPECT_LE(game::Menus::fruitCount, 30);
        EXPECT_LE(AddInCount(), 30);
    }
    // Pieces that spill over the rim fall out and free their places; the count stays at the top.
    EXPECT_GT(game::Menus::fruitCount, 20);

    // Then every button on the screen, as it changes under the taps.
    for (int round = 0; round < 2; ++round) {
        const auto buttons = ActiveButtons();
        ASSERT_GT(buttons.size(), 5u);
        for (const std::string& path : buttons) {
            Hammer(path);
            EXPECT_LE(game::Menus::fruitCount, 30) << path;
            EXPECT_LE(AddInCount(), 30) << path;
        }
    }
    // A finished glass: the refill button hammered pours once.
    Script("scene GameScene");
    PourFull();
    DrinkUp();
    Script("tilt 0 -1 0\nwait 5.2");
    ClearSounds();
    Hammer(kRefill);
    EXPECT_EQ(SoundCount("pour beer"), 1);
}

}  // namespace
}  // namespace fizztest::scene
