/*
 * Gives each test a reset process and, on request, a renderer on an offscreen surface of known
 * size. StartRender comes first; AddCamera and AddSprite then put objects into the scene, and
 * Frame or Shot advances it by one step. Log lines go to a list from StartRender until TearDown,
 * so tests can count messages. Resetting both before and after a test keeps state from passing
 * between tests in either direction.
 */
#include "tests/engine/render/RenderFixture.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"

namespace fizztest {
using namespace engine;

void RenderFixture::SetUp() { ResetProcessState(); }

void RenderFixture::TearDown() {
    // The listener holds this fixture's address, so it must go before the fixture is destroyed. An
    // id of 0 means StartRender was never called and there is nothing to remove.
    if (listener_) Log::RemoveListener(listener_);
    ResetProcessState();
}

void RenderFixture::StartRender(int width, int height, std::vector<std::string> layers) {
    RegisterCoreTypes();
    Resources::SetRoots({std::filesystem::path(FIZZ_TEST_SOURCE_DIR) / "tests/engine/render/data"});
    // Added before the renderer is installed, so that lines logged while it starts are kept too.
    listener_ = Log::AddListener([this](const LogLine& l) { logs.push_back(l); });
    RenderSettings s;
    s.surface = RenderSettings::Surface::Offscreen;
    s.width = width;
    s.height = height;
    s.letterbox = false;
    s.sortingLayers = std::move(layers);
    // ASSERT_TRUE works only in a function returning void, and on failure it leaves this function
    // alone, not the test that called it.
    ASSERT_TRUE(InstallRender(s)) << "no offscreen GL surface";
    // Small test surfaces would pick the half-size atlas; pixel checks want the full one.
    SpriteCatalogue::ForceDensity(1.f);
}

Camera* RenderFixture::AddCamera(float halfHeight, Color background) {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->setTag("MainCamera");
    // Sprites are placed at z = 0, so the camera stands 10 units away from their plane.
    o->transform()->setLocalPosition({0, 0, -10});
    auto* c = o->AddComponent<Camera>();
    // The view is twice halfHeight tall. With the defaults 200 pixels cover 2 units, which gives
    // the 100 pixels a unit that the pixel checks count on.
    c->orthographicSize = halfHeight;
    c->backgroundColor = background;
    return c;
}

SpriteRenderer* RenderFixture::AddSprite(const std::string& sprite, Vector2 position, int order) {
    SceneObject* o = SceneObject::Create(sprite);
    o->transform()->setLocalPosition({position, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Resources::Load<Sprite>(sprite);
    r->sortingOrder = order;
    return r;
}

void RenderFixture::Frame() { Engine::RunFrame(1.f / 60.f); }

RgbImage RenderFixture::Shot() {
    RgbImage out;
    // The request must come before the frame it captures. The callback writes to the local out, so
    // it has to run inside Frame, before this function returns.
    ScreenCapture::RequestNextFrame([&out](const RgbImage& img) { out = img; });
    Frame();
    return out;
}

void RenderFixture::Keep(const RgbImage& image, const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "test-frames";
    std::filesystem::create_directories(dir);
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + (suffix.empty() ? "" : "-" + suffix);
    for (char& c : name) {
        // Names of parameterised tests contain slashes, which the path would take for folders.
        if (c == '/') c = '_';
    }
    ScreenCapture::SavePng(image, (dir / (name + ".png")).string());
}

int RenderFixture::LogCount(const std::string& text) const {
    int n = 0;
    // Adds 1 for each line containing the text, however often it occurs within that line.
    for (const auto& l : logs) n += l.text.find(text) != std::string::npos;
    return n;
}

::testing::AssertionResult PixelNear(const RgbImage& image, int x, int y, Color expected, int tolerance) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the " << image.width << "x" << image.height << " picture";
    const uint8_t* p = image.At(x, y);
    // Adding 0.5 rounds to the nearest byte: 0.5 * 255 + 0.5 is 128.
    const int want[3] = {int(expected.r * 255 + 0.5f), int(expected.g * 255 + 0.5f), int(expected.b * 255 + 0.5f)};
    for (int k = 0; k < 3; ++k) {
        // Each channel must be within the tolerance on its own; a close match in two does not make
        // up for the third.
        if (std::abs(int(p[k]) - want[k]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1]) << ", "
                                                 << int(p[2]) << "), expected (" << want[0] << ", " << want[1] << ", " << want[2] << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fizztest
