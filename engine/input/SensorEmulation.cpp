#include "engine/input/SensorEmulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/input/InputState.h"

namespace engine::input_detail {

namespace {

bool Held(const InputState& s, const char* key) { return s.keys.count(std::string_view(key)) > 0; }

// Moves `angle` toward 0 by at most `step`.
float Settle(float angle, float step) {
    if (angle > 0) return std::max(0.f, angle - step);
    return std::min(0.f, angle + step);
}

}  // namespace

float SensorEmulation::roll() const { return std::clamp(keyRoll_ + dragRoll_, -kMaxRoll, kMaxRoll); }
float SensorEmulation::pitch() const { return std::clamp(keyPitch_ + dragPitch_, -kMaxPitch, kMaxPitch); }

Vector3 SensorEmulation::GravityFor(float rollDegrees, float pitchDegrees) {
    // Roll turns the phone in its own plane (top to the left: gravity toward the left edge); pitch
    // then tips its top away from the player (gravity toward the back of the screen).
    const float r = rollDegrees * kDeg2Rad, p = pitchDegrees * kDeg2Rad;
    return {-std::sin(r) * std::cos(p), -std::cos(r) * std::cos(p), -std::sin(p)};
}

Vector3 SensorEmulation::Update(const InputState& s, float dt) {
    const float roll0 = roll(), pitch0 = pitch();
    dt = std::clamp(dt, 0.f, 0.25f);

    // Keys (not while the player types).
    const bool keys = !s.textActive;
    const int left = keys && (Held(s, "left") || Held(s, "a"));
    const int right = keys && (Held(s, "right") || Held(s, "d"));
    const int away = keys && (Held(s, "up") || Held(s, "w"));
    const int toward = keys && (Held(s, "down") || Held(s, "s"));
    if (left != right) keyRoll_ = std::clamp(keyRoll_ + float(left - right) * kKeyRate * dt, -kMaxRoll, kMaxRoll);
    else keyRoll_ = Settle(keyRoll_, kReturnRate * dt);
    if (away != toward) keyPitch_ = std::clamp(keyPitch_ + float(away - toward) * kKeyRate * dt, -kMaxPitch, kMaxPitch);
    else keyPitch_ = Settle(keyPitch_, kReturnRate * dt);

    // Right-button drag: across the whole width is half a turn, up the whole height tips it flat and
    // back. Dragging right tilts the phone right.
    if (s.button[1]) {
        if (!dragging_) {
            dragging_ = true;
            dragFrom_ = s.mouse - Vector2(-dragRoll_ / 180.f, dragPitch_ / 180.f) * ScreenSize();
        }
        const Vector2 d = (s.mouse - dragFrom_) / ScreenSize();
        dragRoll_ = std::clamp(-d.x * 180.f, -kMaxRoll, kMaxRoll);
        dragPitch_ = std::clamp(d.y * 180.f, -kMaxPitch, kMaxPitch);
    } else {
        dragging_ = false;
        dragRoll_ = Settle(dragRoll_, kReturnRate * dt);
        dragPitch_ = Settle(dragPitch_, kReturnRate * dt);
    }

    const bool space = keys && Held(s, "space");
    shakeStarted_ = space && !spaceHeld_;
    spaceHeld_ = space;

    if (dt > 0) rate_ = Vector3(-(pitch() - pitch0), 0, roll() - roll0) * (kDeg2Rad / dt);
    return GravityFor(roll(), pitch());
}

Vector2 SensorEmulation::ScreenSize() {
    const int w = Screen::width(), h = Screen::height();
    return {w > 0 ? float(w) : 1080.f, h > 0 ? float(h) : 1920.f};
}

}  // namespace engine::input_detail
