#pragma once
// Optional per-sprite settings from sprites.json:
//   {"name": {"pivot": [0.5, 0], "border": [l, b, r, t], "ppu": 100}}
// Border and pixels per unit are given at density 1 (reference pixels).

#include <array>
#include <filesystem>
#include <map>
#include <string>

namespace fizz::atlas {

struct SpriteMeta {
    std::array<double, 2> pivot{0.5, 0.5};  // fraction of the size, from the bottom-left corner
    std::array<int, 4> border{0, 0, 0, 0};  // 9-slice insets: left, bottom, right, top
    double ppu = 100;                       // pixels per world unit at density 1
};

/// Reads the file (a missing file means no settings). Throws std::runtime_error on bad JSON or a bad value.
std::map<std::string, SpriteMeta> LoadSpriteMeta(const std::filesystem::path& file);

}  // namespace fizz::atlas
