// The colour-matrix shader on real frames (offscreen GL through Mesa): hue rotation, ranges, alpha,
// the debug view, and the variants compiled for one shape of values against the general form. The
// frames are kept in <build>/test-frames to look at.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/ColorMatrixShader.h"
#include "colormatrix/ColorMatrixTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

using CM::ColorMatrixData;
using engine::Color;
using engine::SceneObject;

class Shader : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        engine::RegisterCoreTypes();
        CM::RegisterColorMatrixTypes();
        engine::RenderSettings settings;
        settings.surface = engine::RenderSettings::Surface::Offscreen;
        settings.width = settings.height = 128;
        settings.letterbox = false;
        ASSERT_TRUE(engine::InstallRender(settings)) << "no offscreen GL surface";
        engine::Application::setPlaying(true);
        SceneObject* camera = SceneObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->transform()->setLocalPosition({0, 0, -10});
        auto* c = camera->AddComponent<engine::Camera>();
        c->orthographicSize = 1;
        c->backgroundColor = Color::Black();
    }
    void TearDown() override { engine::ResetProcessState(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::RunFrame(1.f / 60.f);
    }

    // A sprite two units wide and tall at the origin: the left half `left`, the right half `right`.
    static engine::SpriteRenderer* Sprite(Color left, Color right) {
        const int w = 16, h = 16;
        std::vector<uint8_t> rgba(size_t(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color c = x < w / 2 ? left : right;
                uint8_t* p = &rgba[size_t((y * w + x) * 4)];
                p[0] = uint8_t(c.r * 255 + 0.5f), p[1] = uint8_t(c.g * 255 + 0.5f),
                p[2] = uint8_t(c.b * 255 + 0.5f);
                p[3] = uint8_t(c.a * 255 + 0.5f);
            }
        return TwoUnitsWide("Sprite", w, h, rgba);
    }

    // A sprite of `rgba` (w x h texels, sampled without filtering) two units wide at the origin.
    static engine::SpriteRenderer* TwoUnitsWide(const char* name, int w, int h,
                                                const std::vector<uint8_t>& rgba) {
        engine::TextureOptions options;
        options.mipmaps = false;
        options.linear = false;
        auto texture = engine::Texture::FromPixels(w, h, rgba.data(), options);
        auto* r = SceneObject::Create(name)->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Sprite::Create(texture, {0, 0, float(w), float(h)}, {0.5f, 0.5f}, float(w) / 2);
        return r;
    }

    // A sprite as wide as the view running from red on the left to blue on the right.
    static engine::SpriteRenderer* RedToBlue() {
        const int w = 64, h = 4;
        std::vector<uint8_t> rgba(size_t(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float t = (float(x) + 0.5f) / float(w);
                uint8_t* p = &rgba[size_t((y * w + x) * 4)];
                p[0] = uint8_t((1 - t) * 255 + 0.5f), p[1] = 0, p[2] = uint8_t(t * 255 + 0.5f), p[3] = 255;
            }
        auto* r = TwoUnitsWide("Gradient", w, h, rgba);
        r->transform()->setLocalScale({1, 16, 1});
        return r;
    }

    // A sprite over the whole view whose 64 x 64 texels run through many colours: red across, green
    // up, blue scattered, so that ranges catch some texels fully, some on their edge and most not at all.
    static engine::SpriteRenderer* ManyColours() {
        const int n = 64;
        std::vector<uint8_t> rgba(size_t(n * n * 4));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                uint8_t* p = &rgba[size_t((y * n + x) * 4)];
                p[0] = uint8_t(x * 255 / (n - 1)), p[1] = uint8_t(y * 255 / (n - 1));
                p[2] = uint8_t((x * 37 + y * 11) % n * 255 / (n - 1)), p[3] = 255;
            }
        return TwoUnitsWide("ManyColours", n, n, rgba);
    }

    static CM::ColorMatrix* Recolour(engine::SpriteRenderer* r,
                                     const std::function<void(ColorMatrixData&)>& edit) {
        auto* e = r->sceneObject()->AddComponent<CM::ColorMatrixElement>();
        e->SetIndex(0);
        edit(*e->MatrixData->Data);
        return r->sceneObject()->AddComponent<CM::ColorMatrix>();
    }

    engine::RgbImage Shot(const std::string& keepAs) {
        Frames(1);  // the component's first recomputation
        engine::RgbImage out;
        engine::ScreenCapture::RequestNextFrame([&out](const engine::RgbImage& img) { out = img; });
        Frames(1);
        const auto dir = std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "test-frames";
        std::filesystem::create_directories(dir);
        engine::ScreenCapture::SavePng(out, (dir / ("Shader." + keepAs + ".png")).string());
        return out;
    }

    // The pixel at a fraction of the width and height (from the bottom left).
    static Color At(const engine::RgbImage& img, float fx, float fy) {
        const uint8_t* p = img.At(int(fx * float(img.width)), int(fy * float(img.height)));
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
    }
    static ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.04f) {
        if (std::abs(actual.r - expected.r) > tolerance || std::abs(actual.g - expected.g) > tolerance ||
            std::abs(actual.b - expected.b) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") expected (" << expected.r
                   << ", " << expected.g << ", " << expected.b << ")";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Shader, HueRotationTurnsRedIntoGreen) {
    Recolour(Sprite(Color::Red(), Color(0.5f, 0.5f, 0.5f)), [](ColorMatrixData& d) { d.HueRotation = 120; });
    const auto img = Shot("HueRotation");
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE(Near(At(img, 0.25f, 0.5f), Color::Green()));
    EXPECT_TRUE(Near(At(img, 0.75f, 0.5f), Color(0.5f, 0.5f, 0.5f))) << "greys stay grey";
}

TEST_F(Shader, ARangeRecoloursOnlyNearItsColour) {
    // Reach 0.2 with a 0.1 soft edge around pure red: the blue half is far outside it.
    Recolour(Sprite(Color::Red(), Color::Blue()), [](ColorMatrixData& d) {
        d.HueRotation = 120;
        d.Range = {1, 0, 0, 10.2f};
    });
    const auto img = Shot("Range");
    EXPECT_TRUE(Near(At(img, 0.25f, 0.5f), Color::Green()));
    EXPECT_TRUE(Near(At(img, 0.75f, 0.5f), Color::Blue()));
}

TEST_F(Shader, ARangeFadesOutOverItsSoftEdge) {
    // Reach 0.2, softness 0.2 around red; the distance of (1 − t, 0, t) from red is 0.816·t (black to
    // white being 1): fully recoloured up to t ≈ 0.245, untouched from t ≈ 0.49 on.
    Recolour(RedToBlue(), [](ColorMatrixData& d) {
        d.HueRotation = 120;
        d.Range = {1, 0, 0, 20.2f};
    });
    const auto img = Shot("SoftEdge");
    auto original = [](float t) { return Color(1 - t, 0, t); };
    auto turned = [](float t) { return Color(t, 1 - t, 0); };  // 120 degrees: red to green, blue to red
    EXPECT_TRUE(Near(At(img, 0.1f, 0.5f), turned(0.1f)));
    EXPECT_TRUE(Near(At(img, 0.2f, 0.5f), turned(0.2f)));
    EXPECT_TRUE(Near(At(img, 0.6f, 0.5f), original(0.6f)));
    EXPECT_TRUE(Near(At(img, 0.9f, 0.5f), original(0.9f)));
    // On the edge the green of the recoloured part fades: less green with each step outward.
    float last = 2;
    for (float t = 0.25f; t <= 0.5f; t += 0.05f) {
        const float g = At(img, t, 0.5f).g;
        EXPECT_LT(g, last + 0.01f) << t;
        last = g;
    }
    EXPECT_GT(At(img, 0.33f, 0.5f).g, 0.1f);
    EXPECT_LT(At(img, 0.33f, 0.5f).g, turned(0.33f).g - 0.1f);
}

TEST_F(Shader, AlphaIsKept) {
    // Half-transparent red over the black background, with an offset that would brighten alpha
    // were it a colour channel.
    Recolour(Sprite(Color(1, 0, 0, 0.5f), Color(1, 0, 0, 0)), [](ColorMatrixData& d) {
        d.HueRotation = 120;
        d.Lightness = 0;
    });
    const auto img = Shot("Alpha");
    EXPECT_TRUE(Near(At(img, 0.25f, 0.5f), Color(0, 0.5f, 0)));
    EXPECT_TRUE(Near(At(img, 0.75f, 0.5f), Color::Black())) << "transparent stays transparent";
}

TEST_F(Shader, DebugShowsTheRanges) {
    // The range around orange selects the red half (distance 0.29 < 0.3 + 0.1), not the blue one.
    CM::ColorMatrix* cm = Recolour(Sprite(Color::Red(), Color::Blue()), [](ColorMatrixData& d) {
        d.HueRotation = 120;
        d.Range = {1, 0.5f, 0, 10.3f};
    });
    cm->Debug = CM::ColorMatrix::EDebug::Ranges;
    const auto img = Shot("Debug");
    EXPECT_TRUE(Near(At(img, 0.25f, 0.5f), Color(1, 0.5f, 0))) << "inside: the range colour";
    EXPECT_TRUE(Near(At(img, 0.75f, 0.5f), Color(0.0246f, 0.0246f, 0.0246f))) << "outside: dimmed grey";
}

TEST_F(Shader, UIImagesAreRecolouredThroughTheirOwnMaterial) {
    engine::InstallUI();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->UseTransform<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>()->UpdateRootLayout();
    // Two images filling the left and right halves; only the left one carries a colour matrix.
    auto half = [&](const char* name, float from) {
        SceneObject* o = SceneObject::Create(name, canvas);
        auto* rt = o->UseTransform<engine::RectTransform>();
        rt->setAnchorMin({from, 0});
        rt->setAnchorMax({from + 0.5f, 1});
        rt->setSizeDelta({0, 0});
        auto* image = o->AddComponent<engine::Image>();
        image->color = Color::Red();
        return image;
    };
    engine::Image* left = half("Left", 0);
    engine::Image* right = half("Right", 0.5f);
    auto* e = left->sceneObject()->AddComponent<CM::ColorMatrixElement>();
    e->MatrixData->Data->HueRotation = 120;
    auto cm = std::make_unique<CM::ColorMatrix>();
    cm->OverrideRenderer.Set("Image");
    left->sceneObject()->AddComponent(std::move(cm));
    ASSERT_TRUE(left->material);
    EXPECT_EQ(left->material->shaderName(), "ColorMatrix");
    EXPECT_FALSE(right->material);

    const auto img = Shot("UIImage");
    EXPECT_TRUE(Near(At(img, 0.25f, 0.5f), Color::Green()));
    EXPECT_TRUE(Near(At(img, 0.75f, 0.5f), Color::Red()));
}

TEST_F(Shader, EveryVariantDrawsThePixelsOfTheGeneralForm) {
    using Edit = std::function<void(ColorMatrixData&)>;
    const Edit hue = [](ColorMatrixData& d) { d.HueRotation = 120; };
    const Edit lighter = [](ColorMatrixData& d) {
        d.Saturation = 1.6f;
        d.Lightness = 0.1f;
    };
    const Edit softAroundOrange = [](ColorMatrixData& d) {
        d.HueRotation = 200;
        d.Range = {1, 0.5f, 0.2f, 25.3f};  // reach 0.3, softness 0.25
    };
    const Edit hardAroundTeal = [](ColorMatrixData& d) {
        d.Inversion = true;
        d.Range = {0, 0.6f, 0.6f, 0.25f};  // reach 0.25, no softness
    };
    const Edit softAroundGrey = [](ColorMatrixData& d) {
        d.Saturation = 0;
        d.Range = {0.5f, 0.5f, 0.5f, 10.15f};
    };
    struct Case {
        const char* name;
        std::vector<Edit> elements;  // by Index
        bool debug;
        const char* variant;  // the shader the renderer ends up drawing with
    };
    const std::vector<Case> cases = {
        {"NoEntries", {}, false, "ColorMatrix/none"},
        {"Plain", {hue}, false, "ColorMatrix/p"},
        {"TwoPlainFolded", {hue, lighter}, false, "ColorMatrix/p"},
        {"SoftRange", {softAroundOrange}, false, "ColorMatrix/r"},
        {"HardRange", {hardAroundTeal}, false, "ColorMatrix/r"},
        {"RangedThenPlain", {softAroundOrange, hue, hardAroundTeal}, false, "ColorMatrix/rpr"},
        {"PlainAndFourRanges",
         {lighter, softAroundOrange, hardAroundTeal, softAroundGrey,
          [](ColorMatrixData& d) {
              d.HueRotation = 90;
              d.Range = {0.2f, 0.9f, 0.4f, 30.2f};
          }},
         false,
         "ColorMatrix/prrrr"},
        {"Debug", {softAroundOrange, hue, hardAroundTeal}, true, "ColorMatrix/rpr+debug"},
        {"DebugWithoutRanges", {hue}, true, "ColorMatrix/p+debug"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RgbImage frames[2];
        for (bool variants : {false, true}) {
            CM::SetShaderVariantsEnabled(variants);
            engine::SpriteRenderer* r = ManyColours();
            for (size_t i = 0; i < c.elements.size(); ++i) {
                auto* e = r->sceneObject()->AddComponent<CM::ColorMatrixElement>();
                e->SetIndex(int(i));
                c.elements[i](*e->MatrixData->Data);
            }
            auto* cm = r->sceneObject()->AddComponent<CM::ColorMatrix>();
            if (c.debug) cm->Debug = CM::ColorMatrix::EDebug::Ranges;
            frames[variants] = Shot(std::string("Variant.") + c.name + (variants ? ".variant" : ".general"));
            EXPECT_EQ(r->material->shaderName(), variants ? c.variant : "ColorMatrix");
            engine::Object::Destroy(r->sceneObject());
            Frames(1);
        }
        ASSERT_FALSE(frames[0].empty());
        ASSERT_EQ(frames[0].bytes.size(), frames[1].bytes.size());
        int worst = 0;
        size_t at = 0;
        for (size_t i = 0; i < frames[0].bytes.size(); ++i) {
            const int d = std::abs(int(frames[0].bytes[i]) - int(frames[1].bytes[i]));
            if (d > worst) worst = d, at = i / 3;
        }
        EXPECT_LE(worst, 2) << "at pixel " << at % size_t(frames[0].width) << ", "
                            << at / size_t(frames[0].width) << " from the top";
    }
}

}  // namespace
