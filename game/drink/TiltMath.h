#pragma once
// The two interpolations the glass tilt uses, and the angle of a vector about a centre.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace game {

/// a + (b − a) × t, with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
}

/// The difference b − a wrapped into (−180, 180] degrees: the shorter way round.
inline float ShortestDegrees(float a, float b) {
    float d = std::fmod(b - a, 360.f);
    if (d < 0) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return d;
}

/// a + ShortestDegrees(a, b) × t, with t clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + ShortestDegrees(a, b) * t;
}

}  // namespace game
