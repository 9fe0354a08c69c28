#include "tests/fuzz/FuzzWorld.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "game/GameTypes.h"

namespace fizzfuzz {

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("fizz-fuzz-" + std::to_string(getpid()));
    }();
    return folder;
}

}  // namespace

void StartGame() {
    static bool started = false;
    if (started) return;
    started = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("FIZZWORKS_TEST", "1", 0);
    engine::RuntimeOptions options;
    options.headless = true;
    options.render = false;
    options.audio = false;
    options.recordUrls = true;
    options.dataDir = EmptyDataFolder().string();
    if (!engine::Runtime::Start(options, game::Definition())) std::abort();
    // The game stops the runtime before main returns; libFuzzer ends with exit(), and by the time a
    // handler registered here runs, statics made during the run (caches of sprites, templates) are
    // already destroyed, so stopping then would touch freed memory. End the process at once instead
    // (the data folder removed), with exit's status. The table of objects is made first, so that no
    // static made before this handler holds objects that outlive it.
    engine::ObjectTable::LiveCount();
    on_exit(
        [](int status, void*) {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
            std::fflush(nullptr);
            std::_Exit(status);
        },
        nullptr);
    // Quieter than any level: one line per damaged input would bury the fuzzer's report.
    engine::Log::SetPrintLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
}

const fs::path& EmptyDataFolder() {
    const fs::path& folder = Folder();
    engine::Preferences::Reset();
    engine::SaveStore::Reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    engine::DataFolder::SetPath(folder);
    return folder;
}

void EndInput() {
    engine::Preferences::Reset();
    engine::SaveStore::Reset();
    engine::Log::TakeRecent();
}

}  // namespace fizzfuzz
