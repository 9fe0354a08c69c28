#include "engine/input/InputState.h"

namespace engine::input_detail {

// Scripted tilt plus a shake spike; device sensors and desktop emulation feed `tilt` too.
void UpdateSensors() {
    InputState& s = State();
    s.acceleration = s.tilt;
    if (s.shakeFramesLeft > 0) {
        // Alternating sideways jolts of about 3 g, the way a hand shakes a phone.
        const float jolt = (s.shakeFramesLeft % 2 == 0) ? 3.f : -3.f;
        s.acceleration += Vector3(jolt, jolt * 0.5f, 0);
        --s.shakeFramesLeft;
    }
    // Gravity without the jolts: where the device has no gravity sensor it is filtered from the
    // accelerometer; scripted and emulated tilt are already still.
    s.gyro.gravity = s.tilt;
}

}  // namespace engine::input_detail
