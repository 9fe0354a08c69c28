// The camera buttons of the shipped drink scene: the picture lands in <pictures>/Fizzworks/ as a PNG
// of the screen without the controls, which are back the frame after; the preview takes the next
// touch and goes. And what the scene starts besides: the daily reminder and the push service.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/app/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/device/PushService.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "services/DateTimeBinary.h"
#include "services/NGallery.h"
#include "tests/game/skin/SkinWorld.h"

namespace fizztest::skin {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;

class SceneScreenshot : public SkinWorld {
  protected:
    // The pictures of the album, by path.
    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dataDir() / "Pictures" / services::NGallery::kAlbum, ec))
            out.push_back(e.path());
        return out;
    }
    // Taps `button`, lets the gallery answer, and reads the one picture it saved.
    engine::RgbImage TakePicture(const std::string& button) {
        Script("tap " + button);
        Frames(2);
        const auto pictures = Pictures();
        EXPECT_EQ(pictures.size(), 1u);
        if (pictures.size() != 1) return {};
        const std::string name = pictures[0].filename().string();
        EXPECT_EQ(name.rfind("Fizzworks", 0), 0u) << name;
        EXPECT_TRUE(name.ends_with(" +.png")) << name;
        return engine::ScreenCapture::LoadPng(pictures[0].string());
    }
    // A point on a round button's cream disc, under its glyph.
    Vector2 Disc(const std::string& path) { return Centre(path) + Vector2(0, 26); }
    // A frame of the scene with `objects` hidden by hand: what the picture should look like.
    engine::RgbImage Without(const std::vector<std::string>& objects, const std::string& tag) {
        for (const auto& o : objects) At(o)->SetActive(false);
        engine::RgbImage bare = Shot(tag);
        for (const auto& o : objects) At(o)->SetActive(true);
        Frames(1);
        return bare;
    }
};

bool Cream(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 190;
}
bool Dark(Rgb c) {
    return c.r + c.g + c.b < 3 * 90;
}
bool Amber(Rgb c) {
    return c.r > 190 && c.r - c.b > 110 && c.g > 110;
}

TEST_F(SceneScreenshot, TheDrinkViewsCameraSavesTheScreenWithoutTheControlsAndPreviewsIt) {
    Load(true);
    PourFull();
    Script("wait 0.5");
    const std::vector<std::string> buttons = {scene::kBack, "/Canvas/Main/Drinks/BackBtn/HideMenu",
                                              "/Canvas/Main/Drinks/BGBtnPanel/Backgrounds", scene::kFruitBtn,
                                              kShot};
    // The help line's dark pill, left of its words.
    const Vector2 help = Centre(kHelp) + Vector2(-238, 0);
    const Vector2 sky(520, 700);  // right of the glass: the scene itself
    const engine::RgbImage before = Shot("before");
    for (const auto& b : buttons)
        ASSERT_TRUE(Cream(Px(before, Disc(b)))) << b << " is not where the test looks";
    ASSERT_TRUE(Dark(Px(before, help)));
    const engine::RgbImage bare = Without({scene::kDrinks}, "bare");

    const engine::RgbImage picture = TakePicture(kShot);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The frame after the captured one has every control back.
    for (const auto& b : buttons) EXPECT_TRUE(Active(b)) << b;
    EXPECT_TRUE(Active(kHelp));
    for (const auto& b : buttons) {
        const Rgb was = Px(before, Disc(b)), is = Px(picture, Disc(b)), behind = Px(bare, Disc(b));
        EXPECT_LT(Diff(is, behind), 30) << b << " is in the picture: " << is.r << " " << is.g << " " << is.b;
        EXPECT_GT(Diff(was, is), 40) << b;
    }
    EXPECT_FALSE(Dark(Px(picture, help))) << "the help line is in the picture";
    EXPECT_LT(Diff(Px(picture, help), Px(bare, help)), 30);
    EXPECT_LT(Diff(Px(before, sky), Px(picture, sky)), 30) << "the scene is";
    EXPECT_TRUE(LogHas("Callback")) << "the gallery answered";

    // The preview shows the picture until the next touch, which it takes: the back button under
    // it is not pressed.
    ASSERT_TRUE(Active(kPreview));
    EXPECT_TRUE(At(kPreview + "/Picture")->GetComponent<engine::Image>()->sprite);
    Script("tap " + scene::kBack);
    EXPECT_FALSE(Active(kPreview));
    EXPECT_TRUE(Active(scene::kFizzs)) << "still drinking: the closing touch pressed nothing";
    const engine::RgbImage after = Shot("after");
    for (const auto& b : buttons) EXPECT_TRUE(Cream(Px(after, Disc(b)))) << b << " is back on the screen";
}

