// The `stats` command: frame times since the last call (the update part never longer than the whole
// frame, a slow frame seen as the maximum, the frame of a scene load kept apart) and the process's
// memory.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Sleeps in one Update when asked to.
class Slowpoke : public Component {
public:
    int sleepMs = 0;
    void Update() override {
        // The exchange sets sleepMs back to 0 while reading it, so one request slows exactly one
        // Update.
        if (sleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(std::exchange(sleepMs, 0)));
    }
    void SleepOnce(int ms) { sleepMs = ms; }
    static void Reflect(TypeBuilder<Slowpoke>& t) { t.Operation("SleepOnce", &Slowpoke::SleepOnce); }
};

// Gives the world an asset folder of its own, whose only scene, Lab, holds one object with a
// Slowpoke.
class StatsCommand : public fizztest::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        assets_ = dataDir() / "assets";
        std::filesystem::create_directories(assets_ / "scenes");
        std::ofstream(assets_ / "scenes" / "build.json") << R"({"scenes": [{"name": "Lab", "file": "Lab.json"}]})";
        std::ofstream(assets_ / "scenes" / "Lab.json")
            << R"({"objects": [{"name": "Slow", "components": [{"type": "Slowpoke"}]}]})";
        // Set before StartWorld so that the world starts with this folder. The variable belongs to
        // the whole process, so TearDown has to unset it or later tests would inherit a path from
        // this one.
        setenv("FIZZWORKS_ASSETS", assets_.c_str(), 1);
        fizztest::WorldOptions o;
        o.game.registerTypes = [] { TypeRegistry::Add<Slowpoke>(); };
        StartWorld(o);
    }
    void TearDown() override {
        unsetenv("FIZZWORKS_ASSETS");
        TestWorld::TearDown();
    }
    // Reads the output as one JSON value a line. A line that is not JSON makes parse throw, which
    // fails the test.
    std::vector<nlohmann::json> Lines(const std::string& out) {
        std::vector<nlohmann::json> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) v.push_back(nlohmann::json::parse(l));
        return v;
    }
    std::filesystem::path assets_;
};

TEST_F(StatsCommand, FrameTimesSinceTheLastCallAndMemory) {
    // Only the three stats commands print a line. The first closes the count that includes the
    // scene load, so the second covers 30 + 9 = 39 frames; the call itself runs none. The sleep
    // happens in the first of the nine frames.
    auto out = Lines(Script("scene Lab\nstats\nframes 30\ncall /Slow Slowpoke SleepOnce 5\nframes 9\nstats\nstats"));
    ASSERT_EQ(out.size(), 3u);
    const nlohmann::json& s = out[1];
    EXPECT_EQ(s["frames"], 39) << s.dump();
    for (const char* part : {"update", "frame"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(s[part]["frames"], 39);
        EXPECT_LE(s[part]["p50Ms"].get<double>(), s[part]["p99Ms"].get<double>());
        EXPECT_LE(s[part]["p99Ms"].get<double>(), s[part]["maxMs"].get<double>());
        // sleep_for waits at least the time asked, so 5 ms is a firm lower limit for the slowest
        // frame. The median stays under it because 38 of the 39 frames do not sleep.
        EXPECT_GE(s[part]["maxMs"].get<double>(), 5.0) << "the slow frame";
        EXPECT_LT(s[part]["p50Ms"].get<double>(), 5.0) << "one slow frame of 39";
    }
    EXPECT_LE(s["update"]["maxMs"].get<double>(), s["frame"]["maxMs"].get<double>());
    EXPECT_EQ(s["updateCpu"]["frames"], 39);
    EXPECT_LT(s["updateCpu"]["maxMs"].get<double>(), 5.0) << "a sleeping thread spends no CPU time";
    EXPECT_EQ(s["sceneLoads"]["frames"], 0);
    // Game time moves by a fixed 1/60 s a frame, however long the frame really took: 39 frames add
    // 0.65 s.
    EXPECT_NEAR(s["gameSeconds"].get<double>(), out[0]["gameSeconds"].get<double>() + 39 / 60.0, 1e-3);
#ifdef __linux__
    EXPECT_GT(s["rssKB"].get<long>(), 0);
    EXPECT_GE(s["peakRssKB"].get<long>(), s["rssKB"].get<long>());
#endif
    // No frame runs between the second and third stats, so the count is 0.
    EXPECT_EQ(out[2]["frames"], 0) << "counted again from the last call";
}

TEST_F(StatsCommand, TheFrameOfASceneLoadIsKeptApart) {
    // The first stats starts a fresh count, so the second covers the load and the five frames
    // after it.
    auto out = Lines(Script("stats\nscene Lab\nframes 5\nstats"));
    ASSERT_EQ(out.size(), 2u);
    const nlohmann::json& s = out[1];
    EXPECT_EQ(s["sceneLoads"]["frames"], 1) << s.dump();
    // The loading frame counts in frames and in the whole-frame times but is left out of the
    // update times. With 6 frames in all, update would hold 5.
    EXPECT_EQ(s["update"]["frames"], s["frames"].get<long>() - 1);
    EXPECT_EQ(s["frame"]["frames"], s["frames"]);
}

TEST_F(StatsCommand, TakesNoArguments) {
    auto out = Lines(Script("stats now", true));
    ASSERT_EQ(out.size(), 1u);
    // The refusal comes as a JSON line too, with an error field in place of the figures.
    EXPECT_EQ(out[0]["error"], "usage: stats");
}

}  // namespace
