#pragma once
// Picks an index at random in proportion to integer weights.

#include <cstdint>
#include <span>

namespace VX {

/// All-static, no state; draws from the engine's one generator.
class NRandomWeight {
  public:
    NRandomWeight() = delete;

    /// Index i with probability weights[i] / sum (non-negative weights). One fresh integer draw per
    /// step; an array of one element, or none, yields 0 without drawing.
    static int32_t GetRandomWeightedIndex(std::span<const int32_t> weights);
};

}  // namespace VX
