/*
 * Walks the weights in order, drawing afresh at each step against the weight still left.
 */
#include "framework/core/NRandomWeight.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"

namespace VX {

int32_t NRandomWeight::GetRandomWeightedIndex(std::span<const int32_t> weights) {
    const auto count = static_cast<int32_t>(weights.size());
    if (count <= 1) return 0;
    // Summed wide, so large weights cannot overflow; the draw's range is an int32.
    int64_t total = 0;
    for (int32_t w : weights) total += w;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    for (int32_t i = 0; i < count - 1; ++i) {
        const int32_t bound = static_cast<int32_t>(std::clamp<int64_t>(total, -kMax, kMax));
        const int32_t r = engine::Random::Range(0, bound);
        if (r < weights[static_cast<size_t>(i)]) return i;
        // Removing the rejected weight keeps the odds proportional: with {2, 3, 5}, index 1 needs
        // 8/10 to pass the first step, then 3/8, giving 3/10.
        total -= weights[static_cast<size_t>(i)];
    }
    return count - 1;
}

}  // namespace VX
