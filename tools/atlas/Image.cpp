/*
 * Prepares RGBA pixels for an atlas, so that sampling just outside a sprite's visible area picks
 * up a matching colour. One routine widens an image with copies of its border pixels, one spreads
 * visible colour into fully transparent pixels, and one copies a finished image into a larger one.
 * They share no state and work on four bytes per pixel, alpha last.
 */
#include "tools/atlas/Image.h"

#include <algorithm>
#include <cstring>

namespace fizz::atlas {

Image Extrude(const Image& src, int pad) {
    Image out(src.width + 2 * pad, src.height + 2 * pad);
    // An empty source has no border pixel to repeat, and the clamps below would get an upper bound
    // of -1.
    if (src.width == 0 || src.height == 0) return out;
    for (int y = 0; y < out.height; ++y) {
        // With height 4 and pad 2, rows 0 to 2 read source row 0 and rows 5 to 7 read row 3.
        const int sy = std::clamp(y - pad, 0, src.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x - pad, 0, src.width - 1);
            std::memcpy(out.At(x, y), src.At(sx, sy), 4);
        }
    }
    return out;
}

// Works outward in rings, one pixel further per pass, and changes only RGB, so alpha stays 0. An
// image with no visible pixel yields no first ring and is left as it was.
void BleedColourIntoTransparent(Image& img) {
    const int w = img.width, h = img.height;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    // 0: transparent, not yet coloured; 1: has a colour (visible, or filled in an earlier ring).
    std::vector<std::uint8_t> done(n, 0);
    std::vector<int> ring, next;
    for (std::size_t i = 0; i < n; ++i) done[i] = img.rgba[i * 4 + 3] != 0;
    auto neighbourOfDone = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h && done[ny * w + nx]) return true;
            }
        return false;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!done[y * w + x] && neighbourOfDone(x, y)) ring.push_back(y * w + x);

    while (!ring.empty()) {
        // Colour the whole ring from pixels coloured before it, weighting visible pixels by alpha.
        std::vector<std::uint8_t> colours(ring.size() * 3);
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const int x = ring[k] % w, y = ring[k] / w;
            unsigned sum[3] = {0, 0, 0}, weight = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (!(dx || dy) || nx < 0 || ny < 0 || nx >= w || ny >= h || !done[ny * w + nx]) continue;
                    const std::uint8_t* p = img.At(nx, ny);
                    // Pixels filled earlier have alpha 0 but still count as 1; each ring pixel has
                    // a coloured neighbour, so the weight is never 0.
                    const unsigned wt = p[3] ? p[3] : 1;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * wt;
                    weight += wt;
                }
            for (int c = 0; c < 3; ++c)
                colours[k * 3 + c] = static_cast<std::uint8_t>((sum[c] + weight / 2) / weight);
        }
        // Flagged only once the whole ring is computed, so its pixels never feed each other and
        // scan order doesn't matter.
        for (std::size_t k = 0; k < ring.size(); ++k) {
            std::memcpy(img.rgba.data() + static_cast<std::size_t>(ring[k]) * 4, &colours[k * 3], 3);
            done[ring[k]] = 1;
        }
        next.clear();
        for (int idx : ring) {
            const int x = idx % w, y = idx / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int j = ny * w + nx;
                    if (!done[j]) {
                        done[j] = 2;  // queued: not a colour source for this ring's neighbours yet
                        next.push_back(j);
                    }
                }
        }
        // A leftover 2 would pass as a coloured neighbour in the next pass.
        for (int j : next) done[j] = 0;
        ring.swap(next);
    }
}

// Overwrites alpha too, without blending or clipping: src must fit inside dst at x, y.
void Blit(const Image& src, Image& dst, int x, int y) {
    for (int row = 0; row < src.height; ++row)
        std::memcpy(dst.At(x, y + row), src.At(0, row), static_cast<std::size_t>(src.width) * 4);
}

}  // namespace fizz::atlas
