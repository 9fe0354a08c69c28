#pragma once
// The four independent time spaces of the timer service, stored as a 32-bit integer.

#include <cstdint>

namespace VX {

/// Each space has its own speed factor and pause switch.
enum class TimeSpaceType : int32_t {
    Game = 0,
    UI = 1,
    System = 2,
    Net = 3,
};

/// Number of members; every value in [0, kTimeSpaceTypeCount) is a member.
inline constexpr int32_t kTimeSpaceTypeCount = 4;

}  // namespace VX
