// The screenshot button on real frames: the picture in the gallery album lacks the hidden controls,
// which are back the frame after; the preview shows the picture until the next touch; names,
// permissions and an unwritable pictures folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Gallery.h"
#include "engine/device/Permissions.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/NGallery.h"
#include "tests/services/ServicesWorld.h"

namespace {
namespace fs = std::filesystem;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using services::NGallery;

const Color kBackground = Color::FromBytes(20, 120, 40);
const Color kControl = Color::FromBytes(220, 30, 30);
const Color kArt = Color::FromBytes(30, 60, 220);
const Color kPanel = Color::FromBytes(240, 220, 20);
constexpr Vector2 kShotAt{-300, 0}, kArtAt{300, 0}, kPanelAt{0, -600};
constexpr int64_t kUtc = 638'000'000'000'000'000;    // a moment in 2022
constexpr int64_t kOffset = 2 * 3600 * 10'000'000LL;  // two hours east

class Screenshot : public fizztest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        StartServices(true);
        engine::Clock::SetForTests(kUtc, kOffset);
        AddCamera(kBackground);
        SceneObject* canvas = AddCanvas();
        AddImage(canvas, "Art", kArtAt, {300, 300}, kArt);
        shot_ = AddImage(canvas, "Shot", kShotAt, {300, 300}, kControl)->sceneObject();
        panel_ = AddImage(canvas, "Panel", kPanelAt, {300, 200}, kPanel)->sceneObject();
        panel_->SetActive(false);  // a control that is not showing now must not show after
        gallery_ = SceneObject::Create("Gallery")->AddComponent<NGallery>();
        gallery_->disAbleList = {shot_, panel_};
        auto* button = shot_->AddComponent<engine::Button>();
        button->transition = engine::Button::Transition::None;  // pixels exact under the pointer
        button->onClick.AddListener([this] { gallery_->TakeScreen(); });
        Frames(1);
    }

    // A full-screen preview panel with its image, hidden until a capture shows it.
    void AddPreview() {
        SceneObject* canvas = SceneObject::Find("Canvas");
        engine::Image* image = AddImage(canvas, "Preview", {0, 0}, {0, 0}, Color::White());
        auto* rt = image->sceneObject()->GetComponent<engine::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        gallery_->preview = image->sceneObject();
        gallery_->previewImg = image;
        image->sceneObject()->SetActive(false);
    }

    void TapShot() { Script("tap /Canvas/Shot"); }

    fs::path Album() const { return dataDir() / "Pictures" / NGallery::kAlbum; }
    // The pictures in the album, by name.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Album(), ec)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    SceneObject* shot_ = nullptr;
    SceneObject* panel_ = nullptr;
    NGallery* gallery_ = nullptr;
};

TEST_F(Screenshot, PictureLeavesOutTheControlsWhichAreBackTheFrameAfter) {
    TapShot();  // the click captures at the end of the tap's second frame
    EXPECT_TRUE(shot_->activeSelf());
    EXPECT_FALSE(panel_->activeSelf()) << "a control hidden before the capture stays hidden";
    const engine::RgbImage after = NextFrame();  // the gallery answers at the start of this frame

    const std::string name = NGallery::FileNameFor(engine::Clock::LocalNowTicks());
    EXPECT_EQ(name, "Fizzworks" + std::to_string(kUtc + kOffset) + " +.png");
    ASSERT_EQ(Pictures(), std::vector<std::string>{name});
    const engine::RgbImage saved = engine::ScreenCapture::LoadPng((Album() / name).string());
    ASSERT_EQ(saved.width, 540);
    ASSERT_EQ(saved.height, 960);
    EXPECT_TRUE(Near(PixelAt(saved, ScreenOf(kShotAt)), kBackground)) << "the control is in the picture";
    EXPECT_TRUE(Near(PixelAt(saved, ScreenOf(kArtAt)), kArt));
    EXPECT_TRUE(Near(PixelAt(saved, ScreenOf(kPanelAt)), kBackground));
    EXPECT_TRUE(Near(PixelAt(after, ScreenOf(kShotAt)), kControl)) << "the control did not come back";
    EXPECT_TRUE(Near(PixelAt(after, ScreenOf(kArtAt)), kArt));

    EXPECT_TRUE(LogHas("HasUserAuthorizedPermission: true"));
    EXPECT_TRUE(LogHas("Permission result: Granted"));
    EXPECT_EQ(LogCount("Callback" + (Album() / name).string()), 1);
    // No preview: nothing shown and the picture is not kept.
    EXPECT_EQ(gallery_->capture(), nullptr);
}

TEST_F(Screenshot, PreviewShowsThePictureUntilTheNextTouch) {
    AddPreview();
    TapShot();
    SceneObject* preview = gallery_->preview.get();
    ASSERT_TRUE(preview->activeSelf()) << "the tap that took the picture closed its preview";
    ASSERT_NE(gallery_->capture(), nullptr);
    const auto& sprite = gallery_->previewImg->sprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().width, 540.f);
    EXPECT_EQ(sprite->rect().height, 960.f);
    EXPECT_EQ(sprite->pivot(), Vector2(0, 0));

    // The preview covers the screen with the picture, which has no control in it.
    engine::RgbImage shown = NextFrame();
    EXPECT_TRUE(Near(PixelAt(shown, ScreenOf(kShotAt)), kBackground));
    EXPECT_TRUE(Near(PixelAt(shown, ScreenOf(kArtAt)), kArt));
    Frames(10);
    EXPECT_TRUE(preview->activeSelf());

    engine::Input::ScriptPointerDown(ScreenOf(kArtAt));
    Frames(1);
    EXPECT_FALSE(preview->activeSelf());
    engine::Input::ScriptPointerUp(ScreenOf(kArtAt));
    shown = NextFrame();
    EXPECT_TRUE(Near(PixelAt(shown, ScreenOf(kShotAt)), kControl));
    EXPECT_EQ(Pictures().size(), 1u);
}

