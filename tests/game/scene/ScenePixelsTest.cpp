// Frames of the shipped drink scene, rendered offscreen at 540x960 and checked at chosen points: the
// carousel, and a half-drunk glass held tilted.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/ScreenPoint.h"
#include "game/drink/Fizz.h"
#include "tests/game/scene/SceneWorld.h"

namespace fizztest::scene {
namespace {

struct Rgb {
    int r, g, b;
};

class ScenePixels : public SceneWorld {
protected:
    engine::RgbImage Shot() {
        engine::RgbImage shot;
        engine::ScreenCapture::RequestNextFrame([&](const engine::RgbImage& s) { shot = s; });
        for (int i = 0; i < 3 && shot.empty(); ++i) Frames(1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto dir = std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "test-frames";
        std::filesystem::create_directories(dir);
        engine::ScreenCapture::SavePng(shot, (dir / (std::string(info->name()) + ".png")).string());
        return shot;
    }
    static Rgb At(const engine::RgbImage& img, engine::Vector2 p) {
        const uint8_t* px = img.At(int(p.x), int(p.y));
        return {px[0], px[1], px[2]};
    }
    // The darkest pixel (summed channels) within `r` of p.
    static int Darkest(const engine::RgbImage& img, engine::Vector2 p, int r) {
        int best = 3 * 255;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const Rgb c = At(img, p + engine::Vector2(float(dx), float(dy)));
                best = std::min(best, c.r + c.g + c.b);
            }
        }
        return best;
    }
    // The screen point of a point in the glass group's frame.
    engine::Vector2 InGlass(float x, float y) {
        const engine::Vector3 w = SceneWorld::At(kFizzs)->transform()->TransformPoint({x, y, 0});
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    engine::Vector2 Centre(const std::string& path) { return *engine::ScreenPointOf(SceneWorld::At(path)); }
};

// Lager: amber, far more red than blue; the drink view's liquid and the carousel picture alike.
bool Amber(Rgb c) { return c.r > 190 && c.r - c.b > 110 && c.g > 110; }

TEST_F(ScenePixels, TheCarousel) {
    Load(true);
    Script("wait 0.5");
    const engine::RgbImage img = Shot();
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    const engine::Vector2 beer = Centre(GlassPath("beer"));
    EXPECT_NEAR(beer.x, 270, 2) << "the first glass stands in the middle";
    const Rgb liquid = At(img, beer + engine::Vector2(0, -40));
    EXPECT_TRUE(Amber(liquid)) << liquid.r << " " << liquid.g << " " << liquid.b;
    // The title's pill is ink; its letters cream.
    const Rgb pill = At(img, Centre("/Canvas/Main/Title") + engine::Vector2(-160, 0));
    EXPECT_LT(pill.r + pill.g + pill.b, 3 * 70);
    // The arrows: cream discs with an ink chevron.
    const Rgb disc = At(img, Centre(kBtnRight) + engine::Vector2(0, 26));
    EXPECT_GT(disc.r + disc.g + disc.b, 3 * 225) << disc.r << " " << disc.g << " " << disc.b;
    EXPECT_LT(Darkest(img, Centre(kBtnRight) + engine::Vector2(10, 0), 5), 3 * 110) << "the chevron's tip";
    // The next glass peeks in at the right edge, the sky shows between.
    const Rgb sky = At(img, engine::Vector2(270, 700));
    EXPECT_GT(sky.b, sky.r) << "the beach's sky";
}

TEST_F(ScenePixels, AHalfDrunkGlassHeldTilted) {
    Load(true);
    PourFull();
    // 60 degrees: the mouth takes the liquid down to about the middle of the glass, then no more.
    const float r = 60.f * 3.14159265f / 180.f;
    Script("tilt " + std::to_string(std::sin(r)) + " " + std::to_string(-std::cos(r)) + " 0\nwait 4");
    ASSERT_GT(Level(), -2.5f);
    ASSERT_LT(Level(), 1.0f) << "half drunk";
    const engine::RgbImage img = Shot();

    const float surface = Level() + 0.4f;
    const Rgb deep = At(img, InGlass(0, surface - 2.5f));
    EXPECT_TRUE(Amber(deep)) << "the liquid low in the glass " << deep.r << " " << deep.g << " " << deep.b;
    const Rgb above = At(img, InGlass(0, surface + 2.5f));
    EXPECT_FALSE(Amber(above)) << "the glass is empty above the liquid";
    const Rgb outside = At(img, InGlass(-4.2f, surface - 1.5f));
    EXPECT_FALSE(Amber(outside)) << "the mask keeps the liquid inside the glass";
}

}  // namespace
}  // namespace fizztest::scene
