#include "engine/input/LowPassGravity.h"

#include <cmath>

namespace engine::input_detail {

Vector3 LowPassGravity::Update(Vector3 a, float dt) {
    if (!IsFinite(a)) return value_;
    if (!primed_) {
        primed_ = true;
        value_ = a;
        return value_;
    }
    if (!(dt > 0)) return value_;
    // Exact for any frame length, so a slow frame does not overshoot.
    const float k = 1.f - std::exp(-dt / kTimeConstant);
    value_ += (a - value_) * k;
    return value_;
}

}  // namespace engine::input_detail
