#pragma once
// The persistent data folder: where the stores and the game's own files live between runs.

#include <cstdint>
#include <filesystem>

namespace engine {

class DataFolder {
  public:
    /// The folder: the one given to SetPath (the app's --data-dir), else $FIZZWORKS_DATA_DIR, else SDL's
    /// per-user folder for "Fizzworks". Created on first use (tried again on each call until it
    /// exists; the stores log when they cannot use it). Under FIZZWORKS_TEST (set by the test runner) with no
    /// folder given, a per-process folder in the temporary directory, so tests never touch real saves.
    static std::filesystem::path Path();

    /// Uses `dir` from now on; stores open in another folder close and reopen here on next use.
    static void SetPath(const std::filesystem::path& dir);

    /// Changes whenever the folder may have changed (SetPath, Reset); the stores compare it to reopen.
    static uint64_t Generation();

    /// Back to program start: no folder chosen, nothing cached.
    static void Reset();
};

}  // namespace engine