TEST_F(Screenshot, CapturesGetTheirMomentsNameAndNoneIsLost) {
    struct Case {
        const char* what;
        int64_t apart;
    };
    for (const Case c : {Case{"a tick apart", 1}, Case{"a second apart", 10'000'000}, Case{"the same moment", 0}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Album());
        const int64_t first = engine::Clock::LocalNowTicks();
        TapShot();
        engine::Clock::AdvanceForTests(c.apart);
        TapShot();
        Frames(1);
        const std::vector<std::string> names = Pictures();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_NE(std::find(names.begin(), names.end(), NGallery::FileNameFor(first)), names.end());
        if (c.apart) {
            EXPECT_NE(std::find(names.begin(), names.end(), NGallery::FileNameFor(first + c.apart)), names.end());
        }
    }
}

TEST_F(Screenshot, DeniedPermissionIsAskedForLoggedAndTheGameGoesOn) {
    engine::Permissions::SetDeniedForTests(engine::Permissions::kWriteExternalStorage);
    TapShot();
    Frames(1);
    EXPECT_TRUE(LogHas("HasUserAuthorizedPermission: false"));
    const auto& asked = engine::Permissions::Requested();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "android.permission.WRITE_EXTERNAL_STORAGE"), asked.end());
    EXPECT_TRUE(LogHas("Permission result: Denied"));
    EXPECT_EQ(LogCount("Callback"), 1);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_TRUE(shot_->activeSelf());
}

TEST_F(Screenshot, UnwritablePicturesFolderIsOneCallbackLine) {
    const fs::path file = dataDir() / "NotAFolder";
    std::ofstream(file) << "x";
    engine::Gallery::SetPicturesFolder(file);
    TapShot();
    Frames(1);
    EXPECT_EQ(LogCount("Callback"), 1);
    EXPECT_TRUE(shot_->activeSelf());
    // The game goes on, and a later capture works once the folder can be written.
    engine::Gallery::SetPicturesFolder(dataDir() / "Pictures");
    TapShot();
    Frames(1);
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(LogCount("Callback"), 2);
}

TEST_F(Screenshot, ControlsComeBackAsTheyWere) {
    // Listed twice, and the object holding the component itself listed: that one stays in the
    // picture (hiding it would stop the capture), the others are hidden for the one frame.
    SceneObject* holder = gallery_->sceneObject();
    gallery_->disAbleList = {shot_, panel_, shot_, holder};
    Script("call /Gallery NGallery TakeScreen");
    EXPECT_TRUE(gallery_->capturing());
    EXPECT_FALSE(shot_->activeSelf());
    gallery_->TakeScreen();  // a second press while capturing is ignored
    Frames(2);
    EXPECT_FALSE(gallery_->capturing());
    EXPECT_TRUE(shot_->activeSelf());
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(LogCount("keep NGallery outside its disAbleList"), 1);
    EXPECT_EQ(Pictures().size(), 1u);
}

TEST_F(Screenshot, DeactivatedWhileCapturingGivesTheControlsBack) {
    Script("call /Gallery NGallery TakeScreen");
    ASSERT_FALSE(shot_->activeSelf());
    gallery_->sceneObject()->SetActive(false);
    EXPECT_TRUE(shot_->activeSelf());
    EXPECT_FALSE(panel_->activeSelf());
    Frames(2);
    EXPECT_TRUE(Pictures().empty());
}

}  // namespace

namespace {

// The screenshot wired as a scene file does it: the button's click bound to NGallery.TakeScreen.
class ScreenshotScene : public fizztest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        setenv("FIZZWORKS_ASSETS", FIZZ_TEST_SOURCE_DIR "/tests/services/data", 1);
        StartServices(true);
    }
    void TearDown() override {
        unsetenv("FIZZWORKS_ASSETS");
        ServicesWorld::TearDown();
    }
};

TEST_F(ScreenshotScene, ButtonBoundInTheSceneSavesAndPreviews) {
    Script("scene Shot\ntap /Canvas/Shot\nframes 1");
    const fs::path album = dataDir() / "Pictures" / "Fizzworks";
    std::vector<fs::path> saved;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(album, ec)) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    const engine::RgbImage picture = engine::ScreenCapture::LoadPng(saved[0].string());
    EXPECT_TRUE(Near(PixelAt(picture, ScreenOf(kShotAt)), kBackground));
    EXPECT_TRUE(Near(PixelAt(picture, ScreenOf({0, 600})), kBackground));

    SceneObject* preview = SceneObject::Find("/Canvas/Preview");
    ASSERT_NE(preview, nullptr);
    Script("tap /Canvas/Preview/Picture");
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_TRUE(Near(PixelAt(NextFrame(), ScreenOf(kShotAt)), kControl));
}

}  // namespace
