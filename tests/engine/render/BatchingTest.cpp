// How many draw calls a frame takes: one per run of equal texture, material, values and mask state;
// mask writes, whose order does not matter, run by page.

#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace fizztest {
namespace {

// Builds small scenes, runs a frame and compares the renderer's counters and DrawList's runs with
// numbers worked out by hand. Tests on this fixture go through the whole renderer: StartRender, a
// camera, sprites, then DrawCalls, which draws before it reads the count. The plain TESTs further
// down fill a DrawList directly and call Finish, which makes the runs and indices they inspect.
// One test also reads pixels, since a lower count proves nothing if the picture changes.
class Batching : public RenderFixture {
protected:
    int DrawCalls() {
        // The frame has to run first: lastFrame describes a frame already drawn, so changes a test
        // has just made would not be counted otherwise. StartRender must have been called, because
        // current() is dereferenced.
        Frame();
        return RenderSystem::current()->lastFrame().drawCalls;
    }
};

TEST_F(Batching, SpritesOfOneAtlasPageShareADrawCallWhateverTheirOrder) {
    StartRender();
    AddCamera();
    const char* names[] = {"red", "blue", "button", "disc"};
    // The orders (i * 7) % 13 jump about between 0 and 12, so the four sprite names are
    // interleaved in draw order. One call is still enough because all four pictures lie on one
    // page.
    for (int i = 0; i < 100; ++i) AddSprite(names[i % 4], {float(i % 10) * 0.1f - 0.5f, float(i / 10) * 0.1f - 0.5f}, (i * 7) % 13);
    EXPECT_EQ(DrawCalls(), 1);
    // One draw call alone would also fit a frame that dropped sprites; the quad count shows that
    // all 100 were drawn.
    EXPECT_EQ(RenderSystem::current()->lastFrame().quads, 100);
}

TEST_F(Batching, TextureChangesInDrawOrderSplitRuns) {
    StartRender();
    AddCamera();
    // Two textures: the atlas page and a plain image.
    for (int i = 0; i < 6; ++i) AddSprite(i % 2 ? "red_square" : "red", {0, 0}, i);
    EXPECT_EQ(DrawCalls(), 6) << "alternating in order: every sprite its own run";
    int i = 0;
    // Alternate renderers get order 0 and 10, matching the alternating textures above, so the sort
    // puts three sprites of one texture before three of the other.
    for (Renderer* r : RenderSystem::renderers()) r->sortingOrder = (i++ % 2) * 10;
    EXPECT_EQ(DrawCalls(), 2) << "grouped by order: one run per texture";
}

TEST_F(Batching, PropertyBlocksSplitRunsUnlessTheirValuesAreEqual) {
    StartRender();
    AddCamera();
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 8; ++i) sprites.push_back(AddSprite("red", {0, 0}, i));
    for (int i = 0; i < 8; ++i) {
        MaterialPropertyBlock b;
        // The gains are 0 to 7, all different, so no two neighbours can share a run although
        // texture and material are the same.
        b.SetFloat("_Gain", float(i));
        sprites[size_t(i)]->SetPropertyBlock(b);
    }
    EXPECT_EQ(DrawCalls(), 8);
    for (auto* s : sprites) {
        // A separate block is built for each sprite, so batching has to compare the values and not
        // the identity of the block.
        MaterialPropertyBlock b;
        b.SetFloat("_Gain", 2.f);
        s->SetPropertyBlock(b);
    }
    EXPECT_EQ(DrawCalls(), 1) << "blocks with the same values batch";
    // Sprite 3 sits in the middle of the draw order: sprites 0 to 2, sprite 3 and sprites 4 to 7
    // make three runs. The new material splits them even though its shader is the ordinary sprite
    // one.
    sprites[3]->material = std::make_shared<Material>("Sprite");
    EXPECT_EQ(DrawCalls(), 3) << "another material splits the run around it";
}

