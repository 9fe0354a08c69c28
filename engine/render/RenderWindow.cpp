/*
 * Opens an SDL window or offscreen surface with a GL ES 3.0 context, and keeps the mapping between
 * window points, drawable pixels and the letterboxed area that Screen's size follows. Open creates
 * the pieces in SDL's required order and ends by measuring the surface. Resize and Turn change the
 * surface and then run UpdateDrawArea again, because WindowToScreen works from the sizes and area
 * stored there. Present swaps the buffers and, offscreen, holds the caller back with a GL fence.
 */
#include "engine/render/RenderWindow.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Gl.h"

namespace engine {

Rect LetterboxArea(int w, int h, float aspect) {
    // Written as a negated test so that a NaN aspect also lands here. Negative sizes become 0, so
    // the result never has a negative width or height.
    if (w <= 0 || h <= 0 || !(aspect > 0)) return Rect{0, 0, float(std::max(w, 0)), float(std::max(h, 0))};
    const float fw = float(w), fh = float(h);
    // Wider than the aspect means bars left and right: a 1920 x 1080 drawable at aspect 0.5625
    // gives a width of 607.5, rounded to 608, and x = 656. Otherwise the bars are above and below:
    // 1080 x 2400 gives a height of 1920 and y = 240. Rounding keeps the edges on whole pixels.
    if (fw / fh > aspect) {
        const float aw = std::round(fh * aspect);
        return Rect{std::floor((fw - aw) * 0.5f), 0, aw, fh};
    }
    const float ah = std::round(fw / aspect);
    return Rect{0, std::floor((fh - ah) * 0.5f), fw, ah};
}

std::unique_ptr<RenderWindow> RenderWindow::Open(const RenderSettings& settings) {
    if (settings.surface == RenderSettings::Surface::None) return nullptr;
    const bool offscreen = settings.surface == RenderSettings::Surface::Offscreen;
    std::unique_ptr<RenderWindow> w(new RenderWindow());
    w->offscreen_ = offscreen;
    w->letterbox_ = settings.letterbox;
    w->reference_ = settings.referenceResolution;

    // SDL picks its video driver when video starts, so the hint must come before the init below
    // and is pointless once video is running.
    if (offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // On X11, GL ES through EGL: the same path as phones and the offscreen driver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Video and the GL driver stay up once started: unloading Mesa and loading it again for every
    // window costs time and leaves its one-time allocations unattributable.
    static bool videoUp = false, glLoaded = false;
    // Asking SDL as well as the flag catches video having been shut down elsewhere since the last
    // call. The GL library must then be loaded again, hence the cleared glLoaded.
    if (!videoUp || !SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("RenderWindow: SDL video cannot start: ") + SDL_GetError());
            return nullptr;
        }
        videoUp = true;
        glLoaded = false;
    }
    if (!glLoaded) glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // The attributes are read when the window and context are created, so they have to be set
    // before both. The reset drops values left by earlier GL users in the process.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable && !offscreen) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, settings.width), std::max(1, settings.height), flags);
    // Returning early destroys w, and the destructor copes with a missing window or context.
    if (!w->window_) {
        Log::Error(std::string("RenderWindow: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error(std::string("RenderWindow: cannot create a GL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    gl::SetHasContext(true);
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    if (stencil < 8) Log::Warning("RenderWindow: the surface has " + std::to_string(stencil) + " stencil bits; masks need 8");
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    if (!offscreen) SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    else SDL_GL_SetSwapInterval(0);
    w->UpdateDrawArea();

    RenderWindow* raw = w.get();
    // The raw pointer stays good when the unique_ptr is moved, since the object itself stays put.
    // The destructor clears the mapping before the object goes away.
    Input::SetWindowToScreen([raw](Vector2 p) { return raw->WindowToScreen(p); });
    return w;
}

RenderWindow::~RenderWindow() {
    Input::SetWindowToScreen({});
    // The fence belongs to the context, so it is deleted while the context still exists, and the
    // context goes before its window.
    if (context_) {
        if (lastFrameDrawn_) glDeleteSync(static_cast<GLsync>(lastFrameDrawn_));
        gl::SetHasContext(false);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
}

void RenderWindow::UpdateDrawArea() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    // Landscape turns the reference around.
    const bool landscape = Screen::orientation() == Screen::Orientation::Landscape;
    // Only the reference's longer and shorter sides matter, not the order they were given in: 1080
    // x 1920 in landscape becomes 1920 x 1080.
    const float refW = landscape ? std::max(reference_.x, reference_.y) : std::min(reference_.x, reference_.y);
    const float refH = landscape ? std::min(reference_.x, reference_.y) : std::max(reference_.x, reference_.y);
    area_ = letterbox_ ? LetterboxArea(drawableW_, drawableH_, refW / refH)
                       : Rect{0, 0, float(drawableW_), float(drawableH_)};
    const int sw = int(area_.width), sh = int(area_.height);
    // Screen is told only about real changes, which keeps the call every frame cheap.
    if (Screen::width() != sw || Screen::height() != sh) Screen::SetSize(sw, sh);
}

Vector2 RenderWindow::WindowToScreen(Vector2 p) const {
    // Scales points to pixels, flips y, then moves the origin to the drawing area's corner. With a
    // 960 x 540 window, a 1920 x 1080 drawable and an area at x = 656, the point (480, 270)
    // becomes (960, 540) in the drawable and (304, 540) on screen. Points over the bars fall
    // outside Screen's range, possibly below zero.
    const float sx = windowW_ > 0 ? float(drawableW_) / float(windowW_) : 1.f;
    const float sy = windowH_ > 0 ? float(drawableH_) / float(windowH_) : 1.f;
    const float px = p.x * sx, py = float(drawableH_) - p.y * sy;
    return {px - area_.x, py - area_.y};
}

void RenderWindow::Resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    UpdateDrawArea();
}

void RenderWindow::Turn(bool landscape) {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Already the right way round, or square, where swapping the sides would change nothing.
    if ((w > h) == landscape || w == h) {
        UpdateDrawArea();
        return;
    }
    if (!offscreen_) {
        Resize(h, w);
        return;
    }
    // The offscreen driver's surface keeps the size it was made with: make a turned one and move the
    // context (with every texture in it) over to it.
    SDL_Window* turned = SDL_CreateWindow(SDL_GetWindowTitle(window_), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          h, w, SDL_GetWindowFlags(window_) & (SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI));
    // The old window is kept until the context has moved. On failure the context is bound to it
    // again, and a plain resize is tried instead.
    if (!turned || SDL_GL_MakeCurrent(turned, static_cast<SDL_GLContext>(context_)) != 0) {
        Log::Warning(std::string("RenderWindow: cannot turn the offscreen surface: ") + SDL_GetError());
        if (turned) SDL_DestroyWindow(turned);
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        Resize(h, w);
        return;
    }
    SDL_DestroyWindow(window_);
    window_ = turned;
    UpdateDrawArea();
}

void RenderWindow::Present() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    if (!offscreen_) return;
    // Nothing paces the offscreen surface: the software driver would queue frames, and their memory,
    // as fast as they are made. One frame in flight at most, like a double-buffered swap.
    if (lastFrameDrawn_) {
        // Waits for the previous frame's fence, not the one just swapped, so CPU and GPU can still
        // overlap by one frame. The first frame has no fence to wait for.
        glClientWaitSync(static_cast<GLsync>(lastFrameDrawn_), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(static_cast<GLsync>(lastFrameDrawn_));
    }
    lastFrameDrawn_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Pushes the new fence to the driver now, so the frame starts drawing before the next Present
    // waits for it.
    glFlush();
}

}  // namespace engine
