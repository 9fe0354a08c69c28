#include "tools/atlas/Pack.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <stdexcept>

namespace fizz::atlas {

PackResult Pack(const std::vector<PackSize>& sizes, const std::vector<std::string>& labels, int maxPage) {
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].w > maxPage || sizes[i].h > maxPage)
            throw std::runtime_error("sprite '" + labels[i] + "' is " + std::to_string(sizes[i].w) + "x" +
                                     std::to_string(sizes[i].h) + " px with its padding, larger than a " +
                                     std::to_string(maxPage) + " px page");
    PackResult result;
    result.placements.resize(sizes.size());
    std::vector<int> remaining(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) remaining[i] = static_cast<int>(i);
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(maxPage));

    while (!remaining.empty()) {
        std::vector<stbrp_rect> rects(remaining.size());
        for (std::size_t k = 0; k < remaining.size(); ++k) {
            rects[k].id = remaining[k];
            rects[k].w = sizes[remaining[k]].w;
            rects[k].h = sizes[remaining[k]].h;
        }
        stbrp_context ctx;
        stbrp_init_target(&ctx, maxPage, maxPage, nodes.data(), static_cast<int>(nodes.size()));
        stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BF_sortHeight);
        stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));

        const int page = static_cast<int>(result.pages.size());
        PackSize used;
        std::vector<int> left;
        for (const auto& r : rects) {
            if (!r.was_packed) {
                left.push_back(r.id);
                continue;
            }
            result.placements[r.id] = {page, r.x, r.y};
            used.w = std::max(used.w, r.x + r.w);
            used.h = std::max(used.h, r.y + r.h);
        }
        if (left.size() == remaining.size())
            throw std::runtime_error("the packer placed nothing on a new page");
        used.w = std::min(maxPage, (used.w + 3) / 4 * 4);
        used.h = std::min(maxPage, (used.h + 3) / 4 * 4);
        result.pages.push_back(used);
        std::sort(left.begin(), left.end());
        remaining.swap(left);
    }
    return result;
}

}  // namespace fizz::atlas
