#pragma once
// A data folder holding saved drinks as players make them: each stored by the game's own
// NSaveManager::SaveGlass, from the glasses, juices, sodas and decorations the shipped creator offers.

#include <filesystem>

namespace fizzbench {

/// Stores `count` drinks in `dataDir` (added to whatever is there). Runs the engine without a window
/// for the while; returns whether every drink is stored and the store lists them all.
bool PrepareSavedDrinks(const std::filesystem::path& dataDir, int count);

}  // namespace fizzbench
