#pragma once
// The path of a shake: a walk through random points around the anchor, one point per segment,
// alternating sides on each axis (each point's swing turned by up to `randomness` degrees, which
// shortens it), that ends back on the anchor. Points are made on the way (no
// storage), from a seed, so the same seed walks the same path again.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class ShakePath {
  public:
    /// `seconds` and `vibrato` (points per second) give the segment count (at least two);
    /// `strength` is the largest offset per axis; `randomness` in degrees (0–180) varies each
    /// point's direction; with `fadeOut` the points shrink towards the end.
    void Set(float seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut);
    /// Starts the walk over from `seed`.
    void Begin(uint32_t seed);
    /// The offset from the anchor at `progress` in [0, 1]; exactly zero at 0 and at 1.
    Vector3 OffsetAt(float progress);

    int segments() const { return segments_; }

  private:
    void Restart();
    void StepForward();
    Vector3 Point(int k);
    float NextUnit();
    float NextAngleStep();

    Vector3 strength_{0};
    int segments_ = 2;
    float randomness_ = 90.f;
    bool fadeOut_ = true;
    uint32_t seed_ = 1;
    // The walk: the segment from point `index_` (`from_`) to the next (`to_`).
    uint32_t rng_ = 1;
    int index_ = 0;
    Vector3 from_{0};
    Vector3 to_{0};
    Vector3 sides_{0};  // 0 or 180 degrees: the side each axis swings to first
};

}  // namespace engine
