#pragma once
// A 2D RGBA texture. Pixels are given top row first (as image files store them) and stay on the CPU
// until a GL context exists to take them, so sprites load (and hit tests read alpha) without GL.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TextureOptions {
    /// Build mipmaps and sample them trilinearly (sprites shown smaller than drawn).
    bool mipmaps = true;
    /// Keep a CPU copy of the alpha channel for hit tests (Texture::AlphaAt).
    bool keepAlpha = false;
    /// Linear filtering; off: nearest (pixel-exact test images).
    bool linear = true;
};

class Texture {
public:
    /// A texture of `width` x `height` RGBA pixels (top row first). Never none.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, TextureOptions options = {});
    /// Reads a PNG (or any image SDL2_image reads); none, with one log line, if it cannot.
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

    /// Alpha in [0, 1] at a pixel (x from the left, y from the bottom); 1 without a CPU copy, 0 outside.
    float AlphaAt(int x, int y) const;
    bool hasAlphaCopy() const { return !alpha_.empty(); }

    /// Replaces a region (rows top first, `x`, `yTop` from the top-left corner). Keeps no mipmaps.
    void UpdateRegion(int x, int yTop, int width, int height, const uint8_t* rgba);

private:
    Texture() = default;
    void Upload();

    int width_ = 0, height_ = 0;
    uint64_t serial_ = 0;
    TextureOptions options_;
    std::string source_;
    std::vector<uint8_t> pixels_;  // until uploaded; kept for textures updated in parts
    std::vector<uint8_t> alpha_;   // top row first
    unsigned name_ = 0;
    unsigned generation_ = 0;      // GL context the name belongs to
    bool dirty_ = true;
    bool updatable_ = false;
};

}  // namespace engine
