/*
 * Writes an RGB picture as a PNG into an album folder. SaveImageToGallery checks the storage
 * permission, then Write checks the picture and names, makes the folder, picks a free name and
 * saves under a temporary name before renaming. Failures go through Fail, which logs the reason
 * and builds the result that the posted callback later receives. The chosen pictures folder is the
 * only state kept between calls.
 */
#include "engine/device/Gallery.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/device/MainThreadCallbacks.h"
#include "engine/device/PicturesFolder.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Empty means no folder was chosen, and PicturesFolder then falls back to its defaults.
std::optional<fs::path>& Chosen() {
    static std::optional<fs::path> chosen;
    return chosen;
}

bool IsWholeImage(const RgbImage& image) {
    // A 2x2 picture needs exactly 12 bytes. The cast comes first so the product is computed in
    // size_t, not int; SDL later reads this many bytes straight from the buffer.
    return image.width > 0 && image.height > 0 &&
           image.bytes.size() == static_cast<size_t>(image.width) * image.height * 3;
}

// One path component that stays inside its folder.
bool IsPlainName(const std::string& name) {
    // An embedded null would cut the path short where it is passed on as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

GallerySaveResult Fail(std::string error) {
    Log::Error("Gallery: " + error);
    GallerySaveResult r;
    r.error = std::move(error);
    return r;
}

// "name.png", "name (1).png", … : the first that is free.
fs::path FreeName(const fs::path& dir, const std::string& fileName) {
    fs::path candidate = dir / fileName;
    std::error_code ec;
    // Only the last extension is split off: "shot.png" becomes "shot (1).png", and "a.tar.gz"
    // becomes "a.tar (1).gz".
    const fs::path stem = fs::path(fileName).stem();
    const fs::path ext = fs::path(fileName).extension();
    for (int n = 1; fs::exists(candidate, ec) && n < 10000; ++n) {
        candidate = dir / (stem.string() + " (" + std::to_string(n) + ")" + ext.string());
    }
    return candidate;
}

GallerySaveResult Write(const RgbImage& image, const std::string& album, const std::string& fileName) {
    if (!IsWholeImage(image)) {
        return Fail("the picture is not a whole RGB image (" + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + ", " + std::to_string(image.bytes.size()) + " bytes); not saved");
    }
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        return Fail("the album '" + album + "' or file name '" + fileName + "' is not a plain name; not saved");
    }
    const fs::path dir = Gallery::PicturesFolder() / album;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Tests the folder itself because create_directories also returns false when it already
    // exists.
    if (!fs::is_directory(dir, ec)) {
        return Fail("cannot make the album folder " + dir.string() + (ec ? " (" + ec.message() + ")" : "") +
                    "; not saved");
    }
    const fs::path target = FreeName(dir, fileName);
    // For "shot.png" this is ".shot.png.partial". It sits in the target's own folder, so the final
    // step is a rename there and not a copy.
    const fs::path partial = dir / ("." + target.filename().string() + ".partial");
    // The surface borrows the picture's bytes without copying, so they must outlive it. Rows are
    // packed with no padding, hence a pitch of width * 3.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.bytes.data()), image.width, image.height, 24, image.width * 3,
        SDL_PIXELFORMAT_RGB24);
    if (!surface) return Fail(std::string("cannot wrap the picture (") + SDL_GetError() + "); not saved");
    const int saved = IMG_SavePNG(surface, partial.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        const std::string why = SDL_GetError();
        fs::remove(partial, ec);
        return Fail("cannot write " + target.string() + " (" + why + "); not saved");
    }
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        return Fail("cannot write " + target.string() + " (" + ec.message() + "); not saved");
    }
    Log::Info("Gallery: saved " + target.string());
    GallerySaveResult r;
    r.ok = true;
    r.path = target;
    return r;
}

}  // namespace

PermissionState Gallery::SaveImageToGallery(const RgbImage& image, const std::string& album,
                                            const std::string& fileName, Completion done) {
    PermissionState state = PermissionState::Granted;
    GallerySaveResult result;
    if (!Permissions::HasUserAuthorized(Permissions::kWriteExternalStorage)) {
        state = PermissionState::Denied;
        result = Fail("the storage permission is denied; '" + fileName + "' not saved");
    } else {
        // The file is written before this method returns; only the report waits for a later frame.
        // A failed write still returns Granted, so callers learn of it through `done` alone.
        result = Write(image, album, fileName);
    }
    if (done) MainThreadCallbacks::Post([done = std::move(done), result] { done(result); });
    return state;
}

void Gallery::SetPicturesFolder(fs::path folder) {
    if (folder.empty()) Chosen().reset();
    else Chosen() = std::move(folder);
}

fs::path Gallery::PicturesFolder() {
    if (Chosen()) return *Chosen();
    if (const char* test = std::getenv("FIZZWORKS_TEST"); test && *test) {
        // The process id keeps test runs that go on side by side out of each other's folders.
        return fs::temp_directory_path() / ("fizzworks-test-pictures-" + std::to_string(getpid()));
    }
    return DesktopPicturesFolder();
}

void Gallery::Reset() { Chosen().reset(); }

}  // namespace engine
