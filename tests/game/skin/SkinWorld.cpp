/*
 * Captures rendered frames and turns their pixels into numbers that tests can compare. Shot steps
 * the running game until a frame arrives, Centre finds where an object stands on it, and Px reads
 * the colour there. The hue, saturation and difference helpers then work on that colour alone and
 * touch no game state.
 */
#include "tests/game/skin/SkinWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Automation.h"
#include "engine/app/Runtime.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/ScreenPoint.h"
#include "game/GameTypes.h"

namespace fizztest::skin {

engine::RgbImage SkinWorld::Shot(const std::string& tag) {
    engine::RgbImage shot;
    engine::ScreenCapture::RequestNextFrame([&](const engine::RgbImage& s) { shot = s; });
    // The request is answered only while frames run, so up to three are stepped until the callback
    // has filled the image.
    for (int i = 0; i < 3 && shot.empty(); ++i) Frames(1);
    EXPECT_FALSE(shot.empty()) << "no frame was rendered";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "test-frames";
    std::filesystem::create_directories(dir);
    engine::ScreenCapture::SavePng(shot, (dir / (std::string(info->name()) + "-" + tag + ".png")).string());
    return shot;
}

Rgb SkinWorld::Px(const engine::RgbImage& img, engine::Vector2 p) {
    // A point off the frame reads the nearest edge pixel. The image must not be empty, or the
    // upper bound would be -1.
    const int x = std::clamp(int(p.x), 0, img.width - 1), y = std::clamp(int(p.y), 0, img.height - 1);
    const uint8_t* px = img.At(x, y);
    return {px[0], px[1], px[2]};
}

engine::Vector2 SkinWorld::Centre(const std::string& path) {
    const auto p = engine::ScreenPointOf(At(path));
    EXPECT_TRUE(p.has_value()) << path;
    return p.value_or(engine::Vector2(0, 0));
}

void SkinWorld::Restart(bool render) {
    engine::Automation::Reset();
    engine::Runtime::Stop();
    engine::ResetProcessState();
    Load(render);
}

float Hue(Rgb c) {
    const float r = float(c.r) / 255.f, g = float(c.g) / 255.f, b = float(c.b) / 255.f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    // A grey has no hue and gives 0, the same as pure red; check Saturation first where that
    // matters.
    if (d <= 0) return 0;
    float h = 0;
    if (mx == r)
        h = std::fmod((g - b) / d, 6.f);
    else if (mx == g)
        h = (b - r) / d + 2.f;
    else
        h = (r - g) / d + 4.f;
    h *= 60.f;
    // (255, 0, 128) gives about -30 above and becomes 330.
    return h < 0 ? h + 360.f : h;
}

float Saturation(Rgb c) {
    const int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    return mx == 0 ? 0.f : float(mx - mn) / float(mx);
}

float HueDelta(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    // From 350 to 10 the raw difference is -340, which becomes 20; exactly -180 becomes 180.
    if (d <= -180.f) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return d;
}

int Diff(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace fizztest::skin
