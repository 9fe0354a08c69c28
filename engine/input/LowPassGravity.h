#pragma once
// Gravity from an accelerometer where the device has no gravity sensor: a first-order low-pass
// filter, so hand jitter and shakes fade while a steady tilt comes through.

#include "engine/core/Math.h"

namespace engine::input_detail {

class LowPassGravity {
public:
    /// Seconds for the filter to close 63% of a step change.
    static constexpr float kTimeConstant = 0.15f;

    /// Takes one accelerometer sample (g) that came `dt` seconds after the last; returns the
    /// filtered gravity (g). The first sample is taken as it is.
    Vector3 Update(Vector3 acceleration, float dt);
    Vector3 value() const { return value_; }
    void Reset() { primed_ = false; }

private:
    Vector3 value_{0, -1, 0};
    bool primed_ = false;
};

}  // namespace engine::input_detail
