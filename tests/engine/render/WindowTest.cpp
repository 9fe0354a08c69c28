// The drawing area: letterboxed to the reference aspect, window points mapped to screen points,
// following resizes and turns; and what happens with no surface at all.

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include <filesystem>
#include "engine/data/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace fizztest {
namespace {

// The tests go from the bare letterbox arithmetic to whole frames drawn through an installed
// renderer. A window size and a reference aspect give a drawing area; that area becomes the size
// Screen reports, the origin for mapped points and the size of a capture. Each windowed test
// installs its own renderer through Open, and the pointer it gets must be checked before use.
// Without a surface, Screen still has a size but captures carry no pixels.
TEST(Letterbox, TheAreaIsTheLargestCentredRectangleOfTheAspect) {
    struct Case {
        int w, h;
        Rect expected;
    };
    const float portrait = 1080.f / 1920.f;
    // At 800 x 960 the height limits the area: 960 * 0.5625 is 540 wide, leaving bars of 130 at
    // each side. At 540 x 1200 the width limits it, leaving 120 above and below. An empty window
    // gives an empty area, with no division by its zero height showing through.
    for (const Case& c : std::vector<Case>{{540, 960, {0, 0, 540, 960}},
                                           {800, 960, {130, 0, 540, 960}},
                                           {540, 1200, {0, 120, 540, 960}},
                                           {1080, 1920, {0, 0, 1080, 1920}},
                                           {0, 0, {0, 0, 0, 0}}}) {
        EXPECT_EQ(LetterboxArea(c.w, c.h, portrait), c.expected) << c.w << "x" << c.h;
    }
}

class Window : public RenderFixture {
protected:
    // Null means that the install failed or that there is no window.
    RenderWindow* Open(int w, int h, bool letterbox) {
        RenderSettings s;
        s.width = w;
        s.height = h;
        s.letterbox = letterbox;
        if (!InstallRender(s)) return nullptr;
        return RenderSystem::current()->window();
    }
};

TEST_F(Window, ScreenPointsAreDrawingAreaPixelsFromTheBottomLeft) {
    RenderWindow* w = Open(300, 400, true);
    ASSERT_NE(w, nullptr);
    // 400 * 0.5625 is 225, and half of the remaining 75 is 37.5, which is rounded down to a whole
    // pixel.
    EXPECT_EQ(w->drawArea(), (Rect{37, 0, 225, 400}));
    EXPECT_EQ(Screen::width(), 225);
    EXPECT_EQ(Screen::height(), 400);
    EXPECT_EQ(w->WindowToScreen({37, 400}), Vector2(0, 0)) << "the area's bottom left";
    // Window points count y from the top, screen points from the bottom: x is 150 - 37 and y is
    // 400 - 100.
    EXPECT_EQ(w->WindowToScreen({150, 100}), Vector2(113, 300));
    EXPECT_LT(w->WindowToScreen({10, 10}).x, 0) << "on the bar: outside the screen";
}

TEST_F(Window, TheAreaFollowsResizesAndTurns) {
    RenderWindow* w = Open(540, 960, true);
    ASSERT_NE(w, nullptr);
    w->Resize(270, 480);
    EXPECT_EQ(Screen::width(), 270);
    EXPECT_EQ(Screen::height(), 480);
    Screen::setOrientation(Screen::Orientation::Landscape);
    EXPECT_EQ(Screen::width(), 480) << "the window turned, and so did the reference aspect";
    EXPECT_EQ(Screen::height(), 270);
    w->Resize(600, 270);
    // 270 * 16 / 9 is 480, so 60 pixels are left over at each side.
    EXPECT_EQ(Screen::width(), 480) << "letterboxed to 16:9 across";
    // What the frame draws is the area: a capture has its size.
    const RgbImage shot = Shot();
    EXPECT_EQ(shot.width, 480);
    EXPECT_EQ(shot.height, 270);
}

TEST_F(Window, WithoutASurfaceFramesRunAndCapturesComeBackEmpty) {
    RenderSettings s;
    s.surface = RenderSettings::Surface::None;
    s.width = 540;
    s.height = 960;
    ASSERT_TRUE(InstallRender(s));
    EXPECT_EQ(RenderSystem::current()->window(), nullptr);
    EXPECT_EQ(Screen::width(), 540);
    int calls = 0;
    // The callback still runs when there is nothing to capture, so a caller waiting for it is not
    // left hanging. The second frame shows that one request is answered just once.
    ScreenCapture::RequestNextFrame([&](const RgbImage& img) {
        ++calls;
        EXPECT_TRUE(img.empty());
    });
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ScreenCapture::ReadFrame().empty());
}

TEST_F(Window, InstallingAgainAfterAResetWorks) {
    for (int i = 0; i < 2; ++i) {
        ResetProcessState();
        ASSERT_NE(Open(100, 100, false), nullptr) << "round " << i;
        // Open does not set the resource roots, so each round sets them before asking for a sprite
        // by name.
        Resources::SetRoots({std::filesystem::path(FIZZ_TEST_SOURCE_DIR) / "tests/engine/render/data"});
        AddCamera(1.f, Color::Red());
        AddSprite("blue", {0, 0});
        const RgbImage img = Shot();
        // The centre shows the sprite and the corner the camera's background, so both drawing and
        // clearing work in the second round too.
        EXPECT_TRUE(PixelNear(img, 50, 50, Color::Blue())) << "round " << i;
        EXPECT_TRUE(PixelNear(img, 2, 2, Color::Red())) << "round " << i;
    }
}

}  // namespace
}  // namespace fizztest
