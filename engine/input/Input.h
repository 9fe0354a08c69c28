#pragma once
// Pointer, keys, text and sensors, as the game reads them. One state per frame: the input subsystem
// fills it at the start of the frame from SDL events, from desktop emulation of the sensors, or from
// a script (tests and automation). Screen points are pixels of the drawing area with the origin at
// the bottom left. Touch and mouse are one pointer: SDL's mouse events made from touches are ignored,
// and a touch also moves the mouse position and holds mouse button 0, so mouse-based code works on
// phones.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};       // pixels, origin bottom left
    Vector2 deltaPosition{0};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// The device's gyroscope as the game sees it.
struct Gyroscope {
    /// Whether the game has switched it on (the game reads its gravity only then).
    bool enabled = false;
    /// Gravity in g along the device's natural (portrait) axes: upright is (0, -1, 0). Reported
    /// whether or not the game has enabled the gyroscope.
    Vector3 gravity{0, -1, 0};
    /// Radians per second about the device's axes (x right, y up, z out of the screen).
    Vector3 rotationRate{0, 0, 0};
};

class Input {
public:
    // ---- Pointer ----
    static int touchCount();
    static Touch GetTouch(int index);
    /// Mouse (or first touch) position in pixels, origin bottom left; z is 0.
    static Vector3 mousePosition();
    /// Button 0 is the left button (and a touch), 1 the right, 2 the middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Named buttons: "Fire1" is the left mouse button or a touch.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // ---- Keys and text ----
    /// Keys by lower-case name: "space", "left", "right", "up", "down", "a", "d", "escape", "return",
    /// "backspace", … (SDL's key names, lower case).
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    /// Text typed during this frame (UTF-8).
    static const std::string& inputString();
    /// Asks for text input (the on-screen keyboard where there is one) or stops it.
    static void StartTextInput();
    static void StopTextInput();
    static bool isTextInputActive();

    // ---- Sensors ----
    /// Accelerometer in g along the device's natural (portrait) axes; upright and still is (0, -1, 0).
    static Vector3 acceleration();
    /// Whether the device has a gyroscope (or gravity sensor) the game may use. The desktop
    /// emulation counts as one.
    static bool isGyroSupported();
    static Gyroscope& gyro();
    /// Whether the sensors are emulated by keys and the mouse (no device sensor was found).
    static bool isSensorEmulated();

    // ---- Scripted input (tests and the automation interface) ----
    /// Pointer down/move/up at a screen point; takes effect at the next frame's poll.
    static void ScriptPointerDown(Vector2 screen);
    static void ScriptPointerMove(Vector2 screen);
    static void ScriptPointerUp(Vector2 screen);
    /// Sets the accelerometer (g); the gyroscope's gravity follows it. Wins over the device and the
    /// emulation until ClearScriptedSensors.
    static void ScriptTilt(Vector3 acceleration);
    /// Whether the device reports a gyroscope (wins the same way).
    static void ScriptGyroSupported(bool supported);
    /// A short acceleration spike, as when the phone is shaken (six frames of about 3 g).
    static void ScriptShake();
    /// Hands the tilt and the gyroscope's presence back to the device or the emulation.
    static void ClearScriptedSensors();
    static void ScriptText(std::string text);
    static void ScriptKey(std::string key, bool down);

    // ---- The frame loop's side ----
    /// Starts a new input frame: per-frame flags cleared, queued script input applied, sensors updated.
    static void BeginFrame();
    /// Feeds one SDL event (the app polls SDL and passes every event here).
    static void HandleEvent(const SDL_Event& event);
    /// Maps window coordinates (SDL's, origin top left) to screen pixels (origin bottom left of the
    /// drawing area); the app installs it when the window is letterboxed.
    static void SetWindowToScreen(std::function<Vector2(Vector2 window)> map);
    static void Reset();
};

}  // namespace engine
