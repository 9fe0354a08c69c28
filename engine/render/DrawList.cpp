/*
 * Collects quads and turns them into an index buffer split into runs, each drawable with one
 * state. AddQuads appends vertices and an item that refers to them; Finish chooses an item order,
 * then writes indices and runs, leaving the vertices where they are. Calls go Clear, AddQuads with
 * the vertices filled in, Finish, and then the readers. States hold plain pointers, so textures,
 * materials and property blocks must outlive the list's use.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture.h"

namespace engine {

uint32_t PackColor(const Color& c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128. Red goes in the lowest byte, so opaque red is
    // 0xFF0000FF.
    auto b = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

bool SameBatch(const DrawState& a, const DrawState& b) {
    if (a.texture != b.texture || a.material != b.material || a.stencil != b.stencil ||
        a.stencilBits != b.stencilBits)
        return false;
    // The cutoff matters only to mask writes, so other draws may differ in it and still merge.
    if (a.stencil == StencilUse::Write && a.alphaCutoff != b.alphaCutoff) return false;
    // Pointers are compared first to avoid comparing contents; a missing block never equals a
    // present one, even an empty one.
    if (a.block == b.block) return true;
    if (!a.block || !b.block) return false;
    return *a.block == *b.block;
}

void DrawList::Clear() {
    items_.clear();
    states_.clear();
    vertices_.clear();
    order_.clear();
    indices_.clear();
    runs_.clear();
}

Vertex* DrawList::AddQuads(const DrawState& state, const SortKey& key, int quads) {
    if (quads <= 0) return nullptr;
    // Only the previous state is checked, so A, B, A stores three states; Finish merges equal ones
    // where its ordering allows.
    if (states_.empty() || !SameBatch(states_.back(), state)) states_.push_back(state);
    const uint32_t first = uint32_t(vertices_.size());
    items_.push_back(Item{key, first, uint32_t(quads), uint32_t(states_.size() - 1)});
    // May move the whole array, which is why pointers from earlier calls become invalid.
    vertices_.resize(vertices_.size() + size_t(quads) * 4);
    return vertices_.data() + first;
}

namespace {
// Strict comparisons: rectangles that merely share an edge do not overlap, so adjacent UI elements
// can still batch.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
}  // namespace

void DrawList::Finish(Order ordering) {
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    if (ordering == Order::ByState) {
        // Each state's class is the first state equal to it; items go class by class, each class's
        // items in the order they came (a counting sort: no buffer beyond the reused ones).
        stateClass_.resize(states_.size());
        for (uint32_t s = 0; s < states_.size(); ++s) {
            stateClass_[s] = s;
            for (uint32_t c = 0; c < s; ++c) {
                // Only class leaders are compared. States A, B, A get classes 0, 1, 0, so items
                // using them in turn are ordered 0, 2, 1.
                if (stateClass_[c] == c && SameBatch(states_[c], states_[s])) {
                    stateClass_[s] = c;
                    break;
                }
            }
        }
        uint32_t at = 0;
        for (uint32_t c = 0; c < states_.size(); ++c) {
            if (stateClass_[c] != c) continue;
            for (uint32_t i = 0; i < items_.size(); ++i) {
                if (stateClass_[items_[i].state] == c) order_[at++] = i;
            }
        }
    } else if (ordering == Order::Sort) {
        // Ties keep the order they came in; std::sort (unlike stable_sort) needs no buffer.
        std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
            const SortKey &ka = items_[a].key, &kb = items_[b].key;
            if (ka < kb) return true;
            if (kb < ka) return false;
            // Arrival index as the last criterion makes the order total and the result repeatable.
            return a < b;
        });
    }
    indices_.clear();
    runs_.clear();
    if (ordering == Order::KeepApart) {
        // Bounds of each item, then each item joins the latest run of its state if nothing in the
        // runs after it overlaps (a bounded look back keeps big UIs cheap).
        constexpr size_t kLookBack = 256;
        bounds_.resize(items_.size());
        runOf_.resize(items_.size());
        runFirst_.clear();
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            const Vertex* v = vertices_.data() + it.firstVertex;
            float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
            for (uint32_t k = 1; k < it.quads * 4; ++k) {
                x0 = std::min(x0, v[k].x);
                x1 = std::max(x1, v[k].x);
                y0 = std::min(y0, v[k].y);
                y1 = std::max(y1, v[k].y);
            }
            bounds_[i] = Rect{x0, y0, x1 - x0, y1 - y0};
            uint32_t target = ~0u;
            // Only the latest matching run is tried. An older one would have to pass everything
            // this one must, and more, so it could not succeed where this fails.
            for (size_t r = runs_.size(); r-- > 0;) {
                if (SameBatch(states_[it.state], runs_[r].state)) {
                    target = uint32_t(r);
                    break;
                }
            }
            // Joining the last run needs no test, as nothing is drawn after it.
            if (target != ~0u && target + 1 < runs_.size()) {
                // Every item of the later runs came after the first of them.
                const size_t from = runFirst_[target + 1];
                // Limits the overlap tests to 256 per item; beyond that the item opens a new run,
                // costing a draw call but never the correct order.
                bool clear = i - from <= kLookBack;
                for (size_t j = from; clear && j < i; ++j) {
                    // Items in the target run or before it are drawn earlier anyway, so only those
                    // in later runs can block. With button, label, button, the second button joins
                    // run 0 if it misses the label.
                    if (runOf_[j] > target && Overlap(bounds_[j], bounds_[i])) clear = false;
                }
                if (!clear) target = ~0u;
            }
            if (target == ~0u) {
                runs_.push_back(Run{states_[it.state], 0, 0});
                runFirst_.push_back(uint32_t(i));
                target = uint32_t(runs_.size() - 1);
            }
            runOf_[i] = target;
            // In this pass indexCount only adds up sizes; firstIndex is not known yet.
            runs_[target].indexCount += it.quads * 6;
        }
        // Indices run by run, items in their order within each.
        uint32_t at = 0;
        for (Run& r : runs_) {
            r.firstIndex = at;
            at += r.indexCount;
            // Reset to serve as the write position below. Runs of 12 and 6 indices start at 0 and
            // 12, and the buffer holds 18.
            r.indexCount = 0;
        }
        indices_.resize(at);
        for (size_t i = 0; i < items_.size(); ++i) {
            Run& r = runs_[runOf_[i]];
            uint32_t* out = indices_.data() + r.firstIndex + r.indexCount;
            for (uint32_t q = 0; q < items_[i].quads; ++q) {
                // Two triangles share the diagonal from bottom left to top right: a quad starting
                // at vertex 8 gives 8, 9, 10, 10, 11, 8.
                const uint32_t v = items_[i].firstVertex + q * 4;
                out[0] = v;
                out[1] = v + 1;
                out[2] = v + 2;
                out[3] = v + 2;
                out[4] = v + 3;
                out[5] = v;
                out += 6;
            }
            r.indexCount += items_[i].quads * 6;
        }
        return;
    }
    uint32_t runState = ~0u;
    for (uint32_t idx : order_) {
        const Item& it = items_[idx];
        // Equal state indices settle it cheaply; otherwise contents are compared, since separate
        // entries can hold equal states after reordering.
        const bool extend =
            !runs_.empty() && (it.state == runState || SameBatch(states_[it.state], runs_.back().state));
        if (!extend) {
            runs_.push_back(Run{states_[it.state], uint32_t(indices_.size()), 0});
            runState = it.state;
        }
        for (uint32_t q = 0; q < it.quads; ++q) {
            const uint32_t v = it.firstVertex + q * 4;
            indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
        }
        runs_.back().indexCount = uint32_t(indices_.size()) - runs_.back().firstIndex;
    }
}

// Reads the runs, so it does nothing until Finish has built them.
void DrawList::PrefetchTextures() const {
    for (const Run& run : runs_) {
        if (run.state.texture) run.state.texture->Prefetch();
    }
}

}  // namespace engine
