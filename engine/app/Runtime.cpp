/*
 * Starts, steps and stops the engine around one file-wide state, rt. Start brings up SDL, sets the
 * asset roots, installs the modules in a fixed order and then reads the game's build list. Frame
 * chooses the time step and wraps Engine::RunFrame in FrameStats marks, while the AppEvents
 * subsystem passes SDL events on to Input and the engine. Stop shuts the engine down and returns
 * rt to its defaults. Frame expects a Start that has returned true.
 */
#include "engine/app/Runtime.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/anim/InstallAnim.h"
#include "engine/app/FrameStats.h"
#include "engine/audio/InstallAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/device/InstallDevice.h"
#include "engine/input/Input.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/UISystem.h"

#ifndef FIZZ_GENERATED_ASSETS
#define FIZZ_GENERATED_ASSETS ""
#endif
#ifndef FIZZ_SOURCE_ASSETS
#define FIZZ_SOURCE_ASSETS ""
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepDriversLoaded = true;
#else
constexpr bool kKeepDriversLoaded = false;
#endif

struct RuntimeState {
    bool started = false;
    // Set well before started, so that Stop can still clean up after a Start that failed once SDL
    // was running.
    bool sdlStarted = false;
    RuntimeOptions options;
    long frames = 0;
    std::chrono::steady_clock::time_point lastFrame;
};
RuntimeState rt;

// Polls SDL once per frame and feeds the input layer; turns window and app events into engine calls.
class AppEvents : public Subsystem {
  public:
    const char* name() const override { return "app"; }
    // The first subsystem: its render hook runs right after LateUpdate, where a frame's update ends.
    void Render() override { FrameStats::RenderBegins(); }
    void PollInput() override {
        Input::BeginFrame();
        if (!rt.sdlStarted) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Input sees every event, including those that the switch below also acts on.
            Input::HandleEvent(e);
            switch (e.type) {
                case SDL_QUIT:
                    Application::Quit();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    Engine::SendApplicationPause(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    Engine::SendApplicationPause(false);
                    break;
                default:
                    break;
            }
        }
    }
};

bool ReadBuildList(const std::string& relative) {
    auto file = Resources::FindFile(relative);
    if (!file) {
        Log::Error("Runtime: no build list '" + relative + "' in the assets folders");
        return false;
    }
    std::ifstream in(*file);
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which must
    // be tested before any key is looked up.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error("Runtime: the build list " + file->string() + " is not {\"scenes\": [...]}");
        return false;
    }
    std::vector<BuildEntry> entries;
    // The entries are handed over only once all have passed, so one bad entry leaves the
    // SceneManager's list untouched. File order is kept, because a scene can be chosen by its
    // build index.
    for (const auto& s : doc["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() ||
            !s["file"].is_string()) {
            Log::Error("Runtime: a build list entry needs \"name\" and \"file\": " + s.dump());
            return false;
        }
        entries.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    SceneManager::SetBuildList(std::move(entries));
    return true;
}

}  // namespace

std::vector<fs::path> Runtime::AssetRoots() {
    const char* env = std::getenv("FIZZWORKS_ASSETS");
    fs::path binary;
    // SDL_GetBasePath returns memory that the caller must free, or null; then the binary folder
    // stays empty and the search for installed assets is skipped.
    if (char* base = SDL_GetBasePath()) {
        binary = base;
        SDL_free(base);
    }
    std::vector<fs::path> buildTree;
    for (const char* p : {FIZZ_GENERATED_ASSETS, FIZZ_SOURCE_ASSETS}) {
        if (*p) buildTree.emplace_back(p);
    }
    return AssetRootsFor(binary, env ? env : "", buildTree);
}

std::vector<fs::path> Runtime::AssetRootsFor(const fs::path& binaryFolder, const std::string& variable,
                                             const std::vector<fs::path>& buildTree) {
    std::vector<fs::path> roots;
    // The variable's folder comes first and, unlike the others, is added without checking that it
    // exists.
    if (!variable.empty()) roots.emplace_back(variable);
    std::error_code ec;
    bool installed = false;
    if (!binaryFolder.empty()) {
        for (const fs::path& p :
             {binaryFolder / "assets", binaryFolder / ".." / "share" / "fizzworks" / "assets"}) {
            // The error_code overloads keep a missing or unreadable folder from throwing; it is
            // merely passed over.
            if (!fs::is_directory(p, ec)) continue;
            roots.push_back(fs::weakly_canonical(p, ec));
            // A binary at the top of the build tree finds the generated folder beside it.
            bool ofBuildTree = false;
            for (const fs::path& b : buildTree) ofBuildTree = ofBuildTree || fs::equivalent(p, b, ec);
            // Say the binary is in /b and /b/assets is itself one of the build tree's folders:
            // installed stays false, the loop below adds the whole build tree, and the second
            // /b/assets is dropped at the end. With an assets folder from outside the tree,
            // installed turns true and the build tree is left out.
            installed = installed || !ofBuildTree;
        }
    }
    // An installed game reads what was installed with it and nothing else, so that what it lacks
    // shows, even on the machine it was built on.
    if (!installed) {
        for (const fs::path& p : buildTree) {
            if (fs::is_directory(p, ec)) roots.push_back(p);
        }
    }
    // The same folder may be reached twice (the variable names one of the others).
    std::vector<fs::path> unique;
    for (auto& r : roots) {
        bool seen = false;
        // Compares the folders on disk rather than their spelling, so links and ".." do not hide a
        // repeat. The first mention is the one kept, which preserves the search order.
        for (auto& u : unique) seen = seen || fs::equivalent(r, u, ec);
        if (!seen) unique.push_back(r);
    }
    return unique;
}

