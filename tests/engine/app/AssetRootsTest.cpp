// Where the game looks for its assets: an installed game only in what was installed with it, a
// binary in the build tree in the build's generated and source folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"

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

// A template file whose root object's name tells which copy was read.
void WriteTemplate(const fs::path& file, const std::string& rootName) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{\"name\": \"" << rootName << "\"}";
}

// Every folder of a layout may hold the whole set of templates: the game reads each one from the
// first folder that has it and says nothing; only two of one name inside one folder are a fault.
TEST(AssetRoots, TemplatesOfTheSameNameWarnOnlyWithinOneFolder) {
    const fs::path t = fs::temp_directory_path() / ("fizz-template-roots-" + std::to_string(::getpid()));
    const fs::path sources = t / "src" / "assets", generated = t / "build" / "assets";
    const fs::path installed = t / "inst" / "share" / "fizzworks" / "assets", mine = t / "mine";
    fs::create_directories(t / "inst" / "bin");
    fs::create_directories(generated);
    for (const char* name : {"GlassJar", "Lark"}) {
        WriteTemplate(sources / "templates" / "custom" / (std::string(name) + ".json"), "source");
        WriteTemplate(installed / "templates" / "custom" / (std::string(name) + ".json"), "installed");
    }
    WriteTemplate(mine / "templates" / "GlassJar.json", "mine");
    // Two in one folder: the one first in path order is used wherever the folder is unpacked.
    const fs::path twins = t / "twins";
    WriteTemplate(twins / "templates" / "drink" / "GlassJar.json", "drink");
    WriteTemplate(twins / "templates" / "custom" / "GlassJar.json", "custom");
    const std::vector<fs::path> buildTree = {generated, sources};

    struct Case {
        const char* what;
        std::vector<fs::path> roots;
        const char* glassJarFrom;
        const char* larkFrom;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"installed, beside the build tree",
         engine::Runtime::AssetRootsFor(t / "inst" / "bin", "", buildTree), "installed", "installed", 0},
        {"installed, with a folder of the player's first",
         engine::Runtime::AssetRootsFor(t / "inst" / "bin", mine.string(), buildTree), "mine", "installed",
         0},
        {"run from the build tree", engine::Runtime::AssetRootsFor(t / "build" / "game", "", buildTree),
         "source", "source", 0},
        {"every folder holding the whole set", {installed, sources}, "installed", "installed", 0},
        {"two of one name in one folder", {twins, installed}, "custom", "installed", 1},
    };
    for (const Case& c : cases) {
        engine::ResetProcessState();
        int warnings = 0;
        const int listener = engine::Log::AddListener([&](const engine::LogLine& line) {
            if (line.level >= engine::LogLevel::Warning) ++warnings;
        });
        engine::Resources::SetRoots(c.roots);
        const engine::SceneObject* jar = engine::Resources::Template("GlassJar");
        const engine::SceneObject* lark = engine::Resources::Template("Lark");
        engine::Resources::TemplateNames();
        engine::Log::RemoveListener(listener);
        ASSERT_NE(jar, nullptr) << c.what;
        ASSERT_NE(lark, nullptr) << c.what;
        EXPECT_EQ(jar->name(), c.glassJarFrom) << c.what;
        EXPECT_EQ(lark->name(), c.larkFrom) << c.what;
        EXPECT_EQ(warnings, c.warnings) << c.what;
    }
    engine::ResetProcessState();
    fs::remove_all(t);
}

}  // namespace
