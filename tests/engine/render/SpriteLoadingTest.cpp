// Sprites by name: from the atlas at the density the screen needs, from plain images, and from
// scene files.

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace fizztest {
namespace {

// These tests ask for sprites by name and check what comes back in numbers: density, rect, pivot,
// border, alpha and texture coordinates. The density choice is tested alone as a pure function of
// scale and available densities, then through real loads at three screen sizes. Points inside a
// sprite run from 0 to 1 with y upwards. The last test reaches the same sprites through a JSON
// scene, whose field values must arrive on a live renderer.
class SpriteLoading : public RenderFixture {};

// The smallest density not below the scale wins, so 0.51 already needs 1 while 0.5 is still served
// by 0.5. With nothing large enough, as for scale 2, the largest is taken.
TEST_F(SpriteLoading, TheDensityIsTheNearestAboveTheScreensScale) {
    struct Case {
        float scale;
        float expected;
    };
    const std::vector<float> both = {1.f, 0.5f};
    for (const Case& c : std::vector<Case>{{0.25f, 0.5f}, {0.5f, 0.5f}, {0.51f, 1.f}, {1.f, 1.f}, {2.f, 1.f}})
        EXPECT_FLOAT_EQ(SpriteCatalogue::PickDensity(c.scale, both), c.expected) << c.scale;
    EXPECT_FLOAT_EQ(SpriteCatalogue::PickDensity(0.3f, {1.f}), 1.f);
}

TEST_F(SpriteLoading, AtlasEntriesKeepWorldSizePivotAndBorderAtEveryDensity) {
    struct Case {
        int screenW, screenH;
        float density;
        float pixels;  // the red sprite's width in texture pixels
    };
    for (const Case& c : std::vector<Case>{{540, 960, 0.5f, 32}, {1080, 1920, 1.f, 64}, {1920, 1080, 1.f, 64}}) {
        ResetProcessState();
        StartRender(c.screenW / 10, c.screenH / 10);
        // This and the screen size are set before the first Load, so that the sprite is picked for
        // this case's screen and not for the small one StartRender was given.
        SpriteCatalogue::ForceDensity(0);  // let the screen decide
        Screen::SetSize(c.screenW, c.screenH);
        auto red = Resources::Load<Sprite>("red");
        ASSERT_NE(red, nullptr);
        EXPECT_FLOAT_EQ(SpriteCatalogue::density(), c.density) << c.screenW;
        EXPECT_FLOAT_EQ(red->rect().width, c.pixels);
        // At density 0.5 the sprite has 32 pixels at 50 to the unit, and at density 1 it has 64 at
        // 100: both give 0.64.
        EXPECT_NEAR(red->worldSize().x, 0.64f, 1e-5) << "the same world size at every density";
        EXPECT_NEAR(red->referenceSize().x, 64.f, 1e-4);
        auto button = Resources::Load<Sprite>("button");
        // The border is in texture pixels and shrinks with the density, to 8 at 0.5, whereas the
        // pivot is a fraction of the sprite and stays put.
        EXPECT_FLOAT_EQ(button->border().x, 16 * c.density);
        auto pivot = Resources::Load<Sprite>("bottom_pivot");
        EXPECT_EQ(pivot->pivot(), Vector2(0.5f, 0.f));
    }
}

TEST_F(SpriteLoading, AlphaIsReadFromTheSpritesOwnPixels) {
    StartRender();
    auto disc = Resources::Load<Sprite>("disc");  // atlas: opaque disc, clear corners
    auto half = Resources::Load<Sprite>("half_clear");  // plain PNG: left half opaque
    ASSERT_NE(disc, nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_FLOAT_EQ(disc->AlphaAt({0.5f, 0.5f}), 1.f);
    EXPECT_FLOAT_EQ(disc->AlphaAt({0.02f, 0.02f}), 0.f);
    // This point lies 0.48 from the centre, just inside the disc's radius of 0.5; the corner point
    // above is about 0.68 away and so clear.
    EXPECT_FLOAT_EQ(disc->AlphaAt({0.98f, 0.5f}), 1.f) << "the rim, not the neighbour in the page";
    EXPECT_FLOAT_EQ(half->AlphaAt({0.25f, 0.9f}), 1.f);
    EXPECT_FLOAT_EQ(half->AlphaAt({0.75f, 0.1f}), 0.f);
    EXPECT_FLOAT_EQ(half->pixelsPerUnit(), 100.f);
    EXPECT_EQ(half->rect().width, 100.f);
    // bottom_pivot is green over red: its top row is green in the page, whichever way rows run.
    auto pivot = Resources::Load<Sprite>("bottom_pivot");
    const Vector2 top = pivot->UvAt({0.5f, 0.9f}), bottom = pivot->UvAt({0.5f, 0.1f});
    EXPECT_LT(top.y, bottom.y) << "texture rows are stored top first";
}

TEST_F(SpriteLoading, SceneFilesNameSpritesAndLayers) {
    StartRender();
    // The document names its component by type, so the type is registered before the document is
    // read.
    TypeRegistry::Add<SpriteRenderer>();
    const char* doc = R"({"objects": [{"name": "Juice", "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": "red", "color": "#FF000080", "sortingLayer": "Front", "sortingOrder": 3, "maskInteraction": 1,
        "drawMode": 1, "size": [2, 1], "material": "Sprites-Default"}}]}]})";
    SceneFileResult r = ReadSceneDocument(doc, "juice.json");
    ASSERT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
    auto* s = r.roots[0]->GetComponent<SpriteRenderer>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sprite->name(), "red");
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(s->color.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(s->sortingLayer, "Front");
    EXPECT_EQ(s->sortingOrder, 3);
    EXPECT_EQ(s->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(s->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(s->size, Vector2(2, 1));
    ASSERT_NE(s->material, nullptr);
    EXPECT_EQ(s->material->shaderName(), "Sprite");
}

}  // namespace
}  // namespace fizztest
