#pragma once
// The batcher's GL side: uploads a finished draw list into one vertex and one index buffer and
// issues one draw call per run, setting program, texture, values and stencil as each run asks.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class DrawList;

struct DrawCounters {
    int drawCalls = 0;
    int quads = 0;
};

class DrawSubmitter {
public:
    DrawSubmitter() = default;
    ~DrawSubmitter();
    DrawSubmitter(const DrawSubmitter&) = delete;
    DrawSubmitter& operator=(const DrawSubmitter&) = delete;

    /// Draws `list` with `viewProjection` (world or screen to clip space); adds to `counters`.
    void Draw(const DrawList& list, const Matrix4x4& viewProjection, DrawCounters& counters);

private:
    void EnsureBuffers();
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned generation_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;
    uint64_t passSerial_ = 0;
};

}  // namespace engine
