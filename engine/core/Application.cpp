/*
 * Keeps application and screen settings in two file-wide structs behind plain getters and setters.
 * Most calls only store a value for others to poll: Quit, for one, just raises the flag that
 * quitRequested returns. Sleep timeout and orientation are also passed on to a handler, if one is
 * installed, after the new value is stored. Nothing here locks, so use from several threads needs
 * outside synchronisation.
 */
#include "engine/core/Application.h"

#include <utility>

#ifndef FIZZ_VERSION
#define FIZZ_VERSION "0.0.0"
#endif

namespace engine {
namespace {
// These initial values are also what Application::Reset returns to, including the platform
// "desktop" and an empty identifier.
struct AppState {
    bool playing = false;
    int targetFrameRate = -1;
    bool quit = false;
    std::string identifier;
    std::string platform = "desktop";
};
AppState app;

struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 96;
    int sleepTimeout = Screen::SystemSetting;
    Screen::Orientation orientation = Screen::Orientation::Portrait;
    std::function<void(bool)> keepAwake;
    std::function<void(Screen::Orientation)> orient;
};
ScreenState screen;
}  // namespace

bool Application::isPlaying() { return app.playing; }
void Application::setPlaying(bool playing) { app.playing = playing; }
int Application::targetFrameRate() { return app.targetFrameRate; }
void Application::setTargetFrameRate(int fps) { app.targetFrameRate = fps; }
void Application::Quit() { app.quit = true; }
bool Application::quitRequested() { return app.quit; }
const std::string& Application::identifier() { return app.identifier; }
void Application::setIdentifier(std::string id) { app.identifier = std::move(id); }
const std::string& Application::version() {
    // A function-local static is built on the first call and lives on, so the returned reference
    // stays valid.
    static const std::string v = FIZZ_VERSION;
    return v;
}
const std::string& Application::productName() {
    static const std::string n = "Fizzworks";
    return n;
}
const std::string& Application::platform() { return app.platform; }
void Application::setPlatform(std::string platform) { app.platform = std::move(platform); }
bool Application::isMobilePlatform() { return app.platform == "android" || app.platform == "ios"; }
void Application::Reset() { app = AppState{}; }

int Screen::width() { return screen.width; }
int Screen::height() { return screen.height; }
void Screen::SetSize(int w, int h) {
    // Both sides must be positive or neither changes: SetSize(0, 1920) keeps the old width and
    // height.
    if (w > 0 && h > 0) {
        screen.width = w;
        screen.height = h;
    }
}
float Screen::dpi() { return screen.dpi; }
void Screen::setDpi(float dpi) { screen.dpi = dpi; }
int Screen::sleepTimeout() { return screen.sleepTimeout; }
void Screen::setSleepTimeout(int timeout) {
    screen.sleepTimeout = timeout;
    if (screen.keepAwake) screen.keepAwake(timeout == NeverSleep);
}
void Screen::SetKeepAwakeHandler(std::function<void(bool)> handler) {
    screen.keepAwake = std::move(handler);
    // Called at once so that a timeout set before the handler existed still takes effect.
    if (screen.keepAwake) screen.keepAwake(screen.sleepTimeout == NeverSleep);
}
Screen::Orientation Screen::orientation() { return screen.orientation; }
void Screen::setOrientation(Orientation o) {
    screen.orientation = o;
    if (screen.orient) screen.orient(o);
}
// Installing this one does not call it; it first runs at the next setOrientation.
void Screen::SetOrientationHandler(std::function<void(Orientation)> handler) { screen.orient = std::move(handler); }
// This drops both handlers too, without calling them, so they must be installed again afterwards.
void Screen::Reset() { screen = ScreenState{}; }

}  // namespace engine
