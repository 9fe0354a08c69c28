/*
 * Runs text scripts of automation commands against a small scene and checks what they print. The
 * fixture writes the scene files into a temporary assets folder, points an environment variable at
 * it and then starts the world. Scripts load the scene, find objects, call operations on a
 * component and dump its fields. Results come back as one JSON value per line, which the tests
 * parse or search as text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Preferences.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A component whose state shows which operations a script has called, and with which arguments.
class Counter : public Component {
public:
    int hits = 0;
    std::string word;
    void Hit() { ++hits; }
    void Add(int n) { hits += n; }
    // Leaves two traces, a field for the dump command and a log line for the log command.
    void Say(std::string s) {
        word = s;
        Log::Info("Counter says " + s);
    }
    // The names given here are the ones the scene file and the scripts use, so they must match
    // those texts.
    static void Reflect(TypeBuilder<Counter>& t) {
        t.Field("hits", &Counter::hits).Field("word", &Counter::word)
            .Operation("Hit", &Counter::Hit).Operation("Add", &Counter::Add).Operation("Say", &Counter::Say);
    }
};

// A world whose assets folder is a temporary one holding a small scene.
class Automation : public fizztest::TestWorld {
protected:
    void SetUp() override {
        // Comes first because the data folder is needed for the paths below. The files and the
        // variable must be in place before StartWorld.
        TestWorld::SetUp();
        assets_ = dataDir() / "assets";
        std::filesystem::create_directories(assets_ / "scenes");
        std::ofstream(assets_ / "scenes" / "build.json") << R"({"scenes": [{"name": "Lab", "file": "Lab.json"}]})";
        std::ofstream(assets_ / "scenes" / "Lab.json") << R"({"objects": [
            {"name": "Bench", "children": [
                {"name": "Counter", "components": [{"type": "Counter", "fields": {"hits": 2}}]},
                {"name": "Hidden", "active": false, "components": [{"type": "Counter"}]}]}]})";
        setenv("FIZZWORKS_ASSETS", assets_.c_str(), 1);
        fizztest::WorldOptions o;
        // Makes the type known by name, so that the scene file can create the component.
        o.game.registerTypes = [] { TypeRegistry::Add<Counter>(); };
        StartWorld(o);
    }
    void TearDown() override {
        // The variable belongs to the whole process and would otherwise carry over into tests that
        // follow.
        unsetenv("FIZZWORKS_ASSETS");
        TestWorld::TearDown();
    }
    std::vector<nlohmann::json> Lines(const std::string& out) {
        std::vector<nlohmann::json> v;
        std::istringstream in(out);
        // A line that is not valid JSON makes parse throw, which fails the test.
        for (std::string l; std::getline(in, l);) v.push_back(nlohmann::json::parse(l));
        return v;
    }
    std::filesystem::path assets_;
};

TEST_F(Automation, SceneFindCallDumpPrefLog) {
    auto out = Lines(Script(
        "scene Lab\n"
        "find Counter\n"
        "call /Bench/Counter Counter Add 5\n"
        "call /Bench/Counter Counter Say \"two words\"\n"
        "dump /Bench/Counter\n"
        "pref nothing\n"
        "log\n"));
    // Seven commands give four lines: scene and the two calls print nothing when they succeed.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], nlohmann::json::array({"/Bench/Counter"}));  // the hidden one is not active
    EXPECT_EQ(out[1]["name"], "Counter");
    EXPECT_EQ(out[1]["components"][0]["type"], "Counter");
    // The scene file sets 2 and the call adds 5.
    EXPECT_EQ(out[1]["components"][0]["fields"]["hits"], 7);
    EXPECT_EQ(out[1]["components"][0]["fields"]["word"], "two words");
    // A preference that was not set prints null and does not count as an error.
    EXPECT_TRUE(out[2].is_null());
    bool said = false;
    // The log may hold other lines too, so the text is searched for and not expected at a fixed
    // place.
    for (const auto& l : out[3]) said = said || l["text"] == "Counter says two words";
    EXPECT_TRUE(said);
}

TEST_F(Automation, PreferencesOfEachTypeReadBack) {
    Preferences::SetInt("n", 3);
    Preferences::SetFloat("f", 0.5f);
    Preferences::SetString("s", "x y");
    auto out = Lines(Script("pref n\npref f\npref s\n"));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], 3);
    // 0.5 has an exact binary form, so float and double compare equal.
    EXPECT_EQ(out[1], 0.5);
    EXPECT_EQ(out[2], "x y");
}

TEST_F(Automation, FailingCommandsReportAndTheRunGoesOn) {
    // Covers an unknown command, arguments that are not numbers or too few, names of scenes,
    // objects and operations that do not exist, and a quote left open.
    const std::vector<std::string> bad = {
        "nonsense",
        "frames many",
        "scene Nowhere",
        "call /Bench/Nobody Counter Hit",
        "call /Bench/Counter Counter Missing",
        "call /Bench/Counter Counter Add lots",
        "dump /Nope",
        "tilt 1 2",
        "type \"unclosed",
    };
    // Each bad line gets its own script, between a command that loads the scene and one whose
    // output proves that the run went on.
    for (const auto& line : bad) {
        std::string out = Script("scene Lab\n" + line + "\nfind Counter\n", true);
        EXPECT_NE(out.find("{\"error\""), std::string::npos) << line;
        EXPECT_NE(out.find("/Bench/Counter"), std::string::npos) << "the run stopped after: " << line;
    }
}

}  // namespace
