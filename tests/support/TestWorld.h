#pragma once
// The test world: a fresh process state, a temporary data folder, the app's headless runtime with a
// fixed 1/60 s step, scripted input and sensors, captured log lines, and optional real rendering and
// audio. Scene-level tests load the real scene files and play them through the automation commands.
//
//   class Carousel : public fizztest::TestWorld {};
//   TEST_F(Carousel, ScrollsRight) {
//       StartWorld({.game = game::Definition()});
//       Script("scene GameScene\ntap /Canvas/Main/BtnRight\nwait 0.5");
//       EXPECT_TRUE(LogHas("…"));
//   }

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/Log.h"

namespace fizztest {

struct WorldOptions {
    engine::GameDefinition game;  // empty: the engine alone (no build list needed)
    bool render = false;          // open an offscreen GL surface and draw frames
    bool audio = false;           // open OpenAL (null back end)
    std::string buildList;        // overrides the game's build list file
};

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the runtime; fails the test if it cannot.
    void StartWorld(const WorldOptions& options = {});
    /// Runs frames (1/60 s each).
    void Frames(int n);
    /// Runs frames until `seconds` of unscaled time have passed.
    void Wait(float seconds);
    /// Runs automation lines; returns what they printed. Fails the test on {"error"} unless allowed.
    std::string Script(const std::string& lines, bool allowErrors = false);

    /// Lines logged since the world started.
    const std::vector<engine::LogLine>& logs() const { return logs_; }
    /// Whether any logged line contains `text`.
    bool LogHas(const std::string& text) const;
    /// How many logged lines contain `text`.
    int LogCount(const std::string& text) const;

    /// Every sound-group play request made since the world started (played or not), in order.
    const std::vector<engine::SoundRequest>& sounds() const { return sounds_; }
    /// How many requests named `group` were made.
    int SoundCount(const std::string& group) const;
    void ClearSounds() { sounds_.clear(); }

    /// The temporary persistent data folder of this test.
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::vector<engine::LogLine> logs_;
    std::vector<engine::SoundRequest> sounds_;
    int listener_ = 0;
};

}  // namespace fizztest
