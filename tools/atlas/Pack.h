#pragma once
// Packs rectangles into as few pages as it can with stb_rect_pack's skyline packer.

#include <string>
#include <vector>

namespace fizz::atlas {

struct PackSize {
    int w = 0, h = 0;
};

struct Placement {
    int page = 0, x = 0, y = 0;  // top-left corner in the page, y down
};

struct PackResult {
    std::vector<Placement> placements;  // one per input, in input order
    std::vector<PackSize> pages;        // each page's size: the used area, rounded up to a multiple of 4
};

/// Throws std::runtime_error naming `labels[i]` when rectangle i is larger than a page.
PackResult Pack(const std::vector<PackSize>& sizes, const std::vector<std::string>& labels, int maxPage);

}  // namespace fizz::atlas
