/*
 * Plays generated tones through a real audio device that makes no sound and checks what a source
 * reports about itself. Playback follows real time, so the tests let frames and time pass with
 * RunFor and RunUntil and compare against ranges, not exact moments. A source counts as playing
 * from the call to Play, or from a scheduled start, until the clip ends or something stops it.
 * With no device the same calls must still work, but nothing plays.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/InstallAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using fizztest::AudioTest;
using fizztest::RunFor;
using fizztest::RunUntil;
using fizztest::ToneClip;

namespace {

// The scene object owns the source, so the pointer is a plain one. The clip is set after the
// component is already enabled, so play-on-awake has nothing to start and the source begins
// stopped.
AudioSource* NewSource(std::shared_ptr<AudioClip> clip) {
    auto* source = SceneObject::Create("Voice")->AddComponent<AudioSource>();
    source->setClip(std::move(clip));
    return source;
}

TEST_F(AudioTest, TheNullDeviceIsOpenHeadless) {
    EXPECT_TRUE(Audio::hasDevice());
    // The name of OpenAL Soft's null device. It consumes samples at the normal rate, so positions
    // and endings still come as with a real one.
    EXPECT_EQ(Audio::deviceName(), "No Output");
}

TEST_F(AudioTest, AOneShotPlaysThenReadsAsNotPlaying) {
    AudioSource* source = NewSource(ToneClip("blip", 0.08f));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(RunUntil([&] { return !source->isPlaying(); }));
    // A clip that has run out leaves the position at the start, ready for the next Play.
    EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioTest, ALoopingSourceGoesRoundUntilStopped) {
    // At 0.05 s, the clip goes round about six times in the 0.3 s run below.
    AudioSource* source = NewSource(ToneClip("loop", 0.05f));
    source->setLoop(true);
    source->Play();
    // Several times the clip's length later it still plays, and its position stays inside the clip.
    RunFor(0.3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.05f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop rewinds to the start, unlike Pause, which keeps the position.
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioTest, TimeFollowsPlaybackAndCanBeSet) {
    AudioSource* source = NewSource(ToneClip("long", 3.f));
    source->setTime(1.5f);  // while stopped: where the next play starts
    EXPECT_NEAR(source->time(), 1.5f, 1e-4f);
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    EXPECT_GE(source->time(), 1.5f);
    // The upper limit after this is far above 1.55, so a slow machine does not fail the test.
    EXPECT_TRUE(RunUntil([&] { return source->time() > 1.55f; }));
    EXPECT_LT(source->time(), 2.5f);
    // Both positions describe the same moment: 1.55 s is frame 68355. The half rounds to nearest,
    // since the float product can fall just short of a whole number.
    EXPECT_EQ(source->timeSamples(), static_cast<int>(source->time() * 44100 + 0.5f));

    source->setTime(0.25f);  // while playing: a jump
    EXPECT_GE(source->time(), 0.25f);
    // The old position was past 1.5, so this limit proves that the jump happened.
    EXPECT_LT(source->time(), 0.5f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const int paused = source->timeSamples();
    RunFor(0.1);
    // Compared exactly: a paused source may not move by a single sample in 0.1 s.
    EXPECT_EQ(source->timeSamples(), paused);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, PlayDelayedWaitsOnTheAudioClock) {
    AudioSource* source = NewSource(ToneClip("later", 1.f));
    // Read before the call, so the time measured at the end can never come out shorter than the
    // delay asked for.
    const double asked = AudioSettings::dspTime();
    source->PlayDelayed(0.15f);
    EXPECT_TRUE(source->isPlaying());  // waiting counts as playing, so callers do not ask twice
    EXPECT_TRUE(source->isScheduled());
    EXPECT_EQ(source->timeSamples(), 0);
    ASSERT_TRUE(RunUntil([&] { return !source->isScheduled(); }));
    EXPECT_GE(AudioSettings::dspTime() - asked, 0.15);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, StopCancelsAScheduledStart) {
    AudioSource* source = NewSource(ToneClip("cancelled", 1.f));
    // The start is an absolute time on the audio clock, not a delay. The run of 0.15 s goes well
    // past it, so a start that was not cancelled would show.
    source->PlayScheduled(AudioSettings::dspTime() + 0.05);
    source->Stop();
    RunFor(0.15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisablingTheObjectStopsItsSource) {
    AudioSource* source = NewSource(ToneClip("steady", 2.f));
    source->Play();
    source->sceneObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsTheSource) {
    AudioSource* source = NewSource(ToneClip("first", 2.f));
    source->Play();
    // The old clip has most of its 2 s left, so only the change can have stopped it.
    source->setClip(ToneClip("second", 2.f));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabled) {
    SceneObject* o = SceneObject::Create("Speaker");
    // The object is inactive while the clip is set, so that enabling it finds a clip to play. No
    // call to Play is made.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->setClip(ToneClip("awake", 1.f));
    o->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, ThirtyFiveVoicesPlayAtOnce) {
    // All the sources share one clip, and at 1 s it outlasts the short run below, so none can have
    // finished by itself.
    auto clip = ToneClip("shared", 1.f);
    std::vector<AudioSource*> voices;
    for (int i = 0; i < 35; ++i) {
        voices.push_back(NewSource(clip));
        voices.back()->setSpatialBlend(0.5f);
        voices.back()->setMaxDistance(800);
        voices.back()->setRolloffMode(AudioRolloffMode::Linear);
        voices.back()->Play();
    }
    RunFor(0.05);
    for (auto* v : voices) EXPECT_TRUE(v->isPlaying());
}

TEST_F(AudioTest, SettingsAreClampedToTheirRanges) {
    AudioSource* source = NewSource(nullptr);
    source->setVolume(1.7f);
    source->setPanStereo(-3.f);
    // NaN fails every comparison, so a simple clamp may let it through; here it has to read as 0.
    // The volume of 1.7 becomes 1 and the pan of -3 becomes -1.
    source->setSpatialBlend(std::nanf(""));
    source->setPitch(0.f);
    EXPECT_EQ(source->volume(), 1.f);
    EXPECT_EQ(source->panStereo(), -1.f);
    EXPECT_EQ(source->spatialBlend(), 0.f);
    // OpenAL takes only pitches above zero, so 0 is raised to something positive.
    EXPECT_GT(source->pitch(), 0.f);
    source->Play();  // no clip: nothing to play, no trouble
    EXPECT_FALSE(source->isPlaying());
}

// With no audio device at all: one log line, and everything runs silent.
class NoAudioDevice : public AudioTest {
protected:
    // SetUp calls this virtual method for the settings it installs with, so the unknown back end
    // is in place before a device is opened.
    AudioSettings InstallSettings() override {
        AudioSettings settings;
        settings.backEnd = "no-such-back-end";
        return settings;
    }
};

TEST_F(NoAudioDevice, OneLineAndSourcesReportNotPlaying) {
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_EQ(CountLogged("no audio device"), 1);
    AudioSource* source = NewSource(ToneClip("quiet", 1.f));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->PlayDelayed(0.1f);
    EXPECT_FALSE(source->isPlaying());
    source->setTime(0.5f);
    // The position asked for is remembered even with no device to hold it.
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    RunFor(0.05);
    EXPECT_FALSE(source->isPlaying());
    // The audio clock still moves, so code that schedules by it does not hang at zero.
    EXPECT_GT(AudioSettings::dspTime(), 0.0);
}

}  // namespace

namespace {

// A clip kept across a process reset plays again on the new device (its buffer is made anew).
TEST_F(AudioTest, InstallingAgainAfterAResetReopensTheDevice) {
    InstallAudio();  // already installed: nothing changes
    int subsystems = 0;
    // Adds 1 for each subsystem that is an Audio, so a second install that registered another
    // would give 2.
    for (auto* s : Engine::Subsystems()) subsystems += dynamic_cast<Audio*>(s) != nullptr;
    EXPECT_EQ(subsystems, 1);

    // This shared_ptr keeps the clip alive through the reset. The first source is not kept, and a
    // new one is made once the device is back.
    auto clip = ToneClip("kept", 2.f);
    NewSource(clip)->Play();
    ResetProcessState();
    EXPECT_FALSE(Audio::hasDevice());
    InstallAudio();
    ASSERT_TRUE(Audio::hasDevice());
    AudioSource* again = NewSource(clip);
    again->Play();
    EXPECT_TRUE(again->isPlaying());
}

}  // namespace