TEST_F(Batching, MasksCostOneCallAndMaskedSpritesRunApart) {
    StartRender();
    AddCamera();
    SceneObject* m = SceneObject::Create("mask");
    m->AddComponent<SpriteMask>()->sprite = Resources::Load<Sprite>("disc");
    // Red, blue and the disc share an atlas page, so texture cannot explain the split between
    // these four and the plain four below; only the mask state differs.
    for (int i = 0; i < 4; ++i) AddSprite("red", {0, 0}, 0)->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    for (int i = 0; i < 4; ++i) AddSprite("blue", {0, 0}, 1);
    EXPECT_EQ(DrawCalls(), 3) << "the mask write, the masked run, the plain run";
}

TEST_F(Batching, MaskWritesGroupByPageAndEveryMaskStillCuts) {
    StartRender();
    AddCamera(1.f, Color::Black());
    // Three masks in the order atlas page, plain image, atlas page: two writes, not three.
    auto addMask = [](const char* sprite, Vector2 at, float scale) {
        SceneObject* o = SceneObject::Create(sprite);
        o->transform()->setLocalPosition({at.x, at.y, 0});
        o->transform()->setLocalScale({scale, scale, 1});
        o->AddComponent<SpriteMask>()->sprite = Resources::Load<Sprite>(sprite);
    };
    addMask("disc", {-0.6f, 0.5f}, 1.f);        // radius 0.32
    addMask("red_square", {0.f, -0.5f}, 0.4f);  // 0.4 across
    addMask("disc", {0.6f, 0.5f}, 1.f);
    SpriteRenderer* red = AddSprite("red", {0, 0});
    // The sprite is 0.64 units wide, so four times that is 2.56 and covers the 2 unit view.
    // Wherever black shows, a mask must have cut it away.
    red->transform()->setLocalScale({4, 4, 1});  // covers the view
    red->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    EXPECT_EQ(DrawCalls(), 3) << "two mask writes, then the masked sprite";
    const RgbImage img = Shot();
    // World (x, y) is pixel (100 + 100 x, 100 + 100 y).
    EXPECT_TRUE(PixelNear(img, 40, 150, Color::Red())) << "inside the left disc";
    EXPECT_TRUE(PixelNear(img, 160, 150, Color::Red())) << "inside the right disc, written with the left one";
    EXPECT_TRUE(PixelNear(img, 100, 50, Color::Red())) << "inside the square";
    // This is world (0, 0.5), 0.6 from either disc's centre and so outside their 0.32 radius. It
    // would turn red if joining the two discs in one write filled the gap.
    EXPECT_TRUE(PixelNear(img, 100, 150, Color::Black())) << "between the discs";
    // World (0.6, -0.5): the square reaches only 0.2 to each side of x = 0.
    EXPECT_TRUE(PixelNear(img, 160, 50, Color::Black())) << "beside the square";
}

TEST(MaskBatching, WritesRunByStateInTheOrderEachFirstCameKeepingTheirOwnOrder) {
    auto a = Texture::FromPixels(1, 1, nullptr), b = Texture::FromPixels(1, 1, nullptr),
         c = Texture::FromPixels(1, 1, nullptr);
    DrawList list;
    // Quads are numbered in the order they are added, so texture a owns 0, 2 and 5, b owns 1 and
    // 4, and c owns 3.
    Texture* order[] = {a.get(), b.get(), a.get(), c.get(), b.get(), a.get()};
    for (Texture* t : order) {
        DrawState s;
        s.texture = t;
        s.stencil = StencilUse::Write;
        s.stencilBits = 1;
        list.AddQuads(s, SortKey{}, 1);
    }
    // Runs and indices are read only after Finish. ByState may move a quad past others whatever
    // they cover, which suits mask writes because their order does not matter.
    list.Finish(DrawList::Order::ByState);
    ASSERT_EQ(list.runs().size(), 3u);
    const std::vector<std::pair<Texture*, std::vector<uint32_t>>> want = {
        {a.get(), {0, 2, 5}}, {b.get(), {1, 4}}, {c.get(), {3}}};  // the quads of each run, in order
    for (size_t r = 0; r < want.size(); ++r) {
        const DrawList::Run& run = list.runs()[r];
        EXPECT_EQ(run.state.texture, want[r].first) << "run " << r;
        // A quad takes six indices. This is an ASSERT because the loop below reads the index list
        // at offsets that hold only if the run has the expected length.
        ASSERT_EQ(run.indexCount, want[r].second.size() * 6) << "run " << r;
        // Quad n owns vertices 4n to 4n + 3 and its first index names the first of them. In run 0,
        // q = 1 is quad 2, so the index at firstIndex + 6 must be 8.
        for (size_t q = 0; q < want[r].second.size(); ++q)
            EXPECT_EQ(list.indices()[run.firstIndex + q * 6], want[r].second[q] * 4)
                << "run " << r << " quad " << q;
    }
}

