#pragma once
// The two range parameters packed into one float (the [3,3] entry of a colour matrix): the integer
// part holds the second parameter in hundredths, the fractional part the first.

#include "engine/core/Math.h"

namespace CM {

/// w = x + floor(y · 100), with x kept in [0, 0.999] and y in [0, 1] so that the two never spill
/// into each other (a y of 0.29 counts as 29 hundredths despite float rounding).
float PackRangeRatio(engine::Vector2 ratio);
/// (w − floor(w), floor(w) · 0.01).
engine::Vector2 UnpackRangeRatio(float packed);

}  // namespace CM
