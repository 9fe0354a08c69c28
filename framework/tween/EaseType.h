#pragma once
// The easing curves a tween can follow, stored as a 32-bit integer in scenes and data.

#include <cstdint>

namespace VX {

enum class EaseType : int32_t {
    Linear = 0,
    Out = 1,
    In = 2,
    InOut = 3,
    BounceOut = 4,
    BounceIn = 5,
    BounceInOut = 6,
    BackOut = 7,
    BackIn = 8,
    BackInOut = 9,
    ElasticOut = 10,
    ElasticIn = 11,
    ElasticInOut = 12,
    SinIn = 13,
    SinOut = 14,
    SinInOut = 15,
    CircInOut = 16,
    QuadInOut = 17,
    QuartInOut = 18,
};

/// Number of members; every value in [0, kEaseTypeCount) is a member.
inline constexpr int32_t kEaseTypeCount = 19;

/// The member's name as written above ("BounceOut"); "" for a value outside the enumeration.
constexpr const char* EaseTypeName(EaseType type) {
    constexpr const char* kNames[kEaseTypeCount] = {
        "Linear",  "Out",      "In",        "InOut",      "BounceOut", "BounceIn",     "BounceInOut",
        "BackOut", "BackIn",   "BackInOut", "ElasticOut", "ElasticIn", "ElasticInOut", "SinIn",
        "SinOut",  "SinInOut", "CircInOut", "QuadInOut",  "QuartInOut"};
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < kEaseTypeCount ? kNames[i] : "";
}

}  // namespace VX
