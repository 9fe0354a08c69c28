/*
 * Turns SDL events and queued script events into one shared input state, which the query methods
 * read. BeginFrame clears the last frame's edges and text, applies script events and updates the
 * sensors. HandleEvent then adds that frame's SDL events, so it has to run after BeginFrame or its
 * edges and text would be wiped before the game reads them. Both sources go through the same
 * touch, button and key helpers, which set an edge flag only on a real change.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/input/InputState.h"

namespace engine {
namespace input_detail {
// Built on first use, when the reset hook is also registered, once. Reset assigns to this same
// object, so references to it stay valid.
InputState& State() {
    static InputState s;
    static const bool hooked = [] {
        AddProcessResetHook("engine.input", [] { Input::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}
}  // namespace input_detail

using input_detail::ScriptEvent;
using input_detail::State;

namespace {

// The cast to unsigned char matters because std::tolower is undefined for negative char values,
// such as UTF-8 bytes where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Without an installed map only the y axis is flipped: with a screen height of 1920, window y 100
// becomes 1820.
Vector2 WindowToScreen(Vector2 w) {
    auto& s = State();
    if (s.windowToScreen) return s.windowToScreen(w);
    return {w.x, static_cast<float>(Screen::height()) - w.y};
}

// An edge needs a change of the held state, so a second down without an up sets nothing. A down
// and an up in one frame leave both edges set and the button not held.
void PressButton(int b, bool down) {
    auto& s = State();
    if (b < 0 || b > 2) return;
    if (down && !s.button[b]) s.buttonDown[b] = true;
    if (!down && s.button[b]) s.buttonUp[b] = true;
    s.button[b] = down;
}

// The pointer goes into the touches vector, so it is valid only until a touch is added or removed.
Touch* FindTouch(int id) {
    for (auto& t : State().touches) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

// A finger that is already listed is restarted in place, which keeps ids unique.
void TouchDown(int id, Vector2 p) {
    auto& s = State();
    if (Touch* t = FindTouch(id)) {
        t->position = p;
        t->phase = TouchPhase::Began;
    } else {
        s.touches.push_back(Touch{id, p, {0, 0}, TouchPhase::Began});
    }
    // Only the first touch in the list drives the mouse and button 0; further fingers leave both
    // alone. The list can't be empty here.
    if (s.touches.front().fingerId == id) {
        s.mouse = p;
        PressButton(0, true);
    }
}

void TouchMove(int id, Vector2 p) {
    auto& s = State();
    Touch* t = FindTouch(id);
    if (!t) return;
    // Moves add up within a frame: x going 10, 14, 20 gives a delta of 10.
    t->deltaPosition += p - t->position;
    t->position = p;
    // A touch that began this frame stays Began, or the game would miss its start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (s.touches.front().fingerId == id) s.mouse = p;
}

void TouchUp(int id, Vector2 p) {
    auto& s = State();
    Touch* t = FindTouch(id);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    // The entry stays listed as Ended so that the game can see it; the next BeginFrame removes it.
    t->phase = TouchPhase::Ended;
    if (s.touches.front().fingerId == id) {
        s.mouse = p;
        PressButton(0, false);
    }
}

void KeyEvent(const std::string& key, bool down) {
    auto& s = State();
    if (down) {
        // Has to be tested before the insert below, which would make every press look like a
        // repeat.
        if (!s.keys.count(key)) s.keysDown.insert(key);
        s.keys.insert(key);
    } else {
        if (s.keys.count(key)) s.keysUp.insert(key);
        s.keys.erase(key);
    }
}

}  // namespace

// ---- Queries ----

int Input::touchCount() { return static_cast<int>(State().touches.size()); }
// An out-of-range index gives a default Touch, whose phase is Began, so check touchCount first.
Touch Input::GetTouch(int index) {
    auto& t = State().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
Vector3 Input::mousePosition() { return {State().mouse, 0.f}; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && State().button[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && State().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && State().buttonUp[b]; }
bool Input::GetButton(std::string_view name) { return name == "Fire1" && GetMouseButton(0); }
bool Input::GetButtonDown(std::string_view name) { return name == "Fire1" && GetMouseButtonDown(0); }
bool Input::GetButtonUp(std::string_view name) { return name == "Fire1" && GetMouseButtonUp(0); }
// Stored names are lower case and the query is not converted: "Space" finds nothing, "space" does.
bool Input::GetKey(std::string_view key) { return State().keys.count(key) > 0; }
bool Input::GetKeyDown(std::string_view key) { return State().keysDown.count(key) > 0; }
bool Input::GetKeyUp(std::string_view key) { return State().keysUp.count(key) > 0; }
const std::string& Input::inputString() { return State().text; }

// The flag is set even when SDL video is not running. It also stops the sensor emulation from
// reading keys.
void Input::StartTextInput() {
    State().textActive = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void Input::StopTextInput() {
    State().textActive = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}
bool Input::isTextInputActive() { return State().textActive; }

Vector3 Input::acceleration() { return State().acceleration; }
bool Input::isGyroSupported() { return State().gyroSupported; }
Gyroscope& Input::gyro() { return State().gyro; }

// ---- Script ----

void Input::ScriptPointerDown(Vector2 p) { State().script.push_back({ScriptEvent::Kind::PointerDown, p, {}}); }
void Input::ScriptPointerMove(Vector2 p) { State().script.push_back({ScriptEvent::Kind::PointerMove, p, {}}); }
void Input::ScriptPointerUp(Vector2 p) { State().script.push_back({ScriptEvent::Kind::PointerUp, p, {}}); }
void Input::ScriptText(std::string text) { State().script.push_back({ScriptEvent::Kind::Text, {0, 0}, std::move(text)}); }
void Input::ScriptKey(std::string key, bool down) {
    State().script.push_back({down ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp, {0, 0}, Lower(std::move(key))});
}
void Input::ScriptTilt(Vector3 a) { State().tilt = a; }
void Input::ScriptGyroSupported(bool supported) { State().gyroSupported = supported; }
// Restarts the countdown instead of adding to it; UpdateSensors uses up one frame per call.
void Input::ScriptShake() { State().shakeFramesLeft = 6; }

// ---- Frame ----

void Input::BeginFrame() {
    auto& s = State();
    // Only the edges are cleared; held buttons and keys carry over until their release arrives.
    for (int b = 0; b < 3; ++b) s.buttonDown[b] = s.buttonUp[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    // Ended touches leave; the others become stationary until they move again.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // One scripted pointer change per frame, so a down and an up are seen in different frames.
    bool pointerChanged = false;
    size_t consumed = 0;
    for (; consumed < s.script.size(); ++consumed) {
        const ScriptEvent& e = s.script[consumed];
        const bool isPointer = e.kind == ScriptEvent::Kind::PointerDown || e.kind == ScriptEvent::Kind::PointerMove ||
                               e.kind == ScriptEvent::Kind::PointerUp;
        // Stops at the second pointer event and leaves everything behind it queued, so order is
        // kept. Down, text, up takes two frames: down and text, then up.
        if (isPointer && pointerChanged) break;
        switch (e.kind) {
            case ScriptEvent::Kind::PointerDown: TouchDown(0, e.position); break;
            case ScriptEvent::Kind::PointerMove: TouchMove(0, e.position); break;
            case ScriptEvent::Kind::PointerUp: TouchUp(0, e.position); break;
            case ScriptEvent::Kind::Text: s.text += e.text; break;
            case ScriptEvent::Kind::KeyDown: KeyEvent(e.text, true); break;
            case ScriptEvent::Kind::KeyUp: KeyEvent(e.text, false); break;
        }
        if (isPointer) pointerChanged = true;
    }
    s.script.erase(s.script.begin(), s.script.begin() + static_cast<long>(consumed));
    // Runs last so that the emulation sees this frame's scripted keys and pointer. SDL events
    // handled later reach it in the next frame.
    input_detail::UpdateSensors();
}

void Input::HandleEvent(const SDL_Event& e) {
    auto& s = State();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            // Every button other than left and right counts as 2.
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            s.mouse = WindowToScreen({float(e.button.x), float(e.button.y)});
            PressButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            s.mouse = WindowToScreen({float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            // SDL reports finger positions as fractions of the window, so they are scaled by its
            // size: 0.5 across 1080 is 540. With no focused window the size stays 0.
            if (SDL_Window* win = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus()) {
                SDL_GetWindowSize(win, &w, &h);
            }
            const Vector2 p = WindowToScreen({e.tfinger.x * float(w), e.tfinger.y * float(h)});
            const int id = static_cast<int>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) TouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION) TouchMove(id, p);
            else TouchUp(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key's repeats are dropped; after a Reset in mid-hold one would otherwise
            // count as a new press.
            if (e.key.repeat) break;
            KeyEvent(Lower(SDL_GetKeyName(e.key.keysym.sym)), e.type == SDL_KEYDOWN);
            break;
        // Appends, since several text events can arrive in one frame.
        case SDL_TEXTINPUT: s.text += e.text.text; break;
        default: break;
    }
}

void Input::SetWindowToScreen(std::function<Vector2(Vector2)> map) { State().windowToScreen = std::move(map); }

// Also drops queued script events, scripted sensor values and the window map, which has to be
// installed again if it is still needed.
void Input::Reset() { State() = input_detail::InputState{}; }

}  // namespace engine
