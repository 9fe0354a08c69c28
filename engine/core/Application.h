#pragma once
// Facts about the running application and the requests it can make of its host.

#include <functional>
#include <string>

namespace engine {

class Application {
public:
    /// Whether the frame loop is running (the app or a test world); false in plain unit tests.
    static bool isPlaying();
    static void setPlaying(bool playing);

    /// Frames per second the loop aims for in a window; -1 means the display's rate.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    /// Asks the loop to end after the current frame.
    static void Quit();
    static bool quitRequested();

    /// The application identifier (a reverse-domain name) from configuration; empty if unset.
    static const std::string& identifier();
    static void setIdentifier(std::string id);
    static const std::string& version();
    static const std::string& productName();

    /// "desktop", "android", "ios", "headless".
    static const std::string& platform();
    static void setPlatform(std::string platform);
    static bool isMobilePlatform();

    static void Reset();
};

class Screen {
public:
    /// Size of the drawing surface in pixels.
    static int width();
    static int height();
    static void SetSize(int width, int height);
    /// Dots per inch (96 on desktops unless known).
    static float dpi();
    static void setDpi(float dpi);

    /// -1: never sleep; -2: the system setting; otherwise seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void setSleepTimeout(int timeout);
    /// The host's way of keeping the screen awake (the app installs SDL's).
    static void SetKeepAwakeHandler(std::function<void(bool keepAwake)> handler);

    /// Landscape (width > height) or portrait; the host turns the window.
    enum class Orientation { Portrait, Landscape };
    static Orientation orientation();
    static void setOrientation(Orientation o);
    static void SetOrientationHandler(std::function<void(Orientation)> handler);

    static void Reset();
};

}  // namespace engine
