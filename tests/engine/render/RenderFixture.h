#pragma once
// A fresh process with the renderer drawing to an offscreen surface (SDL's offscreen driver, Mesa),
// sprites loaded from this folder's test atlas and images, and helpers to run a frame and read it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"

namespace engine {
class Camera;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace fizztest {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Brings the renderer up on a surface of `width` x `height` pixels (no letterbox).
    void StartRender(int width = 200, int height = 200, std::vector<std::string> layers = {"Default"});
    /// A main camera at the origin showing `halfHeight` world units above and below the centre.
    engine::Camera* AddCamera(float halfHeight = 1.f, engine::Color background = engine::Color::Black());
    /// A sprite renderer at `position` showing the sprite named `sprite`.
    engine::SpriteRenderer* AddSprite(const std::string& sprite, engine::Vector2 position, int order = 0);

    /// Runs one frame (1/60 s).
    void Frame();
    /// Runs a frame and returns what it drew.
    engine::RgbImage Shot();
    /// Saves `image` as <build>/test-frames/<test name>[-suffix].png, to look at.
    void Keep(const engine::RgbImage& image, const std::string& suffix = "");

    /// Lines logged since StartRender.
    std::vector<engine::LogLine> logs;
    int LogCount(const std::string& text) const;

private:
    int listener_ = 0;
};

/// Whether the pixel at (x, y) (from the bottom left) is within `tolerance` of `rgb`.
::testing::AssertionResult PixelNear(const engine::RgbImage& image, int x, int y, engine::Color expected, int tolerance = 8);

}  // namespace fizztest
