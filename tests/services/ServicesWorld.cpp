/*
 * Adds device services and small scene builders to the test world. A test calls StartServices
 * first, builds a camera, a canvas and images on the running engine, then takes a picture with
 * NextFrame and reads it with PixelAt at the point ScreenOf gives. Near compares that colour with
 * the expected one and explains a mismatch. Pictures need the world started with render on.
 */
#include "tests/services/ServicesWorld.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ServiceTypes.h"

namespace fizztest {
using namespace engine;

void ServicesWorld::StartServices(bool render) {
    WorldOptions o;
    // Because registerTypes is set and no build list is given, StartWorld leaves the game's build
    // list file as it is.
    o.game.registerTypes = [] { services::RegisterServiceTypes(); };
    o.render = render;
    StartWorld(o);
}

void ServicesWorld::AddCamera(Color background) {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->setTag("MainCamera");
    o->transform()->setLocalPosition({0, 0, -10});
    o->AddComponent<Camera>()->backgroundColor = background;
}

SceneObject* ServicesWorld::AddCanvas(const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->UseTransform<RectTransform>();
    o->AddComponent<CanvasScaler>();
    o->AddComponent<Canvas>()->UpdateRootLayout();
    return o;
}

Image* ServicesWorld::AddImage(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size,
                               Color color) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rt = o->UseTransform<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
}

// (270, 480) is the centre of the 540 x 960 screen and 0.5 is 540 / 1080. Canvas point (100, -200)
// becomes screen point (320, 380).
Vector2 ServicesWorld::ScreenOf(Vector2 p) { return {270.f + p.x * 0.5f, 480.f + p.y * 0.5f}; }

RgbImage ServicesWorld::NextFrame() {
    RgbImage out;
    // The callback writes to a local by reference, so it has to run inside the Frames(1) below. If
    // it does not, the returned picture stays empty.
    ScreenCapture::RequestNextFrame([&out](const RgbImage& image) { out = image; });
    Frames(1);
    return out;
}

Color ServicesWorld::PixelAt(const RgbImage& image, Vector2 screen) {
    const int x = int(screen.x), y = int(screen.y);
    // The casts drop the fraction, so 270.9 reads column 270. An empty picture or a point outside
    // it gives Clear instead of a read past the pixels.
    if (image.empty() || x < 0 || y < 0 || x >= image.width || y >= image.height) return Color::Clear();
    const uint8_t* p = image.At(x, y);
    return Color::FromBytes(p[0], p[1], p[2]);
}

::testing::AssertionResult ServicesWorld::Near(Color actual, Color expected, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        // Alpha is compared too. The extra 0.01 absorbs float rounding, so with the default
        // tolerance a difference of exactly 3 steps still passes.
        if (std::fabs(actual[i] - expected[i]) * 255.f > float(tolerance) + 0.01f) {
            char text[160];
            std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f, %.0f) is not (%.0f, %.0f, %.0f, %.0f)", actual.r * 255,
                          actual.g * 255, actual.b * 255, actual.a * 255, expected.r * 255, expected.g * 255,
                          expected.b * 255, expected.a * 255);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fizztest
