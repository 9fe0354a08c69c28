#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

bool SameBatch(const DrawState& a, const DrawState& b) {
    if (a.texture != b.texture || a.material != b.material || a.stencil != b.stencil || a.stencilBits != b.stencilBits)
        return false;
    if (a.stencil == StencilUse::Write && a.alphaCutoff != b.alphaCutoff) return false;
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
    if (states_.empty() || !SameBatch(states_.back(), state)) states_.push_back(state);
    const uint32_t first = uint32_t(vertices_.size());
    items_.push_back(Item{key, first, uint32_t(quads), uint32_t(states_.size() - 1)});
    vertices_.resize(vertices_.size() + size_t(quads) * 4);
    return vertices_.data() + first;
}

void DrawList::Finish(bool sort) {
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    if (sort) {
        std::stable_sort(order_.begin(), order_.end(),
                         [this](uint32_t a, uint32_t b) { return items_[a].key < items_[b].key; });
    }
    indices_.clear();
    runs_.clear();
    uint32_t runState = ~0u;
    for (uint32_t idx : order_) {
        const Item& it = items_[idx];
        const bool extend = !runs_.empty() && (it.state == runState || SameBatch(states_[it.state], runs_.back().state));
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

}  // namespace engine
