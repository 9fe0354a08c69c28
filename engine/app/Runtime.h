#pragma once
// Bringing the engine up and down, and running its frames: the one place that knows every engine
// module. The game's main, the test world and the benchmarks all start the engine through here, so
// they run the same code.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What the game adds to the engine.
struct GameDefinition {
    /// Registers every component and record type of the game (and its reset hooks).
    std::function<void()> registerTypes;
    /// The build list, relative to the assets folders.
    std::string buildListFile = "scenes/build.json";
    /// Sorting layers of sprites, back to front (empty: only "Default").
    std::vector<std::string> sortingLayers;
};

struct RuntimeOptions {
    /// No window: SDL's offscreen video driver, OpenAL's null back end (unless ALSOFT_CONF says
    /// otherwise) and a fixed step of 1/60 s per frame with no waiting.
    bool headless = true;
    /// Open a GL surface (headless too, offscreen) and render. Tests of pure logic turn it off.
    bool render = true;
    /// Open the audio device.
    bool audio = true;
    /// Persistent data folder; empty: FIZZWORKS_DATA_DIR, else the per-user folder.
    std::string dataDir;
    /// Pictures folder for the gallery; empty: the user's pictures folder.
    std::string picturesDir;
    /// Record URLs instead of opening them (tests, automation).
    bool recordUrls = false;
    /// Window size in window mode (the drawing area is letterboxed to 1080x1920 inside it).
    int windowWidth = 540;
    int windowHeight = 960;
    /// Seed of the random generator, if any.
    std::optional<int> seed;
};

class Runtime {
  public:
    /// Starts SDL and every engine module, registers the game's types and reads the build list.
    /// Returns false (after logging why) if the engine cannot run at all.
    static bool Start(const RuntimeOptions& options, const GameDefinition& game);
    /// Runs one frame: a fixed 1/60 s headless; the measured real time (and the frame-rate cap) in a
    /// window.
    static void Frame();
    /// Tells components the application quits, destroys the scenes, closes the modules and SDL.
    static void Stop();
    static bool started();
    static bool headless();
    /// Frames run since Start.
    static long framesRun();

    /// The assets folders searched, in order: $FIZZWORKS_ASSETS, then those installed beside the
    /// binary or, for a binary that has none, the build tree's (generated first, then the sources).
    static std::vector<std::filesystem::path> AssetRoots();
    /// The same for a binary in `binaryFolder`, given the variable's value (empty: unset) and the build
    /// tree's folders.
    static std::vector<std::filesystem::path> AssetRootsFor(
        const std::filesystem::path& binaryFolder, const std::string& variable,
        const std::vector<std::filesystem::path>& buildTree);
};

}  // namespace engine