TEST_F(SceneScreenshot, TheCarouselsCameraLeavesOutItsArrowsTitleAndTopBar) {
    Load(true);
    Script("wait 0.5");
    const std::vector<std::string> buttons = {
        scene::kBtnLeft, scene::kBtnRight, kSettingsBtn, "/Canvas/Main/AddBtn", "/Canvas/Main/BeachTableBtn",
        kShotCarousel};
    const Vector2 title = Centre("/Canvas/Main/Title") + Vector2(-160, 0);
    const Vector2 lager = Centre(scene::GlassPath("beer")) + Vector2(0, -40);
    const engine::RgbImage before = Shot("before");
    for (const auto& b : buttons)
        ASSERT_TRUE(Cream(Px(before, Disc(b)))) << b << " is not where the test looks";
    ASSERT_TRUE(Dark(Px(before, title)));
    const engine::RgbImage bare = Without(
        {"/Canvas/Main/Title", "/Canvas/Main/TopLeftPanel", "/Canvas/Main/AddBtn",
         "/Canvas/Main/BeachTableBtn", scene::kBtnLeft, scene::kBtnRight, "/Canvas/Main/JuicePannel/Hint"},
        "bare");

    const engine::RgbImage picture = TakePicture(kShotCarousel);
    ASSERT_FALSE(picture.empty());
    for (const auto& b : buttons) {
        const Rgb was = Px(before, Disc(b)), is = Px(picture, Disc(b)), behind = Px(bare, Disc(b));
        EXPECT_LT(Diff(is, behind), 30) << b << " is in the picture: " << is.r << " " << is.g << " " << is.b;
        EXPECT_GT(Diff(was, is), 40) << b;
    }
    EXPECT_FALSE(Dark(Px(picture, title))) << "the title is in the picture";
    EXPECT_TRUE(Amber(Px(picture, lager))) << "the glass is";
    for (const auto& b : buttons) EXPECT_TRUE(Active(b)) << b;
}

TEST_F(SceneScreenshot, TheSceneBooksTheNextReminderAndStartsThePushServiceWithoutShowingItsId) {
    constexpr int64_t kT0 = 638'000'000'000'000'000;  // a moment in 2022
    constexpr int64_t kOffset = 2 * 3600 * engine::Clock::kTicksPerSecond;
    constexpr int64_t kDay = 24 * 3600 * engine::Clock::kTicksPerSecond;
    const std::string id = "fizz-test-app-7731";
    std::ofstream(dataDir() / engine::PushService::kSettingsFile) << R"({"pushAppId": ")" << id << R"("})";
    auto start = [&](int64_t utc) {
        WorldOptions o;
        o.game = game::Definition();
        StartWorld(o);
        engine::Clock::SetForTests(utc, kOffset);
        Script("scene GameScene\nframes 2");
    };

    start(kT0);
    EXPECT_TRUE(engine::PushService::isInitialized());
    EXPECT_EQ(LogCount("Set Nofi"), 1);
    const std::string stored = engine::Preferences::GetString("Nnofi");
    const auto binary = services::DateTimeBinary::ParseDecimal(stored);
    ASSERT_TRUE(binary.has_value()) << stored;
    EXPECT_EQ(uint64_t(*binary) & services::DateTimeBinary::kKindMask, services::DateTimeBinary::kLocalKind);
    EXPECT_EQ(services::DateTimeBinary::Decode(*binary, kOffset), kT0 + kOffset + kDay)
        << "a day ahead, local time";

    // A start within the day leaves the booked moment alone.
    engine::Automation::Reset();
    engine::Runtime::Stop();
    start(kT0 + kDay - engine::Clock::kTicksPerSecond * 60);
    EXPECT_EQ(LogCount("Set Nofi"), 1);
    EXPECT_EQ(engine::Preferences::GetString("Nnofi"), stored);
    for (const auto& l : logs()) EXPECT_EQ(l.text.find(id), std::string::npos) << l.text;
}

}  // namespace
}  // namespace fizztest::skin
