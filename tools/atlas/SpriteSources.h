#pragma once
// The sprites of the game: every SVG under the sprite folder, named by its file stem.

#include <filesystem>
#include <map>
#include <string>

namespace fizz::atlas {

/// Sprite name -> SVG file, found recursively. Throws std::runtime_error naming both files when two
/// SVGs in different folders share a stem (the game looks sprites up by name alone).
std::map<std::string, std::filesystem::path> FindSprites(const std::filesystem::path& root);

}  // namespace fizz::atlas
