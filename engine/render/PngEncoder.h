#pragma once
// PNG encoding of RGB pictures through libpng (the library SDL2_image saves with), tuned for speed:
// screenshots of a 1080 x 1920 frame take a fraction of what zlib's default level does, at a
// modestly larger file.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RgbImage;

/// Encodes `image` as PNG bytes; false (with `error` set) if libpng fails.
bool EncodePngBytes(const RgbImage& image, std::vector<uint8_t>& out, std::string& error);

}  // namespace engine
