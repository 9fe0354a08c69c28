#pragma once
// How the renderer is brought up: which surface it draws to, its size and the sorting layers.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
    /// What the frames are drawn to.
    enum class Surface {
        None,       ///< no GL at all: layout, events and loaders work, nothing is drawn (logic tests)
        Offscreen,  ///< SDL's offscreen video driver (Mesa, no display): real frames, no window
        Window,     ///< a desktop or phone window
    };
    Surface surface = Surface::Offscreen;
    /// Window size in window points (Window), or surface size in pixels (Offscreen, None).
    int width = 540;
    int height = 960;
    std::string title = "Fizzworks";
    /// The window can be resized; the drawing area follows, letterboxed.
    bool resizable = true;
    /// Wait for the display's refresh on present (Window only).
    bool vsync = true;
    /// Draw only into the largest centred area of the reference aspect; the rest stays black.
    bool letterbox = true;
    /// The layout's reference size in portrait; landscape swaps it.
    Vector2 referenceResolution{1080, 1920};
    /// Pictures read from files that go undrawn this long (seconds of real time) let go of their
    /// memory and are read again when next drawn; 0 or less keeps them for the whole run.
    float textureIdleSeconds = 10.f;
    /// Sorting layers from back to front; renderers name theirs ("Default" is always known).
    std::vector<std::string> sortingLayers{"Default"};
};

}  // namespace engine
