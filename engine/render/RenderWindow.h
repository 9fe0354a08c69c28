#pragma once
// The surface frames are drawn to: an SDL window (or SDL's offscreen surface) with a GL ES 3.0
// context and an 8-bit stencil. The drawing area is the largest centred rectangle of the reference
// aspect inside the drawable (letterboxing); Screen's size is the drawing area's.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class RenderWindow {
public:
    /// Opens the surface of `settings` (Offscreen or Window) and makes its context current; none,
    /// with one log line, if SDL or GL cannot give one. Sets Screen's size and the input layer's
    /// window-to-screen mapping.
    static std::unique_ptr<RenderWindow> Open(const RenderSettings& settings);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    /// Reads the drawable size again (after a resize or a turn) and updates the drawing area and
    /// Screen's size. Cheap; the render system calls it every frame.
    void UpdateDrawArea();
    /// The drawing area in drawable pixels, origin bottom left.
    Rect drawArea() const { return area_; }
    /// The whole drawable, in pixels.
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }

    /// A window point (SDL's, origin top left, in window points) as a screen point (pixels of the
    /// drawing area, origin bottom left).
    Vector2 WindowToScreen(Vector2 window) const;

    /// Resizes the window (points) or the offscreen surface (pixels).
    void Resize(int width, int height);
    /// Turns the window to landscape (wider than tall) or portrait, swapping its sides if needed.
    void Turn(bool landscape);
    /// Shows the finished frame. The offscreen surface then waits for the frame before it to be
    /// drawn, as a double-buffered window's swap would.
    void Present();

    bool offscreen() const { return offscreen_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    RenderWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* lastFrameDrawn_ = nullptr;  // the fence of the frame presented last (offscreen)
    bool offscreen_ = false;
    bool letterbox_ = true;
    Vector2 reference_{1080, 1920};
    int drawableW_ = 0, drawableH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    Rect area_{};
};

/// The drawing area for a drawable of `w` x `h` pixels, letterboxed to `aspect` (width / height).
Rect LetterboxArea(int w, int h, float aspect);

}  // namespace engine
