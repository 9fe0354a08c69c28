// Listening to what played: OpenAL's wave back end records the mix into a file, and sox measures it.

#include <gtest/gtest.h>

#include <regex>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using fizztest::AudioTest;
using fizztest::Capture;
using fizztest::RunUntil;
using fizztest::ToneClip;

namespace {

class WaveRecording : public AudioTest {
protected:
    AudioSettings InstallSettings() override {
        if (!fizztest::HaveProgram("sox")) return {};
        AudioSettings settings;
        recording_ = std::filesystem::temp_directory_path() / ("fizz-heard-" + std::to_string(getpid()) + ".wav");
        settings.recordFile = recording_;
        return settings;
    }
    void SetUp() override {
        AudioTest::SetUp();
        if (recording_.empty()) GTEST_SKIP() << "sox is not installed";
        ASSERT_EQ(Audio::deviceName(), "Wave File Writer");
    }
    void TearDown() override {
        AudioTest::TearDown();
        std::error_code ec;
        std::filesystem::remove(recording_, ec);
    }
    /// Closes the device (which finishes the file) and returns one statistic that sox prints of the
    /// recording after `effects` (sox's stat reads stereo wrongly: mix it down or pick a channel first).
    double Stat(const std::string& name, const std::string& effects = "remix -") {
        ResetProcessState();
        const std::string out = Capture("sox '" + recording_.string() + "' -n " + effects + " stat");
        std::smatch m;
        if (!std::regex_search(out, m, std::regex(name + R"(:\s+(-?[0-9.]+))"))) {
            ADD_FAILURE() << "sox said: " << out;
            return -1;
        }
        return std::stod(m[1]);
    }
    std::filesystem::path recording_;
};

TEST_F(WaveRecording, APlayedToneIsHeard) {
    auto* source = SceneObject::Create("Voice")->AddComponent<AudioSource>();
    source->setClip(ToneClip("tone", 0.3f, 440.f, 0.5f));
    source->Play();
    ASSERT_TRUE(RunUntil([&] { return !source->isPlaying(); }));
    fizztest::RunFor(0.1);
    EXPECT_GT(Stat("RMS     amplitude"), 0.05);
    // Without the silence around it, the tone is the one played.
    const double hz = Stat("Rough   frequency", "remix - silence 1 0.01 1% reverse silence 1 0.01 1% reverse");
    EXPECT_NEAR(hz, 440, 25);
}

TEST_F(WaveRecording, AMutedOrStoppedSourceIsNotHeard) {
    auto* muted = SceneObject::Create("Muted")->AddComponent<AudioSource>();
    muted->setClip(ToneClip("tone", 0.3f));
    muted->setMute(true);
    muted->Play();
    const SoundPlayResult none = SoundGroupPlayer::Play("no such group", 1.f);
    EXPECT_FALSE(none.played);
    ASSERT_TRUE(RunUntil([&] { return !muted->isPlaying(); }));
    EXPECT_LT(Stat("Maximum amplitude"), 1e-4);
}

TEST_F(WaveRecording, PanningLeftIsHeardOnTheLeft) {
    auto* source = SceneObject::Create("Left")->AddComponent<AudioSource>();
    source->setClip(ToneClip("tone", 0.3f));
    source->setPanStereo(-1.f);
    source->Play();
    ASSERT_TRUE(RunUntil([&] { return !source->isPlaying(); }));
    const double left = Stat("RMS     amplitude", "remix 1");
    const double right = Stat("RMS     amplitude", "remix 2");
    EXPECT_GT(left, 0.05);
    EXPECT_GT(left, 4 * right) << "left " << left << ", right " << right;
}

// What the game's automation does to listen: play a game sound into the recording and measure it.
TEST_F(WaveRecording, TheGamesPourIsHeard) {
    const std::filesystem::path generated = std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "assets";
    if (!std::filesystem::exists(generated / "sounds" / "pour beer.wav")) GTEST_SKIP() << "no synthesised sounds";
    Resources::SetRoots({generated, std::filesystem::path(FIZZ_TEST_SOURCE_DIR) / "assets"});
    const SoundPlayResult r = SoundGroupPlayer::Play("pour beer", 1.f);
    ASSERT_TRUE(r.voice.isPlaying());
    ASSERT_TRUE(RunUntil([&] { return !r.voice.isPlaying(); }, 10));
    const double length = Stat("Length \\(seconds\\)");
    EXPECT_GT(length, 2.5);  // the pour is 2.8 s long, and all of it was mixed
    EXPECT_GT(Stat("RMS     amplitude"), 0.02);
}

}  // namespace
