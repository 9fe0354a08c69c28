// The settings panel's sound switch against every request of the drink scene, and the review
// prompt's counter and waiting time on a fresh install, pressed through the shipped scene.

#include <cstdint>

#include "engine/app/Automation.h"
#include "engine/app/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/core/ProcessState.h"
#include "engine/store/Preferences.h"
#include "game/GameTypes.h"
#include "tests/game/scene/SceneWorld.h"

namespace fizztest::scene {
namespace {

class SceneSettings : public SceneWorld {
  protected:
    void OpenSettings() { Script("tap " + kSettings + "\nwait 0.4"); }
    void CloseSettings() { Script("tap /Canvas/Main/Settings/Panel/Close\nwait 0.4"); }
    /// Taps the sound toggle in the settings and comes back to the carousel.
    void SwitchSound() {
        OpenSettings();
        Script("tap " + kSoundToggle);
        CloseSettings();
    }
    /// The game started again on the same data folder, as a new process would, in the drink scene.
    void Restart() {
        engine::Automation::Reset();
        engine::Runtime::Stop();
        engine::ResetProcessState();
        Load();
    }
    /// How many times a whole drink, poured and drunk, asked for the gulping sound.
    int GulpsOfADrink() {
        PourFull();
        ClearSounds();
        DrinkUp();
        const int gulps = SoundCount("drink_one");
        Script("tilt 0 -1 0\nwait 0.5\ntap " + kBack + "\nwait 0.3\ncall /GameController NReview Hide");
        return gulps;
    }
};

TEST_F(SceneSettings, TheSoundSwitchSilencesEveryRequestWhileTheMusicToggleStillResumesTheJazz) {
    Load();
    EXPECT_GE(SoundCount("thejazzpiano"), 1) << "sound is on at a first run";
    OpenSettings();
    ASSERT_TRUE(Active(kSoundToggle + "/On"));
    Script("tap " + kSoundToggle);
    EXPECT_EQ(engine::Preferences::GetInt("isOnsound", -1), 0);
    EXPECT_TRUE(Active(kSoundToggle + "/Off"));
    EXPECT_FALSE(Active(kSoundToggle + "/On"));
    CloseSettings();
    ClearSounds();

    // A whole drink: pour, ice, a splash, drinking, a refill by shake.
    PourFull();
    Script("call /GameController Menus IceButton\ncall /GameController Menus OrangeButton\nwait 1.5");
    DrinkUp();
    Script("tilt 0 -1 0\nwait 5.2\nshake\nwait 0.5");
    EXPECT_TRUE(sounds().empty()) << "first silenced request: "
                                  << (sounds().empty() ? "" : sounds()[0].group);

    // The music toggle: off stops everything, on plays the jazz past the switch.
    Script("tap /Canvas/Main/Drinks/BackBtn/Back\nwait 0.3");
    OpenSettings();
    Script("tap " + kMusicToggle);
    EXPECT_EQ(engine::Preferences::GetInt("isOnmusic", -1), 0);
    EXPECT_EQ(SoundCount("thejazzpiano"), 0);
    Script("tap " + kMusicToggle);
    EXPECT_EQ(engine::Preferences::GetInt("isOnmusic", -1), 1);
    EXPECT_EQ(SoundCount("thejazzpiano"), 1) << "resuming the music bypasses the sound switch";
    EXPECT_EQ(sounds().size(), 1u);
}

// The switch is asked on every drinking step: each tap must count from the next request on, and the
// stored state must be the one a new start of the game begins with.
TEST_F(SceneSettings, EverySwitchOfTheSoundCountsAtOnceAndAfterARestart) {
    Load();
    ASSERT_GT(GulpsOfADrink(), 0) << "sound is on at a first run";
    struct Step {
        const char* what;
        bool restart;
        bool on;
    };
    const Step steps[] = {
        {"switched off", false, false},
        {"switched on again", false, true},
        {"switched off, then a restart", true, false},
        {"switched on, then a restart", true, true},
        {"switched off once more", false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SwitchSound();
        EXPECT_EQ(engine::Preferences::GetInt("isOnsound", -1), s.on ? 1 : 0);
        if (s.restart) {
            Restart();
            OpenSettings();
            EXPECT_EQ(Active(kSoundToggle + "/On"), s.on) << "the toggle shows the stored state";
            CloseSettings();
        }
        const int gulps = GulpsOfADrink();
        if (s.on)
            EXPECT_GT(gulps, 0);
        else
            EXPECT_EQ(gulps, 0);
    }
}

int64_t Stored64(const std::string& key) {
    const auto low = uint32_t(engine::Preferences::GetInt(key + "_lowBits", 0));
    const auto high = int64_t(engine::Preferences::GetInt(key + "_highBits", 0));
    return int64_t(uint64_t(high) << 32 | low);
}

TEST_F(SceneSettings, TheReviewPromptCountsOccasionsAndWaitsBeforeItShows) {
    constexpr int64_t kT0 = 638'000'000'000'000'000;  // a fixed moment in 2022
    constexpr int64_t kSecond = engine::Clock::kTicksPerSecond;
    WorldOptions o;
    o.game = game::Definition();
    StartWorld(o);
    engine::Clock::SetForTests(kT0);
    Script("scene GameScene");
    // The scene's start counts twice: the prompt's own start and the add-in panel's reset.
    EXPECT_EQ(engine::Preferences::GetInt("counterShow", -1), 3);
    EXPECT_EQ(Stored64("timerShow"), kT0 + 10 * kSecond)
        << "a fresh install may ask 10 s after its first start";
    EXPECT_FALSE(Active(kReview));

    auto occasion = [&] {  // leaving a drink resets the add-in panel
        Script("tap " + GlassPath("milk") + "\nwait 0.2\ntap " + kBack + "\nwait 0.2");
    };
    engine::Clock::AdvanceForTests(5 * kSecond);
    occasion();
    EXPECT_FALSE(Active(kReview)) << "enough occasions, but its time has not come";
    EXPECT_EQ(engine::Preferences::GetInt("counterShow", -1), 4);

    engine::Clock::AdvanceForTests(6 * kSecond);
    occasion();
    ASSERT_TRUE(Active(kReview));
    EXPECT_EQ(engine::Preferences::GetInt("counterShow", -1), 1) << "the count starts again after a prompt";
    const int64_t shownAt = kT0 + 11 * kSecond;
    EXPECT_EQ(Stored64("timerShow"), shownAt + 1440 * 60 * kSecond);

    // Three stars open the comment field and wait; closing postpones the next prompt from now.
    Script("tap " + kReview + "/Panel/Stars/Star3");
    EXPECT_TRUE(Active(kReview + "/Panel/Comment"));
    EXPECT_TRUE(Active(kReview));
    engine::Clock::AdvanceForTests(30 * kSecond);
    Script("tap " + kReview + "/Panel/Close");
    EXPECT_FALSE(Active(kReview));
    EXPECT_EQ(Stored64("timerShow"), shownAt + 30 * kSecond + 1440 * 60 * kSecond);
    occasion();
    EXPECT_FALSE(Active(kReview)) << "not again within the day";
    engine::Clock::ClearForTests();
}

}  // namespace
}  // namespace fizztest::scene
