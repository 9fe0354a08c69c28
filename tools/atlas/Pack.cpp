#include "tools/atlas/Pack.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <stdexcept>

namespace fizz::atlas {
namespace {

class Packer {
  public:
    Packer(const std::vector<PackSize>& sizes, int maxPage)
        : sizes_(sizes), maxPage_(maxPage), nodes_(static_cast<std::size_t>(maxPage)) {}

    /// Puts `rects` together on one page: the first of `preferred`, then of the others, that holds
    /// them besides what it has, else a new page. False when they do not fit even an empty page.
    /// `alone`: only `preferred` pages are tried, and a new page is closed to everything else.
    bool PlaceTogether(const std::vector<int>& rects, std::vector<int>& preferred, bool alone = false,
                       bool flat = false) {
        if (rects.empty()) return true;
        auto tryPage = [&](int p) {
            std::vector<int> with = pages_[p];
            with.insert(with.end(), rects.begin(), rects.end());
            if (!Fits(with, nullptr)) return false;
            pages_[p] = std::move(with);
            if (std::find(preferred.begin(), preferred.end(), p) == preferred.end()) preferred.push_back(p);
            return true;
        };
        for (int p : preferred)
            if ((alone || !closed_[p]) && tryPage(p)) return true;
        for (int p = 0; !alone && p < static_cast<int>(pages_.size()); ++p)
            if (!closed_[p] && std::find(preferred.begin(), preferred.end(), p) == preferred.end() &&
                tryPage(p))
                return true;
        if (!Fits(rects, nullptr)) return false;
        pages_.push_back(rects);
        closed_.push_back(alone);
        flat_.push_back(alone && flat);
        preferred.push_back(static_cast<int>(pages_.size()) - 1);
        return true;
    }

    /// A group whole if it can be, else piece by piece (see PackGroup). `preferred`: the pages the
    /// group's earlier pieces (and its parent's) went to.
    void PlaceGroup(const PackGroup& group, std::vector<int>& preferred, bool alone, bool flat) {
        if (group.alone) flat = !group.mipmaps;
        alone = alone || group.alone;
        std::vector<int> all;
        Collect(group, all);
        if (PlaceTogether(all, preferred, alone, flat)) return;
        for (const PackGroup& part : group.parts) PlaceGroup(part, preferred, alone, flat);
        if (!PlaceTogether(group.rects, preferred, alone, flat)) {
            for (int r : group.rects)
                PlaceTogether({r}, preferred, alone, flat);  // each fits a page: checked up front
        }
    }

    PackResult Finish() {
        PackResult result;
        result.placements.resize(sizes_.size());
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            std::vector<stbrp_rect> placed;
            Fits(pages_[p], &placed);
            PackSize used;
            for (const auto& r : placed) {
                result.placements[r.id] = {static_cast<int>(p), r.x, r.y};
                used.w = std::max(used.w, r.x + r.w);
                used.h = std::max(used.h, r.y + r.h);
            }
            used.w = std::min(maxPage_, (used.w + 3) / 4 * 4);
            used.h = std::min(maxPage_, (used.h + 3) / 4 * 4);
            result.pages.push_back(used);
            result.flat.push_back(flat_[p]);
        }
        return result;
    }

  private:
    static void Collect(const PackGroup& g, std::vector<int>& out) {
        for (const PackGroup& part : g.parts) Collect(part, out);
        out.insert(out.end(), g.rects.begin(), g.rects.end());
    }

    /// Whether `rects` pack into one page together; `placed` receives where (repacking the same
    /// list gives the same places).
    bool Fits(const std::vector<int>& rects, std::vector<stbrp_rect>* placed) {
        std::vector<stbrp_rect> r(rects.size());
        for (std::size_t k = 0; k < rects.size(); ++k) {
            r[k].id = rects[k];
            r[k].w = sizes_[rects[k]].w;
            r[k].h = sizes_[rects[k]].h;
        }
        stbrp_context ctx;
        stbrp_init_target(&ctx, maxPage_, maxPage_, nodes_.data(), static_cast<int>(nodes_.size()));
        stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BF_sortHeight);
        const bool all = stbrp_pack_rects(&ctx, r.data(), static_cast<int>(r.size())) == 1;
        if (placed) *placed = std::move(r);
        return all;
    }

    const std::vector<PackSize>& sizes_;
    const int maxPage_;
    std::vector<stbrp_node> nodes_;
    std::vector<std::vector<int>> pages_;  // the rectangles of each page, in the order they came
    std::vector<bool> closed_;             // a page of a group kept alone
    std::vector<bool> flat_;               // a page of a group kept alone without mipmaps
};

}  // namespace

PackResult Pack(const std::vector<PackSize>& sizes, const std::vector<std::string>& labels, int maxPage,
                const std::vector<PackGroup>& groups) {
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].w > maxPage || sizes[i].h > maxPage)
            throw std::runtime_error("sprite '" + labels[i] + "' is " + std::to_string(sizes[i].w) + "x" +
                                     std::to_string(sizes[i].h) + " px with its padding, larger than a " +
                                     std::to_string(maxPage) + " px page");
    std::vector<int> seen(sizes.size(), 0);
    auto mark = [&](const PackGroup& g, auto& self) -> void {
        for (const PackGroup& part : g.parts) self(part, self);
        for (int r : g.rects) {
            if (r < 0 || r >= static_cast<int>(sizes.size()))
                throw std::runtime_error("a page group names rectangle " + std::to_string(r) + " of " +
                                         std::to_string(sizes.size()));
            if (seen[r]++) throw std::runtime_error("sprite '" + labels[r] + "' is in two page groups");
        }
    };
    for (const PackGroup& g : groups) mark(g, mark);

    Packer packer(sizes, maxPage);
    for (const PackGroup& g : groups) {
        std::vector<int> preferred;
        packer.PlaceGroup(g, preferred, false, false);
    }
    // The rest fill the space left, the largest first (ties: in input order).
    std::vector<int> rest;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i)
        if (!seen[i]) rest.push_back(i);
    std::stable_sort(rest.begin(), rest.end(),
                     [&](int a, int b) { return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h; });
    for (int r : rest) {
        std::vector<int> none;
        packer.PlaceTogether({r}, none);
    }
    return packer.Finish();
}

}  // namespace fizz::atlas
