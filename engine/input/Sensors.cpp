#include "engine/core/Time.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/InputState.h"

namespace engine {

namespace input_detail {

namespace {
constexpr int kShakeFrames = 6;

// Alternating sideways jolts of about 3 g, the way a hand shakes a phone.
Vector3 ShakeJolt(int framesLeft) {
    const float jolt = (framesLeft % 2 == 0) ? 3.f : -3.f;
    return {jolt, jolt * 0.5f, 0};
}
}  // namespace

// Once a frame: the device's sensors, or the desktop emulation where there are none; a script's
// values win over both. Acceleration is the still part (the tilt) plus the shake spike; gravity is
// the still part alone, filtered from the accelerometer where the device has no gravity sensor.
void UpdateSensors() {
    InputState& s = State();
    const float dt = Time::unscaledDeltaTime();
    const DeviceReading device = ReadDeviceSensors();

    Vector3 still, gravity;
    bool supported;
    if (device.hasAccelerometer) {
        s.sensorsEmulated = false;
        still = device.acceleration;
        gravity = device.hasGravity ? device.gravity : s.gravityFilter.Update(device.acceleration, dt);
        supported = device.hasGyroscope || device.hasGravity;
        s.gyro.rotationRate = device.rotationRate;
    } else {
        // The emulated phone is still apart from the shake, so its gravity is its tilt, and it
        // counts as having a gyroscope. It holds still while a script tilts.
        s.sensorsEmulated = true;
        supported = true;
        if (s.tilt.scripted) {
            still = gravity = s.tilt.value;
            s.gyro.rotationRate = Vector3(0);
        } else {
            still = gravity = s.emulation.Update(s, dt);
            s.gyro.rotationRate = s.emulation.rotationRate();
            if (s.emulation.shakeStarted()) s.shakeFramesLeft = kShakeFrames;
        }
    }
    if (s.tilt.scripted) still = gravity = s.tilt.value;
    s.gyroSupported.Publish(supported);

    s.acceleration = still;
    if (s.shakeFramesLeft > 0) {
        s.acceleration += ShakeJolt(s.shakeFramesLeft);
        --s.shakeFramesLeft;
    }
    s.gyro.gravity = gravity;
}

}  // namespace input_detail

void Input::ClearScriptedSensors() {
    auto& s = input_detail::State();
    s.tilt.scripted = false;
    s.gyroSupported.scripted = false;
}

bool Input::isSensorEmulated() { return input_detail::State().sensorsEmulated; }

}  // namespace engine
