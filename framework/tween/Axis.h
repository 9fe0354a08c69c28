#pragma once
// The coordinate (or the uniform scale) a single-axis tween or a shake works on.

#include <cstdint>

namespace VX {

enum class Axis : int32_t {
    X = 0,
    Y = 1,
    Z = 2,
    Scale = 3,
};

}  // namespace VX
