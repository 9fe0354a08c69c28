// Where the game looks for its assets: an installed game only in what was installed with it, a
// binary in the build tree in the build's generated and source folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/Runtime.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetRoots, AnInstalledGameReadsOnlyWhatWasInstalledWithIt) {
    const fs::path t = fs::temp_directory_path() / ("fizz-asset-roots-" + std::to_string(::getpid()));
    const fs::path generated = t / "build" / "assets", sources = t / "src" / "assets";
    const fs::path installed = t / "inst" / "share" / "fizzworks" / "assets", env = t / "mine";
    for (const fs::path& d : {generated, sources, installed, env, t / "inst" / "bin", t / "build" / "game"})
        fs::create_directories(d);
    const std::vector<fs::path> buildTree = {generated, sources, t / "build" / "missing"};

    struct Case {
        const char* what;
        fs::path binary;
        fs::path variable;
        std::vector<fs::path> roots;
    };
    const std::vector<Case> cases = {
        {"run from the build tree", t / "build" / "game", {}, {generated, sources}},
        {"installed", t / "inst" / "bin", {}, {installed}},
        {"installed, with a folder of the player's first", t / "inst" / "bin", env, {env, installed}},
        {"the variable naming a build folder counts once",
         t / "build" / "game",
         generated,
         {generated, sources}},
        {"at the top of the build tree, beside the generated folder", t / "build", {}, {generated, sources}},
        {"no binary folder known", {}, {}, {generated, sources}},
    };
    for (const Case& c : cases) {
        const std::vector<fs::path> roots =
            engine::Runtime::AssetRootsFor(c.binary, c.variable.string(), buildTree);
        ASSERT_EQ(roots.size(), c.roots.size()) << c.what;
        for (size_t i = 0; i < roots.size(); ++i)
            EXPECT_TRUE(fs::equivalent(roots[i], c.roots[i])) << c.what << ": " << roots[i];
    }
    fs::remove_all(t);
}

}  // namespace
