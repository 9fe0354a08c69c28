// Textures: the mipmap chain built on the CPU, PNGs decoded on a worker thread (a damaged one shown
// magenta), what a drawn texture samples at its levels, alpha read for hit tests, and PNGs letting
// go of their memory while undrawn.

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace fizztest {
namespace {

class Textures : public RenderFixture {
  protected:
    // A renderer at the origin showing `texture` whole, `pixels` screen pixels wide (100 a unit).
    SpriteRenderer* Show(const std::shared_ptr<Texture>& texture, float pixels) {
        SceneObject* o = SceneObject::Create("picture");
        auto* r = o->AddComponent<SpriteRenderer>();
        const float w = float(texture->width());
        r->sprite = Sprite::Create(texture, Rect{0, 0, w, float(texture->height())}, {0.5f, 0.5f},
                                   100.f * w / pixels);
        return r;
    }

    // A width x height RGB picture whose i-th byte is byteAt(i).
    static RgbImage Picture(int width, int height, uint8_t (*byteAt)(size_t)) {
        RgbImage img;
        img.width = width;
        img.height = height;
        img.bytes.resize(size_t(width) * size_t(height) * 3);
        for (size_t i = 0; i < img.bytes.size(); ++i) img.bytes[i] = byteAt(i);
        return img;
    }

    std::filesystem::path Scratch(const std::string& name) {
        const auto dir =
            std::filesystem::temp_directory_path() / ("fizz-texture-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        dirs_.push_back(dir);
        return dir / name;
    }

    void TearDown() override {
        RenderFixture::TearDown();
        for (const auto& d : dirs_) std::filesystem::remove_all(d);
    }

  private:
    std::vector<std::filesystem::path> dirs_;
};

TEST(TextureMipChain, EachLevelHalvesTheOneAboveDownToOnePixel) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> levels;
    };
    const std::vector<Case> cases = {
        {1, 1, {}},
        {2, 2, {{1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},  // odd sides round down
        {1, 4, {{1, 2}, {1, 1}}},  // a side of one stays one
        {2016,
         424,
         {{1008, 212}, {504, 106}, {252, 53}, {126, 26}, {63, 13}, {31, 6}, {15, 3}, {7, 1}, {3, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> rgba(size_t(c.w) * size_t(c.h) * 4, 7);
        const auto chain = Texture::MipChain(rgba.data(), c.w, c.h);
        ASSERT_EQ(chain.size(), c.levels.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].size(), size_t(c.levels[i].first) * size_t(c.levels[i].second) * 4)
                << c.w << "x" << c.h << " level " << i + 1;
            EXPECT_EQ(chain[i].front(), 7) << "an even colour stays itself";
        }
    }
}

TEST(TextureMipChain, APixelIsTheRoundedMeanOfTheFourAboveIt) {
    // 4 x 2: two 2 x 2 blocks.
    const std::vector<uint8_t> rgba = {
        0, 0, 0, 255, 1, 0, 0, 255, 200, 10, 0, 0, 100, 30, 0, 0,  //
        2, 0, 0, 255, 3, 0, 0, 255, 0,   20, 0, 0, 100, 41, 0, 0,  //
    };
    const auto chain = Texture::MipChain(rgba.data(), 4, 2);
    ASSERT_EQ(chain.size(), 2u);
    const std::vector<uint8_t> level1 = {2, 0, 0, 255, 100, 25, 0, 0};  // (0+1+2+3+2)/4, (10+30+20+41+2)/4
    EXPECT_EQ(chain[0], level1);
    const std::vector<uint8_t> level2 = {51, 13, 0,
                                         128};  // the width-2, height-1 level: its row counted twice
    EXPECT_EQ(chain[1], level2);
}

TEST_F(Textures, DrawnSmallerTheLevelsGiveTheMeanInsteadOfEveryThirdPixel) {
    StartRender();
    AddCamera(1.f, Color::Black());
    // One-pixel black and white stripes, drawn a third of their size: without the smaller levels each
    // screen pixel would land on one stripe, black or white.
    const int n = 96;
    std::vector<uint8_t> stripes(size_t(n) * n * 4, 255);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; x += 2) std::fill_n(&stripes[(size_t(y) * n + size_t(x)) * 4], 3, uint8_t(0));
    }
    for (bool mipmaps : {true, false}) {
        TextureOptions o;
        o.mipmaps = mipmaps;
        SpriteRenderer* r = Show(Texture::FromPixels(n, n, stripes.data(), o), n / 3.f);
        const RgbImage img = Shot();
        int grey = 0;
        for (int x = 90; x < 110; ++x) grey += std::abs(int(img.At(x, 100)[0]) - 128) < 40;
        if (mipmaps)
            EXPECT_EQ(grey, 20) << "every pixel near the mean grey";
        else
            EXPECT_LT(grey, 10) << "the stripes alias without levels (the check itself holds)";
        Object::Destroy(r->sceneObject());
        Frame();
    }
}

TEST_F(Textures, AMipmappedTextureChangedAfterItsUploadShowsTheChange) {
    StartRender();
    AddCamera(1.f, Color::Black());
    std::vector<uint8_t> white(16 * 16 * 4, 255);
    auto texture = Texture::FromPixels(16, 16, white.data());
    Show(texture, 64);
    EXPECT_TRUE(PixelNear(Shot(), 100, 100, Color::White()));
    std::vector<uint8_t> red(16 * 16 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    texture->UpdateRegion(0, 0, 16, 16, red.data());
    EXPECT_TRUE(PixelNear(Shot(), 100, 100, Color::Red()));
    EXPECT_EQ(LogCount("GL error"), 0);
}

// Glyph pages: one byte a pixel, drawn as white with that alpha; glyphs added after the first
// upload send only their rows, and leave the rows sent before as they were.
TEST_F(Textures, AnAlphaOnlyTextureShowsWhiteWithItsAlphaAndTakesItsChangesInParts) {
    StartRender();
    AddCamera(1.f, Color::Black());
    TextureOptions coverage{false, false, false};
    coverage.alphaOnly = true;
    auto texture = Texture::FromPixels(40, 40, nullptr, coverage);
    // 40 x 40 texels on 40 x 40 screen pixels: texel (x, y from the top) is screen (80 + x, 119 - y).
    Show(texture, 40);
    EXPECT_TRUE(PixelNear(Shot(), 100, 100, Color::Black())) << "transparent until written";
    struct Block {
        int x, yTop;
        uint8_t alpha;
    };
    const std::vector<Block> blocks = {{2, 3, 255}, {20, 30, 128}, {30, 2, 64}};
    for (size_t k = 0; k < blocks.size(); ++k) {
        const std::vector<uint8_t> square(4 * 4, blocks[k].alpha);
        texture->UpdateRegion(blocks[k].x, blocks[k].yTop, 4, 4, square.data());
        const RgbImage img = Shot();
        for (size_t j = 0; j <= k; ++j) {
            const float grey = blocks[j].alpha / 255.f;
            EXPECT_TRUE(PixelNear(img, 80 + blocks[j].x + 1, 119 - (blocks[j].yTop + 1),
                                  Color{grey, grey, grey, 1}, 2))
                << "block " << j << " after " << k + 1 << " updates";
        }
        EXPECT_TRUE(PixelNear(img, 80 + 12, 119 - 12, Color::Black())) << "untouched texels stay clear";
    }
    // Partly outside the picture: the part inside is written.
    const std::vector<uint8_t> edge(6 * 6, 255);
    texture->UpdateRegion(37, -3, 6, 6, edge.data());
    EXPECT_TRUE(PixelNear(Shot(), 80 + 38, 119 - 1, Color::White(), 2));
    EXPECT_EQ(LogCount("GL error"), 0);
}

TEST_F(Textures, APngIsReadWithItsSizeAtOnceAndADamagedOneShowsMagenta) {
    StartRender();
    AddCamera(1.f, Color::Black());
    // Green, with noise so that the compressed rows are long enough to cut.
    const RgbImage green = Picture(40, 30, [](size_t i) {
        return i % 7 == 0 ? uint8_t(i * 31) : i % 3 == 1 ? uint8_t(255) : uint8_t(0);
    });
    const auto whole = Scratch("whole.png"), cut = Scratch("cut.png");
    ASSERT_TRUE(ScreenCapture::SavePng(green, whole.string()));
    std::filesystem::copy_file(whole, cut);
    std::filesystem::resize_file(cut, std::filesystem::file_size(whole) * 2 / 3);

    struct Case {
        std::filesystem::path file;
        Color shown;
        int logged;
    };
    const uint8_t* inner = &green.bytes[3 * 41];  // the pixel one in from the top-left corner
    const Color magenta = Color::FromBytes(255, 0, 255);
    for (const Case& c :
         {Case{whole, Color::FromBytes(inner[0], inner[1], inner[2]), 0}, Case{cut, magenta, 1}}) {
        logs.clear();
        auto texture = Texture::Load(c.file, TextureOptions{true, true, false});
        ASSERT_NE(texture, nullptr) << c.file;
        EXPECT_EQ(texture->width(), 40) << "from the header, before the pixels";
        EXPECT_EQ(texture->height(), 30);
        // A 40 x 30 texture on 40 x 30 screen pixels, x 80..119 and y 85..114 from the bottom.
        SpriteRenderer* r = Show(texture, 40);
        const RgbImage img = Shot();
        EXPECT_TRUE(PixelNear(img, 81, 113, c.shown, 2)) << c.file;
        EXPECT_EQ(LogCount("cannot read"), c.logged) << c.file;
        std::vector<uint8_t> alpha;
        EXPECT_EQ(texture->ReadAlpha(1, 1, 2, 2, alpha), c.logged == 0)
            << "a damaged picture has no alpha to read";
        Object::Destroy(r->sceneObject());
        Frame();
    }
    logs.clear();
    EXPECT_EQ(Texture::Load(Scratch("missing.png")), nullptr);
    EXPECT_EQ(LogCount("cannot read"), 1);
}

TEST_F(Textures, HitTestsReadTheSameAlphaBeforeAndAfterTheUpload) {
    StartRender();
    AddCamera(1.f, Color::Black());
    // 8 x 4, rows top first: alpha x * 30 + y on the picture's row y from the top.
    const int w = 8, h = 4;
    std::vector<uint8_t> rgba(size_t(w * h * 4), 200);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) rgba[size_t((y * w + x) * 4 + 3)] = uint8_t(x * 30 + y);
    }
    const std::vector<uint8_t> block = {2 * 30 + 2, 3 * 30 + 2, 4 * 30 + 2,   // rows from the bottom: y 1
                                        2 * 30 + 1, 3 * 30 + 1, 4 * 30 + 1};  // y 2 (row 1 from the top)
    TextureOptions readable;
    readable.keepAlpha = true;
    struct Case {
        const char* what;
        TextureOptions options;
        bool drawnFirst;
        bool reads;
    };
    for (const Case& c :
         {Case{"on the CPU", readable, false, true}, Case{"read back from GL", readable, true, true},
          Case{"not asked for", TextureOptions{}, true, false}}) {
        auto texture = Texture::FromPixels(w, h, rgba.data(), c.options);
        auto sprite = Sprite::Create(texture, Rect{2, 1, 3, 2});  // x 2..4, y 1..2 from the bottom
        if (c.drawnFirst) {
            SpriteRenderer* r = Show(texture, 80);
            Frame();
            Object::Destroy(r->sceneObject());
            Frame();
        }
        std::vector<uint8_t> alpha;
        EXPECT_EQ(texture->ReadAlpha(2, 1, 3, 2, alpha), c.reads) << c.what;
        if (c.reads) {
            EXPECT_EQ(alpha, block) << c.what;
        }
        EXPECT_FLOAT_EQ(sprite->AlphaAt({0.1f, 0.9f}), c.reads ? block[3] / 255.f : 1.f)
            << c.what << ": its top-left pixel";
        EXPECT_FLOAT_EQ(sprite->AlphaAt({0.9f, 0.1f}), c.reads ? block[2] / 255.f : 1.f)
            << c.what << ": its bottom-right";
        EXPECT_FALSE(texture->ReadAlpha(6, 0, 3, 1, alpha)) << c.what << ": a rectangle out of the picture";
    }
    EXPECT_EQ(LogCount("GL error"), 0);
}

TEST_F(Textures, APngIsReadWhenFirstDrawnLetsGoOfItsMemoryWhileUndrawnAndComesBackTheSame) {
    StartRender();
    AddCamera(1.f, Color::Black());
    const RgbImage noise = Picture(40, 30, [](size_t i) { return uint8_t(i * 37 + i / 7); });
    const auto file = Scratch("noise.png");
    ASSERT_TRUE(ScreenCapture::SavePng(noise, file.string()));
    auto idle = [this](float seconds) {  // frames of a third of a second, the longest a frame counts
        for (float t = 0; t < seconds; t += 1.f / 3.f) Engine::RunFrame(1.f / 3.f);
    };

    auto kept = Texture::Load(file, TextureOptions{true, true, false});
    auto shown = Texture::Load(file, TextureOptions{true, true, false});
    auto made = Texture::FromPixels(2, 2, nullptr);
    ASSERT_TRUE(kept && shown);
    EXPECT_FALSE(kept->resident()) << "loading reads the header only";
    SpriteRenderer* a = Show(kept, 40);
    SpriteRenderer* b = Show(shown, 40);
    // As in a scene being built: the object comes on with its sprite set.
    a->sceneObject()->SetActive(false);
    a->sceneObject()->SetActive(true);
    EXPECT_TRUE(kept->resident()) << "a renderer switched on starts reading its picture before the frame";
    const RgbImage first = Shot();
    EXPECT_TRUE(kept->resident() && shown->resident());

    // Undrawn for longer than the render system's 10 s, the hidden one lets go; the drawn one and
    // the one made from pixels (nothing to read it back from) keep theirs.
    a->setEnabled(false);
    idle(11);
    EXPECT_FALSE(kept->resident());
    EXPECT_TRUE(shown->resident());
    EXPECT_TRUE(made->resident());
    EXPECT_FALSE(made->Evict());
    std::vector<uint8_t> alpha;
    EXPECT_TRUE(kept->ReadAlpha(1, 1, 2, 2, alpha)) << "a hit test reads the file again";

    // Drawn again, alone, it shows what it showed.
    b->setEnabled(false);
    a->setEnabled(true);
    const RgbImage again = Shot();
    EXPECT_TRUE(kept->resident());
    EXPECT_EQ(again.bytes, first.bytes);

    // A file that changed size since it was loaded is damage: magenta, one line, and it stays so.
    logs.clear();
    ASSERT_TRUE(kept->Evict());
    RgbImage other = noise;
    other.width = 20;
    other.bytes.resize(size_t(20 * 30 * 3));
    ASSERT_TRUE(ScreenCapture::SavePng(other, file.string()));
    const RgbImage changed = Shot();
    EXPECT_TRUE(PixelNear(changed, 100, 100, Color::FromBytes(255, 0, 255), 2));
    EXPECT_EQ(LogCount("cannot read"), 1);
    EXPECT_FALSE(kept->Evict());
    EXPECT_EQ(LogCount("GL error"), 0);
}

TEST_F(Textures, APictureDroppedWhileItDecodesGivesBackItsShareOfThePrefetch) {
    // Two of these are more than the 32 MB that may be on their way at once (about 21 MB each with
    // their levels); one alone always starts.
    const auto file = Scratch("large.png");
    ASSERT_TRUE(
        ScreenCapture::SavePng(Picture(2000, 2000, [](size_t) { return uint8_t(90); }), file.string()));
    for (int round = 0; round < 3; ++round) {
        auto dropped = Texture::Load(file);
        ASSERT_NE(dropped, nullptr);
        dropped->Prefetch();
        ASSERT_TRUE(dropped->resident());
        dropped.reset();  // gone before its pixels were wanted
    }
    auto next = Texture::Load(file);
    next->Prefetch();
    EXPECT_TRUE(next->resident()) << "the dropped pictures still count as on their way";
}

TEST_F(Textures, ALoadedSceneLetsGoOfThePicturesOnlyTheLastSceneUsed) {
    StartRender();
    AddCamera(1.f, Color::Black())->sceneObject()->DontDestroyOnLoad();
    SceneManager::SetBuildList({{"First", "first.json"}, {"Second", "second.json"}});
    SceneManager::SetLoader([](const BuildEntry& e, std::vector<std::unique_ptr<SceneObject>>& roots) {
        roots.push_back(SceneObject::CreateDormant(e.name));
        return true;
    });
    const RgbImage grey = Picture(8, 8, [](size_t) { return uint8_t(128); });
    const auto file = Scratch("grey.png");
    ASSERT_TRUE(ScreenCapture::SavePng(grey, file.string()));
    auto lastScenes = Texture::Load(file), everyScenes = Texture::Load(file);
    SceneManager::LoadScene("First");
    Frame();
    Show(lastScenes, 8);
    Show(everyScenes, 8)->sceneObject()->DontDestroyOnLoad();
    Frame();
    ASSERT_TRUE(lastScenes->resident() && everyScenes->resident());

    SceneManager::LoadScene("Second");  // the first scene's renderer goes with it
    Frame();
    EXPECT_FALSE(lastScenes->resident());
    EXPECT_TRUE(everyScenes->resident());
}

}  // namespace
}  // namespace fizztest
