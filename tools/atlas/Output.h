#pragma once
// Writes one density's atlas: its pages as straight-alpha RGBA PNG and its index.json.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/atlas/Image.h"

namespace fizz::atlas {

struct IndexEntry {
    std::string name;
    int page = 0, x = 0, y = 0, w = 0, h = 0;  // the sprite's own pixels (padding excluded), y down
    std::array<double, 2> pivot{0.5, 0.5};
    double ppu = 100;
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top in this density's pixels
};

/// "page0.png", "page1.png", ...
std::string PageFileName(int page);

/// Writes a PNG (8-bit RGBA, straight alpha). Throws std::runtime_error on failure.
void WritePng(const std::filesystem::path& file, const Image& img);

/// Writes index.json atomically (a temporary file renamed into place); `flat` lists the pages
/// drawn at their own size, which the game loads without mipmaps ("noMipmaps"). Throws on failure.
void WriteIndex(const std::filesystem::path& dir, double density, int pageCount,
                const std::vector<IndexEntry>& entries, const std::vector<bool>& flat = {});

/// Removes pageN.png files with N >= pageCount left over from an earlier, larger atlas.
void RemoveStalePages(const std::filesystem::path& dir, int pageCount);

}  // namespace fizz::atlas
