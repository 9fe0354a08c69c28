/*
 * Runs the engine inside a test. SetUp gives each test a reset process and its own temporary
 * folder, StartWorld starts the headless runtime on that folder and begins recording, and Frames,
 * Wait and Script move it forward. Log lines and sound requests collect in two lists through
 * listeners, and the counting methods read those lists. StartWorld has to come before anything
 * that runs frames, and TearDown stops the runtime before it deletes the folder.
 */
#include "tests/support/TestWorld.h"

#include <unistd.h>

#include <sstream>

#include "engine/app/Automation.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace fizztest {

void TestWorld::SetUp() {
    engine::ResetProcessState();
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/fizztest-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    dataDir_ = dir;
}

void TestWorld::TearDown() {
    engine::Automation::Reset();
    engine::Runtime::Stop();
    if (listener_) engine::Log::RemoveListener(listener_);
    std::error_code ec;
    // The error_code form keeps a failed clean-up from throwing out of TearDown.
    std::filesystem::remove_all(dataDir_, ec);
}

void TestWorld::StartWorld(const WorldOptions& options) {
    engine::RuntimeOptions ro;
    ro.headless = true;
    ro.render = options.render;
    ro.audio = options.audio;
    ro.dataDir = dataDir_.string();
    ro.picturesDir = (dataDir_ / "Pictures").string();
    ro.recordUrls = true;
    engine::GameDefinition game = options.game;
    // A build list in the options replaces the game's own. The default name is used only when the
    // options give none and the game registers no types.
    if (!options.buildList.empty()) game.buildListFile = options.buildList;
    if (!game.registerTypes && options.buildList.empty()) game.buildListFile = "scenes/build.json";
    const bool ok = engine::Runtime::Start(ro, game);
    // Start resets the log; listen from here on.
    listener_ = engine::Log::AddListener([this](const engine::LogLine& l) { logs_.push_back(l); });
    engine::SoundGroupPlayer::AddRequestListener([this](const engine::SoundRequest& r) { sounds_.push_back(r); });
    ASSERT_TRUE(ok) << "the runtime did not start";
    engine::Automation::RegisterCoreCommands();
}

void TestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame();
}

void TestWorld::Wait(float seconds) {
    // The target is in unscaled time, so a paused or slowed game does not stretch the wait. The
    // small margin in the loop saves an extra frame when the summed steps end a hair short of the
    // target.
    const float until = engine::Time::unscaledTime() + seconds;
    while (engine::Time::unscaledTime() + 1e-6f < until) engine::Runtime::Frame();
}

std::string TestWorld::Script(const std::string& lines, bool allowErrors) {
    std::ostringstream out;
    engine::ScriptReader reader = engine::ScriptReader::FromText(lines);
    engine::Automation::Run(reader, out);
    const std::string s = out.str();
    if (!allowErrors) {
        // EXPECT and not ASSERT, since the output is still returned to the caller after a failure.
        EXPECT_EQ(s.find("{\"error\""), std::string::npos) << s;
    }
    return s;
}

int TestWorld::SoundCount(const std::string& group) const {
    int n = 0;
    for (const auto& r : sounds_) n += r.group == group ? 1 : 0;
    return n;
}

bool TestWorld::LogHas(const std::string& text) const { return LogCount(text) > 0; }

// Counts lines, not occurrences: a line that holds the text twice adds one.
int TestWorld::LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& l : logs_) {
        if (l.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace fizztest
