/*
 * Saves pictures into a gallery folder and checks the files, the answers and the log, then checks
 * how the folder itself is chosen. GallerySave points the gallery into the scratch folder, and its
 * Save helper turns the delayed answer into a plain return value by running one frame. Saved files
 * are decoded again and compared with the source pixels. Two tables of cases cover refused input
 * and the lookup of the desktop's pictures folder.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/device/Gallery.h"
#include "engine/device/PicturesFolder.h"
#include "tests/engine/device/DeviceTestSupport.h"

using namespace engine;
using fizztest::DeviceTest;
namespace fs = std::filesystem;

namespace {

// A small picture whose every pixel differs, so a flipped or swizzled save shows.
RgbImage Pattern(int w = 7, int h = 5) {
    RgbImage img{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // At the default size the largest values are 6 * 30 = 180 here and 4 * 50 = 200 for y,
            // so no byte wraps. A width above 9 or a height above 6 would wrap.
            img.bytes.push_back(static_cast<uint8_t>(x * 30));
            img.bytes.push_back(static_cast<uint8_t>(y * 50));
            img.bytes.push_back(static_cast<uint8_t>(200 - x - y));
        }
    }
    return img;
}

// Decodes a PNG back into RGB bytes, top row first.
std::optional<RgbImage> Decode(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    // Whatever format the file loaded as, this gives three bytes per pixel in the order Pattern
    // writes them, so the byte vectors can be compared directly.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    // The conversion made a separate surface. Freeing the loaded one before the null check keeps a
    // failed conversion from leaking it.
    SDL_FreeSurface(loaded);
    if (!rgb) return std::nullopt;
    RgbImage img{rgb->w, rgb->h, {}};
    for (int y = 0; y < rgb->h; ++y) {
        // Rows may be padded, so they start pitch bytes apart, not w * 3. A 7 pixel row holds 21
        // bytes but may take 24; copying row by row leaves the padding out.
        const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
        img.bytes.insert(img.bytes.end(), row, row + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return img;
}

class GallerySave : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Must follow the base SetUp, which fills scratch_ and resets the process state.
        Gallery::SetPicturesFolder(scratch_ / "Pictures");
    }
    // Saves and runs the frame that delivers the answer.
    GallerySaveResult Save(const RgbImage& img, const std::string& album, const std::string& name,
                           PermissionState* state = nullptr) {
        // Stays empty until the callback writes to it, which lets the checks below tell an early
        // answer from a missing one.
        std::optional<GallerySaveResult> answer;
        const PermissionState s = Gallery::SaveImageToGallery(img, album, name, [&](const auto& r) { answer = r; });
        if (state) *state = s;
        EXPECT_FALSE(answer) << "answered inside the call";
        NextFrame();
        EXPECT_TRUE(answer) << "no answer in the next frame";
        // With no answer the test has already failed; a default result lets it go on without
        // reading an empty optional.
        return answer.value_or(GallerySaveResult{});
    }
};

TEST_F(GallerySave, WritesADecodablePngAtTheAskedPath) {
    const RgbImage img = Pattern();
    PermissionState state{};
    const GallerySaveResult r = Save(img, "Fizzworks", "Fizzworks638712345678901234 +.png", &state);
    EXPECT_EQ(state, PermissionState::Granted);
    ASSERT_TRUE(r.ok) << r.error;
    // The space and the plus sign in the name must reach the disk unchanged.
    const fs::path expected = scratch_ / "Pictures" / "Fizzworks" / "Fizzworks638712345678901234 +.png";
    EXPECT_EQ(r.path, expected);
    // On success text() is the path; the unwritable folder test below shows that on failure it is
    // the error.
    EXPECT_EQ(r.text(), expected.string());
    auto back = Decode(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, img.width);
    EXPECT_EQ(back->height, img.height);
    // PNG is lossless, so the bytes can be compared exactly.
    EXPECT_EQ(back->bytes, img.bytes);
    // Nothing else is left in the album (no half-written file).
    EXPECT_EQ(std::distance(fs::directory_iterator(expected.parent_path()), fs::directory_iterator{}), 1);
}

TEST_F(GallerySave, ANameTakenAlreadyGetsANumberAndKeepsTheOldPicture) {
    const GallerySaveResult first = Save(Pattern(4, 4), "Fizzworks", "shot.png");
    // The sizes differ, so the decoded width tells which picture ended up in which file.
    const GallerySaveResult second = Save(Pattern(3, 2), "Fizzworks", "shot.png");
    ASSERT_TRUE(first.ok && second.ok);
    // The number goes before the extension, so the file still ends in .png.
    EXPECT_EQ(second.path.filename(), "shot (1).png");
    EXPECT_EQ(Decode(first.path)->width, 4);
    EXPECT_EQ(Decode(second.path)->width, 3);
}

TEST_F(GallerySave, DeniedPermissionWritesNothing) {
    Permissions::SetDeniedForTests(Permissions::kWriteExternalStorage);
    // Drops the lines logged so far, so the count at the end covers this save alone.
    TakeLog();
    PermissionState state{};
    const GallerySaveResult r = Save(Pattern(), "Fizzworks", "denied.png", &state);
    EXPECT_EQ(state, PermissionState::Denied);
    EXPECT_STREQ(PermissionStateName(state), "Denied");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("permission"), std::string::npos);
    EXPECT_FALSE(fs::exists(scratch_ / "Pictures" / "Fizzworks" / "denied.png"));
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(GallerySave, AFolderThatCannotBeWrittenCallsBackWithAnError) {
    // A file where the pictures folder should be: no album can be made inside it.
    std::ofstream(scratch_ / "NotAFolder") << "x";
    // Replaces the folder chosen in SetUp; the next save has to fail on disk, after its arguments
    // and the permission were accepted.
    Gallery::SetPicturesFolder(scratch_ / "NotAFolder");
    TakeLog();
    PermissionState state{};
    const GallerySaveResult r = Save(Pattern(), "Fizzworks", "x.png", &state);
    // The returned state tells only about the permission. A failed write is reported through the
    // callback's result.
    EXPECT_EQ(state, PermissionState::Granted);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.text(), r.error);
    EXPECT_EQ(TakeLog().size(), 1u);
}

struct BadSave {
    const char* label;
    RgbImage image;
    std::string album;
    std::string file;
};
// Makes a failing case print its label instead of a dump of the image bytes.
void PrintTo(const BadSave& c, std::ostream* os) { *os << c.label; }

class GalleryRefuses : public GallerySave, public ::testing::WithParamInterface<BadSave> {};

TEST_P(GalleryRefuses, WithAnErrorAndOneLine) {
    TakeLog();
    // Save also checks the timing, so a refusal must answer in the next frame just as a success
    // does.
    const GallerySaveResult r = Save(GetParam().image, GetParam().album, GetParam().file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(TakeLog().size(), 1u);
    // Nothing escaped the pictures folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_), fs::directory_iterator{}),
              fs::exists(scratch_ / "Pictures") ? 1 : 0);
}

// ShortPixels has 47 bytes where 4 * 4 * 3 = 48 are needed. AlbumClimbsOut and FileInASubfolder
// would both resolve to a.png directly in the scratch folder, where the count of its entries would
// notice it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryRefuses,
    ::testing::Values(BadSave{"ShortPixels", RgbImage{4, 4, std::vector<uint8_t>(47)}, "Fizzworks", "a.png"},
                      BadSave{"EmptyImage", RgbImage{}, "Fizzworks", "a.png"},
                      BadSave{"AlbumClimbsOut", Pattern(), "..", "a.png"},
                      BadSave{"FileInASubfolder", Pattern(), "Fizzworks", "../../a.png"},
                      BadSave{"NoFileName", Pattern(), "Fizzworks", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Uses the plain DeviceTest fixture because GallerySave would already have chosen a folder.
TEST_F(DeviceTest, UnderTheTestRunnerPicturesStayInTheTemporaryFolder) {
    const fs::path folder = Gallery::PicturesFolder();
    EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
    // Installing again with settings replaces the folder in use.
    InstallDevice(DeviceSettings{scratch_ / "Chosen", std::nullopt});
    EXPECT_EQ(Gallery::PicturesFolder(), scratch_ / "Chosen");
}

// The desktop's pictures folder, from the XDG settings as `xdg-user-dir PICTURES` reads them.
struct XdgCase {
    const char* label;
    const char* userDirsLine;  // null: no user-dirs.dirs
    const char* env;           // XDG_PICTURES_DIR, null: unset
    const char* expected;      // relative to HOME unless absolute
};
void PrintTo(const XdgCase& c, std::ostream* os) { *os << c.label; }

class XdgPictures : public DeviceTest, public ::testing::WithParamInterface<XdgCase> {};

TEST_P(XdgPictures, Resolve) {
    const XdgCase& c = GetParam();
    const fs::path home = scratch_ / "home";
    fs::create_directories(home / ".config");
    // Environment changes outlast the test, so each case sets or clears all three variables and
    // does not depend on which case ran before.
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    if (c.env) setenv("XDG_PICTURES_DIR", c.env, 1);
    else unsetenv("XDG_PICTURES_DIR");
    if (c.userDirsLine) {
        // The comment and the desktop entry make the lookup find the right key among others. The
        // temporary stream closes at the end of the statement, so the file is complete before it
        // is read.
        std::ofstream(home / ".config" / "user-dirs.dirs")
            << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" << c.userDirsLine << "\n";
    }
    // "Bilder" becomes a path below the test's home, while "/srv/pics" is kept as it is.
    const fs::path expected = fs::path(c.expected).is_absolute() ? fs::path(c.expected) : home / c.expected;
    EXPECT_EQ(DesktopPicturesFolder(), expected);
}

// Absolute sets both sources, and the file's /srv/pics wins over the environment's /elsewhere.
// HomeItselfMeansUnset shows that a bare "$HOME/" is not taken as a folder but falls back to
// Pictures.
INSTANTIATE_TEST_SUITE_P(
    Cases, XdgPictures,
    ::testing::Values(XdgCase{"HomeRelative", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", nullptr, "Bilder"},
                      XdgCase{"Absolute", "XDG_PICTURES_DIR=\"/srv/pics\"", "/elsewhere", "/srv/pics"},
                      XdgCase{"HomeItselfMeansUnset", "XDG_PICTURES_DIR=\"$HOME/\"", nullptr, "Pictures"},
                      XdgCase{"EnvironmentWithoutFile", nullptr, "/from/env", "/from/env"},
                      XdgCase{"NothingSet", nullptr, nullptr, "Pictures"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
