// The soak's session (tests/release/soak-session.script, which tools/soak.sh plays for an hour)
// played twice in one run of the real game binary: every command finds what it taps, nothing goes
// into the game's log as an error, each session ends with its frame statistics, the second one starts
// from what the first left (a drink already saved, the prompt's counters moved on) and saves its own
// drink too, the camera button saves a picture each time, and the screenshots along the way show a
// picture, not an empty surface. Under the sanitizer build the same run ends without a report or a
// leak.

#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/ScriptReader.h"
#include "engine/render/ScreenCapture.h"
#include "tests/release/ReleaseSupport.h"

namespace fizzrelease {
namespace {

const char* const kShots[] = {"soak-menu.png",     "soak-creator.png",  "soak-poured.png",
                              "soak-refilled.png", "soak-settings.png", "soak-table.png"};

std::string SessionScript() {
    std::ifstream in(fs::path(FIZZ_TEST_SOURCE_DIR) / "tests" / "release" / "soak-session.script");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screenshots' relative names land in the folder the game runs in; these go to `folder`.
std::string ShotsInto(std::string script, const fs::path& folder) {
    const std::string from = "screenshot ";
    for (size_t at = script.find(from); at != std::string::npos; at = script.find(from, at + 1)) {
        if (at == 0 || script[at - 1] == '\n') script.insert(at + from.size(), (folder / "").string());
    }
    return script;
}

TEST(SoakSession, PlaysTwiceInOneRunAndEachTimeEndsWithItsStatistics) {
    const std::string session = SessionScript();
    ASSERT_FALSE(session.empty());
    {
        engine::ScriptReader reader = engine::ScriptReader::FromText(session);
        engine::ScriptCommand first;
        std::string error;
        ASSERT_TRUE(reader.Next(first, error)) << error;
        ASSERT_EQ(first.name + " " + (first.args.empty() ? "" : first.args[0]), "scene MainMenu")
            << "a session starts from the menu, so that it can follow another";
    }

    TempFolder data("fizz-soak-data"), shots("fizz-soak-shots");
    GameJob job;
    job.dataDir = data.path();
    job.args = {"--seed", "1", "--pictures-dir", (shots.path() / "pictures").string()};
    job.timeoutSeconds = 560;  // under the test's own time limit, so a stuck run reports itself
    // The first session's screenshots are kept apart from the second's.
    job.script = ShotsInto(session, shots.path() / "1") + ShotsInto(session, shots.path() / "2") +
                 "dump /GameController\n";
    fs::create_directories(shots.path() / "1");
    fs::create_directories(shots.path() / "2");
    const GameRun run = RunGame(job);
    ASSERT_TRUE(run.Clean()) << run.Describe();

    const std::vector<nlohmann::json> lines = JsonLines(run.out);
    std::vector<nlohmann::json> stats;
    for (const nlohmann::json& line : lines) {
        if (!line.is_object()) continue;
        EXPECT_FALSE(line.contains("error")) << line.dump();
        if (line.contains("update")) stats.push_back(line);
    }
    std::istringstream err(run.err);
    for (std::string l; std::getline(err, l);) EXPECT_FALSE(l.starts_with("[error]")) << l;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;

    ASSERT_EQ(stats.size(), 2u) << run.out;
    double gameSeconds = 0;
    for (const nlohmann::json& s : stats) {
        // A session is about 34 s of play at the fixed step of 1/60 s.
        EXPECT_GT(s["frames"].get<long>(), 30 * 60) << s.dump();
        EXPECT_GT(s["update"]["frames"].get<long>(), 0) << s.dump();
        EXPECT_GT(s["sceneLoads"]["frames"].get<long>(), 0)
            << "each session loads the menu, the carousel and the creator";
        EXPECT_GT(s["gameSeconds"].get<double>(), gameSeconds);
        gameSeconds = s["gameSeconds"].get<double>();
        EXPECT_GT(s.value("rssKB", 0L), 0) << s.dump();
    }
    EXPECT_EQ(CreatedGlassesIn(lines), 2) << "each session saves the drink it made";
    Figure("soak session game seconds", std::to_string(gameSeconds / 2));
    Figure("soak session wall seconds", std::to_string(run.seconds / 2));

    // The camera button's pictures, one a session, in the game's album.
    size_t pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(shots.path() / "pictures")) {
        if (entry.path().extension() == ".png") ++pictures;
    }
    EXPECT_EQ(pictures, 2u);

    for (const char* session : {"1", "2"}) {
        for (const char* name : kShots) {
            const fs::path file = shots.path() / session / name;
            ASSERT_TRUE(fs::exists(file)) << file;
            const engine::RgbImage shot = engine::ScreenCapture::LoadPng(file.string());
            ASSERT_FALSE(shot.empty()) << file;
            std::set<uint32_t> colours;
            for (size_t i = 0; i + 2 < shot.bytes.size() && colours.size() < 50; i += 3 * 97)
                colours.insert(uint32_t(shot.bytes[i]) << 16 | uint32_t(shot.bytes[i + 1]) << 8 |
                               shot.bytes[i + 2]);
            EXPECT_GE(colours.size(), 50u) << file << ": hardly a picture";
        }
    }
}

}  // namespace
}  // namespace fizzrelease
