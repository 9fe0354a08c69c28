#pragma once
// A 2D RGBA texture. Pixels are given top row first (as image files store them) and stay on the CPU
// until a GL context exists to take them, so sprites load (and hit tests read alpha) without GL.
//
// A PNG is read when it is first needed, not when it is loaded: loading reads only its header (the
// size is known at once), Prefetch starts decoding it on a worker thread, and the first use of its
// pixels (the upload, an alpha read) waits for them. The renderer prefetches every texture of a
// frame before drawing any, so the pages a frame needs decode side by side. A scene refers to far
// more art than it shows at a time (every backdrop of a chooser, views that are closed), so a PNG
// texture that goes unused for a while lets go of its memory (EvictIdle) and is read again from
// its file when next used.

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
    /// Holds only alpha, one byte a pixel, and samples as white with that alpha: a quarter of the
    /// memory, for pictures that are only coverage (glyph pages). Its pixels are given as alpha bytes.
    bool alphaOnly = false;
};

class Texture {
  public:
    /// A texture of `width` x `height` RGBA pixels (top row first; alpha bytes if alphaOnly); none
    /// for transparent ones. Never none.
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

    /// The GL name, uploading the pixels first if needed (reading its file first, for a PNG not in
    /// memory); 0 without a GL context. Counts as a use.
    unsigned glName();

    /// A texture read from a PNG whose pixels are neither in memory nor on their way starts decoding
    /// them on a worker thread, unless 32 MB of prefetched pixels are on their way already (it then
    /// decodes when needed); otherwise nothing. Counts as a use. Cheap: call it freely.
    void Prefetch();
    /// The pixels are in memory, on their way, or in GL. A PNG texture is not until first used, nor
    /// after it was let go.
    bool resident() const;
    /// A texture read from a PNG lets go of its pixels and GL storage; its next use reads the file
    /// again. False (and nothing let go) for other textures, and for a damaged PNG.
    bool Evict();
    /// PNG textures not used (drawn, prefetched, read for alpha) within the last `idleSeconds` let
    /// go of their memory; `now` is the caller's clock in seconds (uses are stamped with the last
    /// `now` given). Looks at the textures at most once a second of that clock; returns how many
    /// were let go. Main thread only; the render system calls it once a frame.
    static int EvictIdle(double now, double idleSeconds);
    /// Uses from now on count for a new period (the render system starts one after each frame).
    static void NewUsePeriod();
    /// PNG textures not used in the current period let go of their memory now; returns how many
    /// did. Called once a new scene is built: what only the last scene drew need not wait out the
    /// idle time beside what the new one reads.
    static int EvictUnusedThisPeriod();

    /// The alpha of the `width` x `height` pixels from (x, y) (from the bottom left), rows from the
    /// bottom, into `out`. False, and `out` empty, for a texture made without keepAlpha, a damaged
    /// one, a rectangle that is not inside it, or pixels neither on the CPU nor in a live GL texture.
    bool ReadAlpha(int x, int y, int width, int height, std::vector<uint8_t>& out) const;

    /// Replaces a region (rows top first, `x`, `yTop` from the top-left corner; RGBA, or alpha bytes
    /// if alphaOnly). Keeps no mipmaps. The next upload sends only the rows changed since the last.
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
    // Takes the worker's pixels, waiting for them if need be; reads the file first when a PNG
    // texture has its pixels neither in memory nor in GL.
    void Settle() const;
    // Starts the worker reading the file (a PNG texture not in memory, not in GL, not on its way).
    void StartDecode() const;
    // What the decoded pixels take, mipmap levels included.
    size_t DecodedBytes() const;
    size_t BytesPerPixel() const { return options_.alphaOnly ? 1 : 4; }
    bool InGl() const;
    void MarkUsed() const;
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
    bool fromPng_ = false;                            // read from source_ (again after being let go)
    mutable double lastUse_ = 0;                      // on EvictIdle's clock
    mutable uint64_t lastUsePeriod_ = 0;
    unsigned name_ = 0;
    unsigned generation_ = 0;  // GL context the name belongs to
    bool immutable_ = false;   // its storage was made with every level at once (glTexStorage2D)
    bool dirty_ = true;
    bool updatable_ = false;
    int changedTop_ = 0, changedBottom_ = 0;  // rows changed since the last upload (UpdateRegion)
};

}  // namespace engine
