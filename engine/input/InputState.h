#pragma once
// The input subsystem's state, shared by its source files (not for use outside engine/input).

#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/LowPassGravity.h"
#include "engine/input/SensorEmulation.h"

namespace engine::input_detail {

/// A sensor value that a script may set (Input::ScriptTilt, ScriptGyroSupported): once assigned it
/// wins over the device and the emulation until Input::ClearScriptedSensors. The sensors publish
/// their own value into it only while no script has set it.
template <class T>
struct Scriptable {
    T value{};
    bool scripted = false;
    Scriptable& operator=(const T& v) {
        value = v;
        scripted = true;
        return *this;
    }
    operator T() const { return value; }
    void Publish(const T& v) {
        if (!scripted) value = v;
    }
};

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
    Scriptable<Vector3> tilt{Vector3(0, -1, 0)};  // the still part of the acceleration, when scripted
    Gyroscope gyro;
    Scriptable<bool> gyroSupported{false};
    int shakeFramesLeft = 0;  // frames of the shake spike still to come
    bool sensorsEmulated = true;  // no device sensor: keys and the mouse stand in
    SensorEmulation emulation;
    LowPassGravity gravityFilter;

    std::vector<ScriptEvent> script;
    std::function<Vector2(Vector2)> windowToScreen;
};

InputState& State();

/// Updates acceleration and gravity for the new frame (sensors, emulation, shake).
void UpdateSensors();

}  // namespace engine::input_detail