bool Runtime::Start(const RuntimeOptions& options, const GameDefinition& game) {
    if (rt.started) Stop();
    // Comes before the settings below, so that whatever it resets cannot undo them.
    ResetProcessState();
    rt = RuntimeState{};
    rt.options = options;

    if (options.headless) {
        // Both driver choices must be made before the libraries open their drivers: SDL reads its
        // hint during SDL_Init, and OpenAL Soft reads the variable when it initialises. The final
        // 0 of setenv keeps a value already in the environment.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (!std::getenv("ALSOFT_CONF")) setenv("ALSOFT_DRIVERS", "null", 0);
        Application::setPlatform("headless");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR) != 0) {
        Log::Error(std::string("Runtime: SDL cannot start: ") + SDL_GetError());
        return false;
    }
    rt.sdlStarted = true;
    if (options.seed) Random::InitState(*options.seed);
    if (!options.dataDir.empty()) DataFolder::SetPath(options.dataDir);
    Resources::SetRoots(AssetRoots());

    RegisterCoreTypes();
    InstallSceneFileLoader();
    // Has to stay the first one added: the render hook of a subsystem ahead of it would be counted
    // as update time.
    Engine::AddSubsystem(std::make_unique<AppEvents>());
    InstallPhysics(PhysicsSettings{});
    InstallUI();  // the event system dispatches before the physics pointer events of the same step
    InstallAnim();
    RenderSettings render;
    // With rendering off there is no surface, even in window mode.
    render.surface = !options.render    ? RenderSettings::Surface::None
                     : options.headless ? RenderSettings::Surface::Offscreen
                                        : RenderSettings::Surface::Window;
    render.width = options.windowWidth;
    render.height = options.windowHeight;
    render.vsync = !options.headless;
    if (!game.sortingLayers.empty()) render.sortingLayers = game.sortingLayers;
    // The render module is installed either way, but its failure stops the start only when
    // rendering was asked for.
    if (!InstallRender(render) && options.render) return false;

    AudioSettings audio;
    audio.enabled = options.audio;
    if (options.headless && !std::getenv("ALSOFT_CONF")) audio.backEnd = "null";
    InstallAudio(audio);
    DeviceSettings device;
    device.picturesFolder = options.picturesDir;
    device.recordUrls = options.recordUrls;
    InstallDevice(device);
    Screen::SetKeepAwakeHandler([](bool awake) {
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    if (game.registerTypes) game.registerTypes();
    // Needs the roots set above, since the list is looked up in the assets folders.
    if (!ReadBuildList(game.buildListFile)) return false;

    Application::setPlaying(true);
    rt.started = true;
    // Taken at the very end, so the first step in a window does not include the time spent
    // starting up.
    rt.lastFrame = std::chrono::steady_clock::now();
    FrameStats::Clear();
    return true;
}

void Runtime::Frame() {
    // Headless frames keep this value, so the step does not depend on how fast the machine runs.
    float seconds = 1.f / 60.f;
    if (!rt.options.headless) {
        const int fps = Application::targetFrameRate();
        if (fps > 0) {  // the cap; vsync usually holds the pace already
            // At 60 frames a second the next frame starts no sooner than 16666 microseconds after
            // the last one. If that moment has already passed, sleep_until returns at once.
            const auto next = rt.lastFrame + std::chrono::microseconds(1'000'000 / fps);
            std::this_thread::sleep_until(next);
        }
        // Read after the sleep, so that the wait is part of the step and game time keeps up with
        // real time.
        const auto now = std::chrono::steady_clock::now();
        seconds = std::chrono::duration<float>(now - rt.lastFrame).count();
        rt.lastFrame = now;
    }
    // Compared again after the frame: a changed count means a scene load was completed in it, and
    // EndFrame then files its update time under loads.
    const int64_t loads = SceneManager::loadsCompleted();
    FrameStats::BeginFrame();
    Engine::RunFrame(seconds);
    FrameStats::EndFrame(SceneManager::loadsCompleted() != loads);
    ++rt.frames;
}

void Runtime::Stop() {
    if (!rt.started && !rt.sdlStarted) return;
    // Must come before SDL_Quit, because the modules still stand on SDL while they close.
    Engine::ShutDown();
    Application::setPlaying(false);
    ResetProcessState();
    if (kKeepDriversLoaded) {
        // Under the leak checker the GL driver must stay loaded to the end: its one-time allocations
        // are then traced to it (and suppressed) instead of to an unloaded, nameless module.
        rt = RuntimeState{};
        return;
    }
    if (rt.sdlStarted) SDL_Quit();
    rt = RuntimeState{};
}

bool Runtime::started() {
    return rt.started;
}
bool Runtime::headless() {
    // Before Start and after Stop this gives the default of RuntimeOptions, which is true.
    return rt.options.headless;
}
long Runtime::framesRun() {
    return rt.frames;
}

}  // namespace engine
