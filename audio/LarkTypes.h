#pragma once
// The music engine's two enumerations (32-bit), reached as VXLark::TrackType and VXLark::SetType;
// defined here so the tracks and sets can name them without the engine's header.

#include <cstdint>

namespace VX {

/// The six layers of the layered music.
enum class LarkTrackType : int32_t {
    Ruby = 0,
    Topaz = 1,
    Emerald = 2,
    Sapphire = 3,
    Ivory = 4,
    Obsidian = 5
};
inline constexpr int32_t kLarkTrackTypeCount = 6;

/// The interchangeable musical sections.
enum class LarkSetType : int32_t {
    Set1 = 0,
    Set2,
    Set3,
    Set4,
    Set5,
    Set6,
    Set7,
    Set8,
    Set9,
    Set10,
    Set11,
    Set12,
};
inline constexpr int32_t kLarkSetTypeCount = 12;

}  // namespace VX
