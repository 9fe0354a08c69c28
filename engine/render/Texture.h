#pragma once
// A 2D RGBA texture. Pixels are given top row first (as image files store them) and stay on the CPU
// until a GL context exists to take them, so sprites load (and hit tests read alpha) without GL.
// A PNG is decoded on a worker thread: its size is known at once, and the first use of its pixels
// (the upload, an alpha read) waits for them, so the pages a scene needs decode side by side while
// the scene is built.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TextureOptions {
    /// Build mipmaps and sample them trilinearly (sprites shown smaller than drawn).
    bool mipmaps = true;
    /// Hit tests may read its alpha (ReadAlpha): from the pixels while they are on the CPU, read back
    /// from GL once they are uploaded; no copy of its own is kept.
    bool keepAlpha = false;
    /// Linear filtering; off: nearest (pixel-exact test images).
    bool linear = true;
};

class Texture {
  public:
    /// A texture of `width` x `height` RGBA pixels (top row first). Never none.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               TextureOptions options = {});
    /// Reads a PNG (or any image SDL2_image reads); none, with one log line, if it cannot. A PNG whose
    /// header reads but whose pixels turn out damaged logs one line when they are first needed and
    /// shows opaque magenta.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, TextureOptions options = {});
    /// A 1x1 white texture: what untextured quads sample (shared, never none).
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// A number unique to this texture for the run (draw sorting and batching keys).
    uint64_t serial() const { return serial_; }
    /// Where it was read from, or empty.
    const std::string& source() const { return source_; }

    /// The GL name, uploading the pixels first if needed; 0 without a GL context.
    unsigned glName();

    /// The alpha of the `width` x `height` pixels from (x, y) (from the bottom left), rows from the
    /// bottom, into `out`. False, and `out` empty, for a texture made without keepAlpha, a damaged
    /// one, a rectangle that is not inside it, or pixels neither on the CPU nor in a live GL texture.
    bool ReadAlpha(int x, int y, int width, int height, std::vector<uint8_t>& out) const;

    /// Replaces a region (rows top first, `x`, `yTop` from the top-left corner). Keeps no mipmaps.
    void UpdateRegion(int x, int yTop, int width, int height, const uint8_t* rgba);

    /// The smaller levels of a mipmap chain of `rgba` (`width` x `height`, top row first): each level
    /// half the one above (rounded down, at least 1), each pixel the mean of the 2 x 2 above it (the
    /// last row or column of an odd size is left out); down to 1 x 1.
    static std::vector<std::vector<uint8_t>> MipChain(const uint8_t* rgba, int width, int height);

  private:
    // What a worker thread makes of a file: the pixels and the mipmap levels the options ask for, or
    // why it could not.
    struct Decoded {
        std::vector<uint8_t> pixels;
        std::vector<std::vector<uint8_t>> mips;
        std::string error;
    };

    Texture() = default;
    void Upload();
    // Takes the worker's pixels, waiting for them if need be.
    void Settle() const;
    // Level 0's RGBA in a rectangle (GL rows, that is rows from the top of the picture), from GL.
    bool ReadBack(int x, int glRow, int width, int height, std::vector<uint8_t>& rgba) const;

    int width_ = 0, height_ = 0;
    uint64_t serial_ = 0;
    TextureOptions options_;
    std::string source_;
    mutable std::future<Decoded> pending_;            // a PNG still being decoded
    mutable std::vector<uint8_t> pixels_;             // until uploaded; kept for textures updated in parts
    mutable std::vector<std::vector<uint8_t>> mips_;  // levels 1..n, until uploaded
    mutable bool damaged_ = false;                    // the file's pixels could not be read: shown magenta
    unsigned name_ = 0;
    unsigned generation_ = 0;  // GL context the name belongs to
    bool immutable_ = false;   // its storage was made with every level at once (glTexStorage2D)
    bool dirty_ = true;
    bool updatable_ = false;
};

}  // namespace engine
