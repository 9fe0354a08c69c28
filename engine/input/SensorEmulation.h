#pragma once
// Desktop stand-in for the phone's tilt: keys and a right-button drag turn an imaginary phone, and
// the gravity it would feel is reported as the accelerometer and gyroscope. Bindings are listed in
// engine/input/README.md.

#include "engine/core/Math.h"

namespace engine::input_detail {

struct InputState;

class SensorEmulation {
public:
    /// Degrees per second a held key turns the phone, and returns it when let go.
    static constexpr float kKeyRate = 90.f;
    static constexpr float kReturnRate = 180.f;
    /// Limits: roll all the way over, pitch to lying flat.
    static constexpr float kMaxRoll = 180.f;
    static constexpr float kMaxPitch = 90.f;

    /// Advances by `dt` seconds from the held keys and mouse in `s`; returns the gravity in g along
    /// the phone's axes (upright: (0, -1, 0)). Keys are ignored while text input is active.
    Vector3 Update(const InputState& s, float dt);
    /// Whether Space was pressed since the last update (a shake).
    bool shakeStarted() const { return shakeStarted_; }
    /// Rotation rate in radians per second about the phone's axes.
    Vector3 rotationRate() const { return rate_; }
    /// Roll (positive: top to the left) and pitch (positive: top away from the player), degrees.
    float roll() const;
    float pitch() const;

    /// Gravity of a phone turned by `rollDegrees` and `pitchDegrees`.
    static Vector3 GravityFor(float rollDegrees, float pitchDegrees);

private:
    static Vector2 ScreenSize();

    float keyRoll_ = 0, keyPitch_ = 0;
    float dragRoll_ = 0, dragPitch_ = 0;
    bool dragging_ = false;
    Vector2 dragFrom_{0, 0};
    bool spaceHeld_ = false;
    bool shakeStarted_ = false;
    Vector3 rate_{0, 0, 0};
};

}  // namespace engine::input_detail
