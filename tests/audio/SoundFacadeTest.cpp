// The sound facade: the stored sound switch gates every play request, ResumeMusic goes around it,
// the stops reach everything the package plays, and one facade object survives.

#include <gtest/gtest.h>

#include "audio/NAudioManager.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Preferences.h"
#include "tests/audio/AudioWorld.h"

using engine::Preferences;
using engine::SoundGroupPlayer;
using game::NAudioManager;

namespace {

// Starts the audio for each test, after the base set-up. The tests call the static functions of
// NAudioManager and look at three things: the result handed back, the requests that AudioWorld
// recorded, and what SoundGroupPlayer says is playing.
class SoundFacade : public fizztest::AudioWorld {
  protected:
    void SetUp() override {
        AudioWorld::SetUp();
        StartAudio();
    }
};

// One state of the stored switch. The kind decides whether the number is written as an integer, as
// a float or not at all, and the last field is the outcome expected of sounds and music alike.
struct GateCase {
    const char* label;
    enum { Absent, Int, Float } kind;
    int32_t stored;
    bool plays;
};

TEST_F(SoundFacade, TheSoundSwitchGatesEveryRequestButResumeMusicGoesAround) {
    const GateCase cases[] = {
        {"absent", GateCase::Absent, 0, true}, {"1", GateCase::Int, 1, true},
        {"0", GateCase::Int, 0, false},        {"2", GateCase::Int, 2, false},
        {"-1", GateCase::Int, -1, false},      {"1.0 as a float reads as absent", GateCase::Float, 1, true},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Both the preferences and the recorded requests are cleared, since a value left by the
        // previous case would spoil the absent and float cases, and old requests would spoil the
        // counts.
        Preferences::DeleteAll();
        if (c.kind == GateCase::Int) Preferences::SetInt("isOnsound", c.stored);
        if (c.kind == GateCase::Float) Preferences::SetFloat("isOnsound", static_cast<float>(c.stored));
        ClearSounds();

        const engine::SoundPlayResult sound = NAudioManager::PlaySound("pour beer");
        const engine::SoundPlayResult music = NAudioManager::PlayMusic("thejazzpiano", 1.f);
        EXPECT_EQ(sound.played, c.plays);
        EXPECT_EQ(music.played, c.plays);
        EXPECT_EQ(static_cast<bool>(sound.voice), c.plays);
        EXPECT_FALSE(sound.scheduled);
        // A closed gate asks the package nothing at all.
        EXPECT_EQ(SoundCount("pour beer"), c.plays ? 1 : 0);
        EXPECT_EQ(SoundCount("thejazzpiano"), c.plays ? 1 : 0);

        NAudioManager::ResumeMusic();
        // ResumeMusic adds one request whatever the switch says: 1 + 1 = 2 when PlayMusic got
        // through, 0 + 1 = 1 when it was refused. The assertion also guards the call to back()
        // below, which needs a non-empty list.
        ASSERT_EQ(SoundCount("thejazzpiano"), c.plays ? 2 : 1);
        const engine::SoundRequest& resumed = sounds().back();
        EXPECT_EQ(resumed.volume, 1.f);
        EXPECT_FALSE(resumed.pitch);
        EXPECT_EQ(resumed.delaySeconds, 0.f);
        // The voices of this case are stopped before the next one starts.
        NAudioManager::StopAll();
    }
}

TEST_F(SoundFacade, EveryArgumentReachesThePackageUnchanged) {
    // After the group name come volume, pitch, delay, variation, scheduled DSP time,
    // skip-if-playing and keep-busy-voices.
    const engine::SoundPlayResult r = NAudioManager::PlaySound(
        "ice drop", 0.75f, 1.2f, 0.3f, std::string("ice drop"), std::nullopt, true, true);
    EXPECT_TRUE(r.played);
    EXPECT_TRUE(r.scheduled);  // the 0.3 s delay of the ice button
    ASSERT_EQ(sounds().size(), 1u);
    const engine::SoundRequest& q = sounds().back();
    EXPECT_EQ(q.group, "ice drop");
    EXPECT_FLOAT_EQ(q.volume, 0.75f);
    ASSERT_TRUE(q.pitch);
    EXPECT_FLOAT_EQ(*q.pitch, 1.2f);
    EXPECT_FLOAT_EQ(q.delaySeconds, 0.3f);
    EXPECT_EQ(q.variation, std::optional<std::string>("ice drop"));
    EXPECT_FALSE(q.scheduledDspTime);
    EXPECT_TRUE(q.skipIfPlaying);
    EXPECT_TRUE(q.keepBusyVoices);

    // PlayMusic takes its arguments in the same order. Here the DSP time is given and the delay is
    // zero, the reverse of the call above.
    NAudioManager::PlayMusic("thejazzpiano", 1.f, std::nullopt, 0.f, std::nullopt, 12.5, false, true);
    EXPECT_EQ(sounds().back().scheduledDspTime, std::optional<double>(12.5));
    EXPECT_TRUE(sounds().back().keepBusyVoices);
}

TEST_F(SoundFacade, StopAllAndMuteMusicStopMusicAndSoundsAlike) {
    // Each pass starts both groups again, because the stop of the pass before has ended them. The
    // assertions before the call make sure there is something to stop.
    for (void (*stop)() : {&NAudioManager::StopAll, &NAudioManager::MuteMusic}) {
        NAudioManager::PlayMusic("thejazzpiano");
        NAudioManager::PlaySound("pour beer");
        ASSERT_TRUE(SoundGroupPlayer::IsPlaying("thejazzpiano"));
        ASSERT_TRUE(SoundGroupPlayer::IsPlaying("pour beer"));
        stop();
        EXPECT_FALSE(SoundGroupPlayer::IsPlaying("thejazzpiano"));
        EXPECT_FALSE(SoundGroupPlayer::IsPlaying("pour beer"));
    }
}

TEST_F(SoundFacade, TheFirstFacadeSurvivesAndALaterOneRemovesItsObject) {
    auto* first = engine::SceneObject::Create("Audio")->AddComponent<NAudioManager>();
    // The object is held through a Ref because it is about to be destroyed: the Ref then tests
    // false, where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> second(engine::SceneObject::Create("Audio again"));
    second->AddComponent<NAudioManager>();
    EXPECT_EQ(NAudioManager::Instance.get(), first);
    ASSERT_NE(first->sceneObject()->scene(), nullptr);
    EXPECT_TRUE(first->sceneObject()->scene()->isPersistent());
    // The static instance is already the first facade before this frame; the frame lets the
    // removal of the second object take effect.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(NAudioManager::Instance.get(), first);
}

}  // namespace
