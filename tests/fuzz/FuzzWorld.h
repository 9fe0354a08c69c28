#pragma once
// What the fuzz targets share: the engine started once per process the way the game starts it (its
// types, its assets; no window, no sound), a scratch data folder emptied between inputs, and a log
// kept off standard error so the fuzzer's own report stays readable.

#include <filesystem>

namespace fizzfuzz {

/// Starts the runtime with the game's types on first call; later calls do nothing.
void StartGame();

/// The data folder of this process (in /dev/shm when there is one: no disk writes per input), made
/// empty. The stores are closed first, so they reopen on what is put there.
const std::filesystem::path& EmptyDataFolder();

/// Ends an input: closes the stores and drops the log lines kept for the automation's `log`. An
/// input that leaves either behind ends with more blocks allocated than it began with, and libFuzzer
/// then searches the whole heap for leaks after it (most of the time of a run).
void EndInput();

}  // namespace fizzfuzz
