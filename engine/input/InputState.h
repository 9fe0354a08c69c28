#pragma once
// The input subsystem's state, shared by its source files (not for use outside engine/input).

#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine::input_detail {

struct ScriptEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Text, KeyDown, KeyUp };
    Kind kind;
    Vector2 position{0};
    std::string text;
};

struct InputState {
    // Pointer
    Vector2 mouse{0};
    bool button[3] = {false, false, false};
    bool buttonDown[3] = {false, false, false};
    bool buttonUp[3] = {false, false, false};
    std::vector<Touch> touches;
    bool scriptedTouch = false;  // the scripted pointer is finger 0

    // Keys and text
    std::set<std::string, std::less<>> keys, keysDown, keysUp;
    std::string text;
    bool textActive = false;

    // Sensors
    Vector3 acceleration{0, -1, 0};
    Vector3 tilt{0, -1, 0};  // the still part of the acceleration (scripted or emulated)
    Gyroscope gyro;
    bool gyroSupported = false;
    int shakeFramesLeft = 0;

    std::vector<ScriptEvent> script;
    std::function<Vector2(Vector2)> windowToScreen;
};

InputState& State();

/// Updates acceleration and gravity for the new frame (sensors, emulation, shake).
void UpdateSensors();

}  // namespace engine::input_detail
