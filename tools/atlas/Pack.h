#pragma once
// Packs rectangles into pages with stb_rect_pack's skyline packer, keeping groups of them together.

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
    std::vector<bool> flat;             // each page: made by a group that needs no mipmaps
};

/// Rectangles to keep on one page: sprites drawn one after another batch into one draw call only
/// when they share a texture. A group is its own rectangles (indices into the sizes) and its parts,
/// smaller groups. It goes whole onto the first page with room, or onto a new page. A group larger
/// than a page is split: its parts go one after another, each kept whole if it can be, then its own
/// rectangles, together if they fit a page, else one by one; each piece is tried first on the pages
/// the group's earlier pieces went to.
/// A group `alone` keeps its pages to itself: nothing else goes onto them (art shown on its own,
/// such as a backdrop or one screen's sprites, then takes memory only while that is shown). Such a
/// group without `mipmaps` is drawn at its own size (full-screen art): its pages are marked flat.
struct PackGroup {
    std::vector<int> rects;
    std::vector<PackGroup> parts;
    bool alone = false;
    bool mipmaps = true;
};

/// Places the groups in order, then every rectangle in no group (largest first) wherever it fits.
/// Throws std::runtime_error naming `labels[i]` when rectangle i is larger than a page, or when a
/// rectangle is in two groups.
PackResult Pack(const std::vector<PackSize>& sizes, const std::vector<std::string>& labels, int maxPage,
                const std::vector<PackGroup>& groups = {});

}  // namespace fizz::atlas
