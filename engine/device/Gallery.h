#pragma once
// The picture gallery: saves pictures as PNG files into an album (a folder) of the user's pictures
// folder, as a phone's gallery plug-in does. The folder is the one given to SetPicturesFolder (the
// app's --pictures-dir), else the desktop's XDG pictures folder; under the test runner
// (FIZZWORKS_TEST) with none given, a per-process folder in the temporary directory.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/device/Permissions.h"
#include "engine/render/ScreenCapture.h"  // RgbImage, the screen capture's picture

namespace engine {

/// How a save ended.
struct GallerySaveResult {
    bool ok = false;
    /// The file written (ok), else empty.
    std::filesystem::path path;
    /// Why it failed (not ok), else empty.
    std::string error;
    /// The path on success, the error otherwise: the text a gallery plug-in hands its caller.
    std::string text() const { return ok ? path.string() : error; }
};

class Gallery {
public:
    using Completion = std::function<void(const GallerySaveResult&)>;

    /// Writes `image` as a PNG named `fileName` (as given, extension included) into the album folder
    /// `album` of the pictures folder; a name already taken gets " (1)", " (2)", … before its
    /// extension, so no picture is ever replaced. Returns the storage permission state; when it is
    /// not granted nothing is written. `done` is called on the main thread in the next frame with
    /// the file or the error; every failure (permission, bad image or names, a folder that cannot
    /// be written) also logs one line. The file appears whole or not at all.
    static PermissionState SaveImageToGallery(const RgbImage& image, const std::string& album,
                                              const std::string& fileName, Completion done = {});

    /// Uses `folder` as the pictures folder from now on (empty: back to the default).
    static void SetPicturesFolder(std::filesystem::path folder);
    /// The pictures folder in use.
    static std::filesystem::path PicturesFolder();

    static void Reset();
};

}  // namespace engine
