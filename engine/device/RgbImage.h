#pragma once
// A picture as 24-bit RGB bytes, what a screen capture gives and the gallery saves.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct RgbImage {
    int width = 0;
    int height = 0;
    /// width × height × 3 bytes (red, green, blue), rows from the top of the picture down.
    std::vector<uint8_t> pixels;

    /// Whether the sizes agree and the picture is not empty.
    bool valid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * 3;
    }
};

}  // namespace engine
