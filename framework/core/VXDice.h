#pragma once
// Random draws of the framework: true draws from the engine's one generator, and seeded draws from
// a reproducible pool of values made once from a seed.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace VX {

/// All-static. Main thread only. The seeded pool is built lazily (seed 99, 100 values) by the first
/// seeded draw; every static here goes back to its start value through RegisterCoreStatics' hook.
class VXDice {
  public:
    VXDice() = delete;

    /// Position of the last value handed out from `seedList`.
    static inline int32_t index = 0;
    /// Seed of the current `seedList`.
    static inline int32_t seed = 0;
    /// The reproducible pool of values in [0, 1].
    static inline std::vector<float> seedList;

    /// The next pooled value: the index advances (wrapping to 0) before the read, so after a rebuild
    /// the first value handed out is element 1 and element 0 only comes when the index wraps.
    static float NextValue();
    /// Rebuilds the pool from `_seed` with `poolSize` values of the engine generator, then re-seeds
    /// the generator from the clock so later true draws are not predictable.
    static void SetListForSeed(int32_t _seed, int32_t poolSize);
    /// Seeds the engine generator from the local clock's minute, second and millisecond plus one draw.
    static void ResetEngineSeed();

    /// NextValue < probability.
    static bool SeededRoll(float probability);
    /// NextValue × 100 < probability (percent).
    static bool SeededRoll(int32_t probability);
    /// A uniform float in [0, 1] < probability.
    static bool Roll(float probability);
    /// A uniform integer in [0, 100) < probability (percent).
    static bool Roll(int32_t probability);

    /// Maps randValue in [0, 1] to [startIndex, endIndex); an empty or reversed range gives startIndex.
    static int32_t Range(int32_t startIndex, int32_t endIndex, float randValue);
    /// startIndex + (endIndex − startIndex − 0.001) × randValue.
    static float Range(float startIndex, float endIndex, float randValue);
    /// One true draw mapped by Range (drawn even when the range is empty).
    static int32_t RegularRange(int32_t startIndex, int32_t endIndex);
    /// One pooled value mapped by Range (taken even when the range is empty).
    static int32_t SeededRange(int32_t startIndex, int32_t endIndex);
    static float SeededRange(float startIndex, float endIndex);

    /// 0 for a one-member list (nothing drawn), else RegularRange(0, count). Any list with a size.
    template <class List>
    static int32_t TrueRandomIndexOf(const List& list) {
        const auto count = static_cast<int32_t>(std::size(list));
        return count == 1 ? 0 : RegularRange(0, count);
    }
    /// 0 for a one-member list (nothing drawn), else SeededRange(0, count).
    template <class List>
    static int32_t SeededRandomIndexOf(const List& list) {
        const auto count = static_cast<int32_t>(std::size(list));
        return count == 1 ? 0 : SeededRange(0, count);
    }

    /// The member at TrueRandomIndexOf(list), removed from the list when `removeAfterCheck`.
    /// An empty list yields a value-initialised member (none) after the draw; callers test first.
    template <class T, class A>
    static T TrueRandomMemberOf(std::vector<T, A>& list, bool removeAfterCheck) {
        return TakeMember(list, TrueRandomIndexOf(list), removeAfterCheck);
    }
    /// The same with SeededRandomIndexOf.
    template <class T, class A>
    static T SeededRandomMemberOf(std::vector<T, A>& list, bool removeAfterCheck) {
        return TakeMember(list, SeededRandomIndexOf(list), removeAfterCheck);
    }

    /// Back to program start: empty pool, index and seed 0.
    static void ResetStatics();

  private:
    template <class T, class A>
    static T TakeMember(std::vector<T, A>& list, int32_t at, bool remove) {
        if (at < 0 || static_cast<size_t>(at) >= list.size()) return T{};
        T member = list[static_cast<size_t>(at)];
        if (remove) list.erase(list.begin() + at);
        return member;
    }
};

}  // namespace VX
