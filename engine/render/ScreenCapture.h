#pragma once
// Reading the finished frame back: the drawing area as 24-bit RGB, and PNG files of it.
//
// From a routine:   co_await engine::WaitForEndOfFrame{};  auto shot = engine::ScreenCapture::ReadFrame();
// From anywhere:    engine::ScreenCapture::RequestNextFrame([](const engine::RgbImage& shot) { … });

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// An RGB picture, 8 bits per channel, rows from the top, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;  // width * height * 3

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y) with y counted from the bottom, as screen points are: {r, g, b}.
    const uint8_t* At(int x, int yFromBottom) const {
        return bytes.data() + (size_t(height - 1 - yFromBottom) * size_t(width) + size_t(x)) * 3;
    }
};

class ScreenCapture {
public:
    /// The drawing area as drawn so far this frame (call after rendering, before presenting: in a
    /// routine waiting for the end of the frame). Empty, with one log line, without a GL surface.
    static RgbImage ReadFrame();
    /// The same into `out`, reusing its memory.
    static bool ReadFrame(RgbImage& out);

    /// Calls `done` with the next frame that is rendered after this call, just before it is
    /// presented. Callbacks run on the main thread, in the order asked; they may ask again.
    static void RequestNextFrame(std::function<void(const RgbImage&)> done);
    /// Whether a request waits.
    static bool hasPendingRequest();

    /// Encodes as a PNG file (libpng, tuned for speed); false, with one log line, when it cannot be written.
    static bool SavePng(const RgbImage& image, const std::string& path);
    /// Encodes as PNG bytes in memory.
    static std::vector<uint8_t> EncodePng(const RgbImage& image);
    /// Reads a PNG (or any image SDL2_image reads) as RGB; empty, with one log line, when it cannot.
    static RgbImage LoadPng(const std::string& path);

    // ---- The render system's side ----
    /// Marks the waiting requests as due with the frame being rendered now.
    static void ArmRequests();
    /// Serves the due requests from the current frame.
    static void ServeRequests();
    static void Reset();
};

}  // namespace engine
