#pragma once
// The batcher's CPU side: quads collected with their draw state and sort key, then put in order
// and merged into runs that share texture, material, property block and mask state. One run is one
// draw call. Nothing here touches GL; vectors keep their capacity, so a warmed-up frame allocates
// nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
class Material;
class MaterialPropertyBlock;

/// One corner of a quad: position (world units or screen pixels), texture coordinate, RGBA8 colour.
struct Vertex {
    float x, y;
    float u, v;
    uint32_t color;
};

/// A colour as the vertex's RGBA8 (clamped to [0, 1]).
uint32_t PackColor(const Color& c);

/// How a draw uses the stencil buffer that masks write.
enum class StencilUse : uint8_t {
    None,     ///< ignores masks
    Inside,   ///< drawn only where one of `stencilBits` is set
    Outside,  ///< drawn only where none of `stencilBits` is set
    Write,    ///< a mask: sets `stencilBits` where its picture is more opaque than `alphaCutoff`
};

struct DrawState {
    Texture* texture = nullptr;                    ///< none draws with the white texture
    const Material* material = nullptr;            ///< none draws with the default material
    const MaterialPropertyBlock* block = nullptr;  ///< per-renderer values, or none
    StencilUse stencil = StencilUse::None;
    uint8_t stencilBits = 0;
    float alphaCutoff = 0;
};

/// Whether two draws can share a draw call (equal property blocks count as the same).
bool SameBatch(const DrawState& a, const DrawState& b);

/// Draw order: sorting layer, order in layer, then a tie-breaker (creation, or hierarchy position).
struct SortKey {
    int32_t layer = 0;
    int32_t order = 0;
    uint64_t tie = 0;
    friend bool operator<(const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.tie < b.tie;
    }
};

class DrawList {
  public:
    struct Run {
        DrawState state;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    /// Empties the list (keeping its memory).
    void Clear();
    /// Room for `quads` quads (4 vertices each: bottom left, bottom right, top right, top left) drawn
    /// with `state` at `key`. The pointer is valid until the next call.
    Vertex* AddQuads(const DrawState& state, const SortKey& key, int quads);
    enum class Order {
        Keep,       ///< as they came in; neighbours with the same state share a run
        Sort,       ///< stable by key, then as Keep
        KeepApart,  ///< as they came in, but a quad group may join an earlier run of its state when
                    ///< it overlaps nothing drawn between (UI: labels on buttons batch together)
        ByState,    ///< one run per state, in the order each state first came, its quads in the
                    ///< order they came: for draws whose order does not matter (mask writes)
    };
    /// Puts the quads in order and merges them into runs.
    void Finish(Order order);
    void Finish(bool sort) { Finish(sort ? Order::Sort : Order::Keep); }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    /// Starts decoding the pictures of every run that are not in memory (see Texture::Prefetch).
    void PrefetchTextures() const;
    size_t quadCount() const { return vertices_.size() / 4; }
    bool empty() const { return items_.empty(); }

  private:
    struct Item {
        SortKey key;
        uint32_t firstVertex;
        uint32_t quads;
        uint32_t state;
    };
    std::vector<Item> items_;
    std::vector<DrawState> states_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> runOf_;       // KeepApart: the run of each item
    std::vector<Rect> bounds_;          // KeepApart: each item's bounds
    std::vector<uint32_t> runFirst_;    // KeepApart: the first item of each run
    std::vector<uint32_t> stateClass_;  // ByState: the first state equal to each state
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
};

}  // namespace engine
