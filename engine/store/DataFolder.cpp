/*
 * Finds the folder the stores save into, creates it on demand and keeps the answer in one
 * process-wide state. Path() looks it up once, so later changes to the environment go unnoticed
 * until SetPath() or Reset() drops the cached result. Both also raise a generation number, which
 * KeyValueFile compares to drop a connection opened under an earlier one.
 */
#include "engine/store/DataFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/StoreResetHook.h"

namespace engine {
namespace {

struct FolderState {
    std::optional<std::filesystem::path> chosen;  // SetPath
    std::optional<std::filesystem::path> resolved;
    bool created = false;
    // Starts at 1, so the 0 left by KeyValueFile::Reset() matches no generation.
    uint64_t generation = 1;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::filesystem::path Resolve() {
    FolderState& s = State();
    if (s.chosen) return *s.chosen;
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("FIZZWORKS_DATA_DIR"); env && *env) return env;
    if (const char* test = std::getenv("FIZZWORKS_TEST"); test && *test) {
        return std::filesystem::temp_directory_path() / ("fizzworks-test-data-" + std::to_string(getpid()));
    }
    if (char* pref = SDL_GetPrefPath("Fizzworks", "Fizzworks")) {
        std::filesystem::path path(pref);
        // The path holds its own copy by now; SDL allocated the string, so SDL must free it.
        SDL_free(pref);
        return path;
    }
    Log::Warning(std::string("Data folder: SDL has no per-user folder (") + SDL_GetError() +
                 "); using ./FizzworksData");
    return std::filesystem::current_path() / "FizzworksData";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    store::EnsureStoreResetHook();
    FolderState& s = State();
    if (!s.resolved) s.resolved = Resolve();
    if (!s.created) {
        std::error_code ec;
        std::filesystem::create_directories(*s.resolved, ec);
        // Failure is left to the users of the folder: each store logs its own failing writes.
        s.created = !ec && std::filesystem::is_directory(*s.resolved, ec);
    }
    return *s.resolved;
}

void DataFolder::SetPath(const std::filesystem::path& dir) {
    store::EnsureStoreResetHook();
    FolderState& s = State();
    s.chosen = dir;
    s.resolved.reset();
    s.created = false;
    ++s.generation;
}

uint64_t DataFolder::Generation() {
    return State().generation;
}

void DataFolder::Reset() {
    FolderState& s = State();
    // Read before the wipe, which would put the count back to 1: after generation 3 comes 4, so an
    // old number never returns and KeyValueFile::Revision() keeps growing.
    const uint64_t next = s.generation + 1;
    s = FolderState{};
    s.generation = next;
}

}  // namespace engine
