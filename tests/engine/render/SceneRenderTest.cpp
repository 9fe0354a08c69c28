// A small scene drawn headless, with pixels checked at chosen points.

#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace fizztest {
namespace {

// Draws a few sprites and masks, changes one property at a time and reads pixels where the
// outcomes differ. Most tests use a view of 100 pixels a unit with the origin at pixel (100, 100),
// so the points can be worked out from sprite sizes. The same objects are usually kept between
// shots, which also shows that a changed field takes effect in the next frame. The background is
// neither black nor a sprite colour, so a bare spot cannot be mistaken for a drawn one.
const Color kRed = Color::Red(), kBlue = Color::Blue(), kGreen = Color::Green();
const Color kBackground = Color::FromBytes(20, 30, 40);

class SceneRender : public RenderFixture {};

// 200 x 200 pixels over 2 x 2 world units: 100 pixels a unit, the origin at the centre.
TEST_F(SceneRender, SpritesShowTheirColourInLayerOrderThenOrderThenCreation) {
    struct Case {
        const char* what;
        std::string redLayer;
        int redOrder;
        std::string blueLayer;
        int blueOrder;
        Color overlap;
    };
    // The two squares overlap at x 88..112, and only the colour there depends on the order. The
    // cases go from order alone, through a tie decided by creation, to layers that outweigh any
    // order.
    const std::vector<Case> cases = {
        {"higher order in front", "Default", 0, "Default", 1, kBlue},
        {"order beats creation", "Default", 2, "Default", 1, kRed},
        {"equal order: made later in front", "Default", 0, "Default", 0, kBlue},
        {"front layer beats any order", "Front", -5, "Default", 10, kRed},
        {"back layer loses to any order", "Back", 50, "Default", -50, kBlue},
        {"unknown layer draws as Default", "NoSuchLayer", 3, "Default", 2, kRed},
    };
    // Layers are listed from back to front: a sprite in a later one covers those in earlier ones.
    StartRender(200, 200, {"Back", "Default", "Front"});
    AddCamera(1.f, kBackground);
    SpriteRenderer* red = AddSprite("red", {-0.2f, 0});  // 64 px: x 48..112
    SpriteRenderer* blue = AddSprite("blue", {0.2f, 0});  // x 88..152
    for (const Case& c : cases) {
        red->sortingLayer = c.redLayer;
        red->sortingOrder = c.redOrder;
        blue->sortingLayer = c.blueLayer;
        blue->sortingOrder = c.blueOrder;
        const RgbImage img = Shot();
        ASSERT_EQ(img.width, 200) << c.what;
        EXPECT_TRUE(PixelNear(img, 100, 100, c.overlap)) << c.what;
        // x = 60 lies only under red and x = 140 only under blue. These points show that both
        // squares were drawn, so the overlap was decided by order and not by a missing sprite.
        EXPECT_TRUE(PixelNear(img, 60, 100, kRed)) << c.what;
        EXPECT_TRUE(PixelNear(img, 140, 100, kBlue)) << c.what;
        EXPECT_TRUE(PixelNear(img, 100, 150, kBackground)) << c.what;
        // c refers to an element of cases, so comparing addresses picks out the first case and
        // saves a single picture.
        if (&c == &cases.front()) Keep(img);
    }
    EXPECT_EQ(LogCount("no layer named 'NoSuchLayer'"), 1);
}

TEST_F(SceneRender, TintFlipAndPivotPlaceThePicture) {
    StartRender();
    AddCamera(1.f, kBackground);
    // bottom_pivot: 32 x 64 px, green over red, pivot at its bottom centre.
    SpriteRenderer* s = AddSprite("bottom_pivot", {0, 0});
    RgbImage img = Shot();
    // The pivot is at pixel (100, 100), so the picture covers y 100..164: red up to 132 and green
    // above it.
    EXPECT_TRUE(PixelNear(img, 100, 110, kRed)) << "the red half sits just above the pivot";
    EXPECT_TRUE(PixelNear(img, 100, 150, kGreen));
    EXPECT_TRUE(PixelNear(img, 100, 90, kBackground)) << "nothing below the pivot";
    // Mirrored about the pivot, the picture now covers y 36..100, with red at 68..100 and green at
    // 36..68. A flip about the picture's own centre would leave it above y = 100.
    s->flipY = true;
    img = Shot();
    EXPECT_TRUE(PixelNear(img, 100, 90, kRed)) << "flipped about the pivot";
    EXPECT_TRUE(PixelNear(img, 100, 50, kGreen));
    s->flipY = false;
    s->color = Color(1, 1, 1, 0.5f);
    img = Shot();
    // Half way from (20, 30, 40) to pure green is about (10, 143, 20). The tolerance is 3 and not
    // the usual 8, so that a slightly wrong blend shows.
    EXPECT_TRUE(PixelNear(img, 100, 150, Color::Lerp(kBackground, kGreen, 0.5f), 3)) << "half alpha blends over the background";
}

TEST_F(SceneRender, AMaskCutsInsideOrOutsideByInteraction) {
    struct Case {
        SpriteMaskInteraction interaction;
        Color centre, corner;
    };
    const std::vector<Case> cases = {
        {SpriteMaskInteraction::VisibleInsideMask, kRed, kBackground},
        {SpriteMaskInteraction::VisibleOutsideMask, kBackground, kRed},
        {SpriteMaskInteraction::None, kRed, kRed},
    };
    StartRender();
    AddCamera(1.f, kBackground);
    // The disc (64 px) scaled twice: a circle of radius ~62 px around the centre.
    SceneObject* maskObject = SceneObject::Create("mask");
    maskObject->transform()->setLocalScale({2, 2, 1});
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->sprite = Resources::Load<Sprite>("disc");
    SpriteRenderer* red = AddSprite("red", {0, 0});
    red->transform()->setLocalScale({3, 3, 1});  // 192 px square
    for (const Case& c : cases) {
        red->maskInteraction = c.interaction;
        const RgbImage img = Shot();
        EXPECT_TRUE(PixelNear(img, 100, 100, c.centre)) << int(c.interaction);
        EXPECT_TRUE(PixelNear(img, 140, 100, c.centre)) << int(c.interaction) << ": inside the disc";
        // (150, 150) is about 71 pixels from the centre, beyond the disc's 62, yet within the
        // square, which reaches 96 pixels to each side. (140, 100) is only 40 away and so inside
        // both.
        EXPECT_TRUE(PixelNear(img, 150, 150, c.corner)) << int(c.interaction) << ": outside the disc, inside the square";
        EXPECT_TRUE(PixelNear(img, 2, 100, kBackground)) << int(c.interaction) << ": outside both";
        if (c.interaction == SpriteMaskInteraction::VisibleInsideMask) Keep(img, "inside");
    }
    // A ranged mask leaves renderers outside its range alone.
    red->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    mask->isCustomRangeActive = true;
    // The mask now acts on orders from 5 to 10. Order 0 falls below that, and a sprite visible
    // only inside a mask disappears when no mask reaches it; order 7 brings it back.
    mask->backSortingOrder = 5;
    mask->frontSortingOrder = 10;
    red->sortingOrder = 0;
    RgbImage img = Shot();
    EXPECT_TRUE(PixelNear(img, 100, 100, kBackground)) << "below the range: no mask reaches it";
    red->sortingOrder = 7;
    img = Shot();
    EXPECT_TRUE(PixelNear(img, 100, 100, kRed)) << "in the range";
    EXPECT_TRUE(PixelNear(img, 150, 150, kBackground));
    // No mask at all: nothing is inside one.
    maskObject->SetActive(false);
    // The sprite still has order 7, inside the range, so it vanishes because the mask is gone and
    // not because of its order.
    img = Shot();
    EXPECT_TRUE(PixelNear(img, 100, 100, kBackground));
}

TEST_F(SceneRender, SlicedSpritesKeepTheirBordersWhenSized) {
    StartRender();
    AddCamera(1.f, kBackground);
    // button: 48 px, a 16 px blue border around green. Sized to 160 x 80 px: x 20..180, y 60..140.
    SpriteRenderer* b = AddSprite("button", {0, 0});
    b->drawMode = SpriteDrawMode::Sliced;
    // The size is in world units: 1.6 by 0.8 at 100 pixels a unit is 160 by 80 pixels.
    b->size = {1.6f, 0.8f};
    RgbImage img = Shot();
    Keep(img);
    // The left edge is at x = 20, so the unstretched border covers 20..36. x = 24 falls in it and
    // x = 44 is already in the green middle.
    EXPECT_TRUE(PixelNear(img, 24, 100, kBlue)) << "left border";
    EXPECT_TRUE(PixelNear(img, 44, 100, kGreen)) << "just inside the 16 px border";
    EXPECT_TRUE(PixelNear(img, 100, 64, kBlue)) << "bottom border";
    EXPECT_TRUE(PixelNear(img, 100, 80, kGreen));
    EXPECT_TRUE(PixelNear(img, 176, 136, kBlue)) << "top right corner";
    EXPECT_TRUE(PixelNear(img, 100, 150, kBackground));
    // Stretched plainly instead, the border grows with it.
    b->drawMode = SpriteDrawMode::Simple;
    // Scaling 48 pixels by 160 / 48 gives the same 160 pixel width, but the 16 pixel border grows
    // to about 53. It now covers x 20..73, so the point at 44 that was green is blue.
    b->transform()->setLocalScale({160.f / 48, 80.f / 48, 1});
    img = Shot();
    EXPECT_TRUE(PixelNear(img, 44, 100, kBlue));
}

TEST_F(SceneRender, AMissingSpriteShowsMagentaAndLogsOneLine) {
    StartRender();
    AddCamera(1.f, kBackground);
    SpriteRenderer* a = AddSprite("no_such_sprite", {0, 0});
    SpriteRenderer* b = AddSprite("no_such_sprite", {0.5f, 0});
    // An ASSERT, because the next line dereferences the sprite. A name that is not found gives a
    // placeholder, not null.
    ASSERT_NE(a->sprite, nullptr);
    EXPECT_TRUE(a->sprite->isPlaceholder());
    // Both loads return the same placeholder object, and the missing name is logged once, not once
    // for each load.
    EXPECT_EQ(a->sprite, b->sprite);
    const RgbImage img = Shot();
    EXPECT_TRUE(PixelNear(img, 100, 100, Color(1, 0, 1))) << "1 world unit of magenta";
    // The first placeholder covers 50..150 in both directions, so (145, 145) lies just inside its
    // corner and confirms the full unit of size.
    EXPECT_TRUE(PixelNear(img, 145, 145, Color(1, 0, 1)));
    EXPECT_TRUE(PixelNear(img, 10, 10, kBackground));
    EXPECT_EQ(LogCount("no_such_sprite"), 1);
}

TEST_F(SceneRender, AScreenshotDecodesToTheDrawingAreaWithItsPixels) {
    // Width and height differ so that swapping them would be noticed. 320 pixels over 3.2 units is
    // still 100 pixels a unit, and the centre is pixel (90, 160).
    StartRender(180, 320);
    AddCamera(1.6f, kBackground);
    AddSprite("red", {0, 0});
    const RgbImage shot = Shot();
    ASSERT_EQ(shot.width, 180);
    ASSERT_EQ(shot.height, 320);
    const std::string path = (std::filesystem::temp_directory_path() / "fizz-render-shot.png").string();
    ASSERT_TRUE(ScreenCapture::SavePng(shot, path));
    const RgbImage back = ScreenCapture::LoadPng(path);
    // Deleted before the checks, because a failing ASSERT would leave the test and the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_EQ(back.width, 180);
    ASSERT_EQ(back.height, 320);
    // PNG is lossless, so the bytes must match exactly, without a tolerance.
    EXPECT_EQ(back.bytes, shot.bytes);
    EXPECT_TRUE(PixelNear(back, 90, 160, kRed));
    EXPECT_TRUE(PixelNear(back, 5, 5, kBackground));
    const std::vector<uint8_t> png = ScreenCapture::EncodePng(shot);
    // A PNG starts with an eight byte signature whose second byte is the letter P. The size check
    // comes first so that png[1] exists.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
}

}  // namespace
}  // namespace fizztest
