#pragma once
// The test world with the device services registered, optionally drawing real frames on the
// runtime's 540 x 960 headless screen, with small builders for a camera, a canvas and UI images.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/ScreenCapture.h"
#include "tests/support/TestWorld.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace fizztest {

class ServicesWorld : public TestWorld {
protected:
    /// Starts the runtime with the services' types.
    void StartServices(bool render);

    /// A camera clearing to `background`.
    void AddCamera(engine::Color background);
    /// A root canvas scaled from 1080 x 1920 (one canvas unit is half a screen pixel here).
    engine::SceneObject* AddCanvas(const std::string& name = "Canvas");
    /// A UI object under `parent` centred at `position` (canvas units from the parent's centre),
    /// `size` canvas units, with an image of `color`.
    engine::Image* AddImage(engine::SceneObject* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, engine::Color color);
    /// The screen pixel at a canvas point (canvas units from the screen's centre).
    static engine::Vector2 ScreenOf(engine::Vector2 canvasPoint);

    /// The next finished frame.
    engine::RgbImage NextFrame();
    /// The colour of a picture at a screen point, as 8-bit channels.
    static engine::Color PixelAt(const engine::RgbImage& image, engine::Vector2 screen);
    /// Whether two colours agree within `tolerance` per channel (8-bit steps).
    static ::testing::AssertionResult Near(engine::Color actual, engine::Color expected, int tolerance = 3);
};

}  // namespace fizztest
