// Canvases drawn headless over the cameras' frame, with pixels checked at chosen points.

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace fizztest {
namespace {

const Color kSky = Color::FromBytes(127, 211, 247);

class UiRender : public UiFixture {
protected:
    void SetUpWorld() {
        StartUI(true);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->transform()->setPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->orthographicSize = 9.6f;  // 50 px a unit on 960 px
        c->backgroundColor = kSky;
        // A world sprite under the UI: red, 64 px at 100 px a unit scaled 5x = 160 px.
        SceneObject* s = SceneObject::Create("Sprite");
        s->transform()->setLocalScale({5, 5, 1});
        s->AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>("red");
        canvas = AddCanvas("Canvas");
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiRender, CanvasesDrawOverTheWorldInTheirOrder) {
    SetUpWorld();
    const RgbImage world = Shot();
    EXPECT_TRUE(PixelNear(world, 270, 480, Color::Red()));
    EXPECT_TRUE(PixelNear(world, 20, 20, kSky));
    // A blue panel over the sprite's right half (x 270..430 px, y 400..560); a canvas earlier in
    // order puts a green bar under the panel's lower part (x 320..520, y 410..450).
    AddImage(canvas->sceneObject(), "Panel", {160, 0}, {320, 320}, Color::Blue());
    Canvas* below = AddCanvas("Below", -1);
    AddImage(below->sceneObject(), "Under", {300, -100}, {400, 80}, Color::Green());
    const RgbImage ui = Shot();
    Keep(ui);
    EXPECT_TRUE(PixelNear(ui, 250, 480, Color::Red())) << "left of the panel: the sprite";
    EXPECT_TRUE(PixelNear(ui, 320, 480, Color::Blue())) << "the panel over the sprite";
    EXPECT_TRUE(PixelNear(ui, 350, 430, Color::Blue())) << "the panel over the bar of the lower canvas";
    EXPECT_TRUE(PixelNear(ui, 480, 430, Color::Green())) << "the bar sticks out right of the panel";
    // A group halves the panel's alpha.
    canvas->sceneObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    const RgbImage faded = Shot();
    EXPECT_TRUE(PixelNear(faded, 400, 520, Color::Lerp(kSky, Color::Blue(), 0.5f), 3));
}

TEST_F(UiRender, ImagesShowSlicedAndFittedSprites) {
    SetUpWorld();
    // The 48 px button with a 16 px border, sliced to 400 x 200 canvas units (200 x 100 px).
    Image* b = AddImage(canvas->sceneObject(), "Button", {0, 500}, {400, 200}, Color::White(), "button");
    b->type = Image::Type::Sliced;
    // The border is 16 reference pixels, 8 screen pixels here.
    Image* fitted = AddImage(canvas->sceneObject(), "Fitted", {0, -500}, {400, 200}, Color::White(), "blue");
    fitted->preserveAspect = true;  // a square in a 2:1 box: 100 px wide, centred
    const RgbImage img = Shot();
    Keep(img);
    const int cx = 270, by = 480 + 250;
    EXPECT_TRUE(PixelNear(img, cx - 100 + 4, by, Color::Blue())) << "left border";
    EXPECT_TRUE(PixelNear(img, cx - 100 + 16, by, Color::Green())) << "inside the border";
    EXPECT_TRUE(PixelNear(img, cx, by + 50 - 4, Color::Blue())) << "top border";
    EXPECT_TRUE(PixelNear(img, cx, by, Color::Green()));
    EXPECT_TRUE(PixelNear(img, cx, 480 - 250, Color::Blue()));
    EXPECT_TRUE(PixelNear(img, cx - 70, 480 - 250, kSky)) << "outside the fitted square";
}

TEST_F(UiRender, TextDrawsInItsColourInsideItsRectangle) {
    SetUpWorld();
    SceneObject* o = SceneObject::Create("Title", canvas->sceneObject());
    auto* rt = o->UseTransform<RectTransform>();
    rt->setSizeDelta({900, 240});
    rt->setAnchoredPosition({0, 600});
    auto* text = o->AddComponent<Text>();
    text->font = Resources::Load<Font>("Comfortaa-Bold");
    ASSERT_NE(text->font, nullptr) << "fonts-comfortaa is not installed";
    text->fontSize = 100;
    text->color = Color::FromBytes(46, 42, 58);  // ink
    text->alignment = TextAnchor::MiddleCenter;
    text->setText("Fizzworks");
    const RgbImage img = Shot();
    Keep(img);
    int inked = 0, outside = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            const bool ink = p[0] < 80 && p[1] < 80 && p[2] < 100;
            const bool inRect = x >= 270 - 225 && x <= 270 + 225 && y >= 780 - 60 && y <= 780 + 60;
            if (ink && inRect) ++inked;
            if (ink && !inRect) ++outside;
        }
    }
    EXPECT_GT(inked, 500) << "letters in ink";
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace fizztest
