#pragma once
// The one process-wide pseudo-random generator (xorshift128). Every random choice of the engine and
// the game goes through it, so a seeded run repeats exactly.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    /// Restarts the sequence from a seed.
    static void InitState(int32_t seed);

    /// A float in [0, 1], both ends included.
    static float Value();

    /// A float in [min, max], both ends included (min and max may come in either order).
    static float Range(float min, float max);

    /// An integer in [min, max); yields min when max equals min. When max < min the range is (max, min].
    static int32_t Range(int32_t min, int32_t max);

    /// A point inside the unit circle, uniformly.
    static Vector2 InsideUnitCircle();

    /// The raw 32-bit output.
    static uint32_t NextUInt();

    /// Back to the program-start seed.
    static void Reset();
};

}  // namespace engine