TEST(OverlayBatching, AQuadJoinsAnEarlierRunOnlyWhenNothingBetweenOverlapsIt) {
    auto a = Texture::FromPixels(1, 1, nullptr), b = Texture::FromPixels(1, 1, nullptr);
    auto add = [](DrawList& list, Texture* t, float x) {
        DrawState s;
        s.texture = t;
        // AddQuads returns room for the quad's four vertices, filled in here as a 10 by 10 square
        // starting at x. KeepApart needs these positions to tell which quads overlap.
        Vertex* v = list.AddQuads(s, SortKey{}, 1);
        v[0] = {x, 0, 0, 0, 0};
        v[1] = {x + 10, 0, 0, 0, 0};
        v[2] = {x + 10, 10, 0, 0, 0};
        v[3] = {x, 10, 0, 0, 0};
    };
    struct Case {
        const char* what;
        std::vector<std::pair<bool, float>> quads;  // (texture a?, x)
        size_t runs;
    };
    // In the first case the a quad at 20..30 can pass the b quad at 0..10, as they do not touch.
    // In the second, the a quad at 5..15 overlaps b at 0..10; moving it into the first run would
    // put it under the label, so it needs a third run.
    const std::vector<Case> cases = {
        {"labels on buttons side by side", {{true, 0}, {false, 0}, {true, 20}, {false, 20}, {true, 40}, {false, 40}}, 2},
        {"an image over an earlier label stays over it", {{true, 0}, {false, 0}, {true, 5}}, 3},
        {"in order already", {{true, 0}, {true, 20}, {false, 40}}, 2},
    };
    for (const Case& c : cases) {
        DrawList list;
        for (auto [useA, x] : c.quads) add(list, useA ? a.get() : b.get(), x);
        list.Finish(DrawList::Order::KeepApart);
        EXPECT_EQ(list.runs().size(), c.runs) << c.what;
        // The sum over the runs shows that regrouping neither lost nor repeated a quad: three
        // quads must give 18 indices.
        size_t indices = 0;
        for (const auto& r : list.runs()) indices += r.indexCount;
        EXPECT_EQ(indices, c.quads.size() * 6) << c.what;
    }
    // The first case: every quad of texture a is drawn before any of texture b.
    DrawList list;
    // Adds quad 0 (a), 1 (b), 2 (a) and 3 (b). Quad 2 moves ahead of quad 1, so the first run
    // holds quads 0 and 2.
    for (float x : {0.f, 20.f}) {
        add(list, a.get(), x);
        add(list, b.get(), x);
    }
    list.Finish(DrawList::Order::KeepApart);
    ASSERT_EQ(list.runs().size(), 2u);
    EXPECT_EQ(list.runs()[0].state.texture, a.get());
    EXPECT_EQ(list.indices()[list.runs()[0].firstIndex + 6], 8u) << "the second a quad (vertices 8..11) joined the first run";
}

}  // namespace
}  // namespace fizztest
