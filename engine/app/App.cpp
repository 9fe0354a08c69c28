#include "engine/app/App.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/Automation.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {
std::string& OutputFolder() {
    static std::string f;
    return f;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void LoadFirstScene(const std::string& scene) {
    if (scene.empty()) {
        SceneManager::LoadScene(0);
        return;
    }
    char* end = nullptr;
    const long index = std::strtol(scene.c_str(), &end, 10);
    if (end && *end == '\0' && !scene.empty())
        SceneManager::LoadScene(static_cast<int>(index));
    else
        SceneManager::LoadScene(scene);
    if (!SceneManager::isLoadPending()) SceneManager::LoadScene(0);
}
}  // namespace

void SetAutomationOutputFolder(const std::string& folder) {
    OutputFolder() = folder;
}
const std::string& AutomationOutputFolder() {
    return OutputFolder();
}

int RunApp(int argc, char** argv, const GameDefinition& game) {
#if defined(__GLIBC__)
    // Pictures come and go in blocks of megabytes (decoded pages, GL storage on a software
    // rasteriser). glibc raises its mmap threshold to the largest block freed, after which such
    // blocks come from the heap and their memory stays with the process once freed: a fixed
    // threshold hands every large block back as it is freed (14 MB less at the drink scene's peak).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    std::vector<std::string> args(argv, argv + argc);
    const std::string program =
        args.empty() ? "fizzworks" : std::filesystem::path(args[0]).filename().string();
    const CommandLine cl = ParseCommandLine(args);
    if (!cl.error.empty()) {
        std::cerr << program << ": " << cl.error << "\n\n" << CommandLineHelp(program);
        return 2;
    }
    if (cl.help) {
        std::cout << CommandLineHelp(program);
        return 0;
    }
    if (cl.version) {
        std::cout << Application::productName() << " " << Application::version() << "\n";
        return 0;
    }

    RuntimeOptions options;
    options.headless = cl.headless;
    if (!options.headless && !HasDisplay()) {
        Log::Info("No display: playing the headless demo (its screenshots go to '" + cl.demoDir + "')");
        options.headless = true;
    }
    options.dataDir = cl.dataDir;
    options.picturesDir = cl.picturesDir;
    options.seed = cl.seed;
    options.recordUrls = !cl.script.empty();
    if (!Runtime::Start(options, game)) {
        Runtime::Stop();
        return 1;
    }
    Automation::RegisterCoreCommands();
    LoadFirstScene(cl.scene);

    int status = 0;
    const bool demo = options.headless && cl.script.empty() && !cl.frames;
    auto runScript = [&](ScriptReader& reader) { status = Automation::Run(reader, std::cout); };
    if (!cl.script.empty()) {
        if (cl.script == "-") {
            ScriptReader reader(std::cin);
            runScript(reader);
        } else {
            ScriptReader reader(cl.script);
            if (!reader.ok()) {
                std::cout << nlohmann::json{{"error", "cannot read the script '" + cl.script + "'"}}.dump()
                          << "\n";
                status = 1;
            } else {
                runScript(reader);
            }
        }
    } else if (demo) {
        std::filesystem::create_directories(cl.demoDir);
        SetAutomationOutputFolder(cl.demoDir);
        auto tour = Resources::FindFile("demo/tour.script");
        if (!tour) {
            Log::Error("No demo tour (demo/tour.script) in the assets folders");
            status = 1;
        } else {
            ScriptReader reader(tour->string());
            runScript(reader);
            std::cerr << "Demo finished; screenshots are in "
                      << std::filesystem::absolute(cl.demoDir).string() << "\n";
        }
    }

    // After a script in a window, the game plays on until it is closed; headless it ends.
    const bool keepPlaying = !options.headless || (cl.frames && cl.script.empty());
    if (keepPlaying && !Application::quitRequested()) {
        const long limit = cl.frames.value_or(-1);
        for (long n = 0; (limit < 0 || n < limit) && !Application::quitRequested(); ++n) Runtime::Frame();
    }
    Runtime::Stop();
    return status;
}

}  // namespace engine
