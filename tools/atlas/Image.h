#pragma once
// A straight-alpha (not premultiplied) RGBA8 picture and the edge treatment that keeps bilinear
// sampling from bleeding across sprites in a page.

#include <cstdint>
#include <vector>

namespace fizz::atlas {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, top row first, 4 bytes a pixel

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

/// The picture with `pad` pixels added on every side, each a copy of the nearest edge pixel, so an
/// opaque edge stays opaque under bilinear sampling and a transparent one stays transparent.
Image Extrude(const Image& src, int pad);

/// Gives every fully transparent pixel the colour of its nearest visible neighbours (alpha stays 0),
/// so filtering with straight alpha shows no dark fringe at soft edges or in lower mip levels.
void BleedColourIntoTransparent(Image& img);

/// Copies `src` into `dst` with its top-left corner at (x, y).
void Blit(const Image& src, Image& dst, int x, int y);

}  // namespace fizz::atlas
