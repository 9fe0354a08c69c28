#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {
uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}

// Gives the memory back (assigning {} would keep the capacity).
template <class T>
void Release(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

// Larger than any GL ES 3 device samples; a header claiming more is damage, not art.
constexpr png_uint_32 kMaxSide = 16384;

// The pixels of a PNG whose header is read, as RGBA rows top first; frees `image` either way.
bool FinishPng(png_image& image, std::vector<uint8_t>& pixels, std::string& error) {
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    if (!ok) {
        error = image.message[0] ? image.message : "damaged PNG";
        Release(pixels);
    }
    png_image_free(&image);
    return ok;
}

// A few threads that decode pictures for the whole run. They are never joined or ended: a thread
// that ends while the process exits can meet the leak checker's scan of every thread, and a texture
// dropped before its pixels arrive only leaves its job to finish on its own.
class DecodeWorkers {
  public:
    static DecodeWorkers& Get() {
        static DecodeWorkers* workers = new DecodeWorkers();  // outlives every static, like its threads
        return *workers;
    }

    void Push(std::function<void()> job) {
        if (threads_ == 0) return job();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

  private:
    DecodeWorkers() {
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        try {
            for (; threads_ < count; ++threads_) std::thread([this] { Run(); }).detach();
        } catch (const std::system_error&) {
            // fewer threads (or none: then each job runs where it is pushed)
        }
    }

    [[noreturn]] void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    unsigned threads_ = 0;
};

// The textures read from PNG files, which may let go of their memory (main thread).
std::vector<Texture*>& PngTextures() {
    static std::vector<Texture*> textures;
    return textures;
}

// EvictIdle's clock: uses are stamped with its last reading.
double g_now = 0;
double g_lastSweep = -1e300;
uint64_t g_usePeriod = 1;

// Pixels decoded ahead of their use wait in memory beside what GL already holds, so prefetching
// stops at this many bytes on their way; a texture past it decodes when it is needed.
constexpr size_t kPrefetchBudget = size_t(32) << 20;
size_t g_bytesOnTheirWay = 0;

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             TextureOptions options) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->serial_ = NextSerial();
    t->options_ = options;
    const size_t n = size_t(t->width_) * size_t(t->height_) * t->BytesPerPixel();
    t->pixels_.assign(n, 0);
    if (rgba && width > 0 && height > 0) std::memcpy(t->pixels_.data(), rgba, n);
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, TextureOptions options) {
    // A PNG: the header now, the pixels when first needed (StartDecode).
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&header, file.c_str()) && header.width > 0 && header.height > 0 &&
        header.width <= kMaxSide && header.height <= kMaxSide) {
        std::shared_ptr<Texture> t(new Texture());
        t->width_ = int(header.width);
        t->height_ = int(header.height);
        t->serial_ = NextSerial();
        t->options_ = options;
        t->source_ = file.string();
        t->fromPng_ = true;
        t->MarkUsed();
        PngTextures().push_back(t.get());
        png_image_free(&header);
        return t;
    }
    png_image_free(&header);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("Texture: cannot read " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Texture: cannot convert " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    // Other formats (and PNGs libpng will not read) at once.
    auto t = FromPixels(rgba->w, rgba->h, nullptr, options);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(t->pixels_.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    t->source_ = file.string();
    return t;
}

std::vector<std::vector<uint8_t>> Texture::MipChain(const uint8_t* rgba, int width, int height) {
    std::vector<std::vector<uint8_t>> levels;
    const uint8_t* above = rgba;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        const int lw = std::max(1, w / 2), lh = std::max(1, h / 2);
        std::vector<uint8_t> level(size_t(lw) * size_t(lh) * 4);
        for (int y = 0; y < lh; ++y) {
            const uint8_t* r0 = above + size_t(std::min(2 * y, h - 1)) * size_t(w) * 4;
            const uint8_t* r1 = above + size_t(std::min(2 * y + 1, h - 1)) * size_t(w) * 4;
            uint8_t* out = level.data() + size_t(y) * size_t(lw) * 4;
            for (int x = 0; x < lw; ++x) {
                const size_t a = size_t(std::min(2 * x, w - 1)) * 4,
                             b = size_t(std::min(2 * x + 1, w - 1)) * 4;
                for (size_t c = 0; c < 4; ++c)
                    out[size_t(x) * 4 + c] = uint8_t((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
            }
        }
        levels.push_back(std::move(level));
        above = levels.back().data();
        w = lw;
        h = lh;
    }
    return levels;
}

bool Texture::InGl() const {
    return name_ && gl::HasContext() && generation_ == gl::ContextGeneration();
}

void Texture::MarkUsed() const {
    lastUse_ = g_now;
    lastUsePeriod_ = g_usePeriod;
}

size_t Texture::DecodedBytes() const {
    const size_t level0 = size_t(width_) * size_t(height_) * 4;
    return options_.mipmaps ? level0 + level0 / 3 : level0;
}

void Texture::StartDecode() const {
    if (!fromPng_ || damaged_ || pending_.valid() || !pixels_.empty() || InGl()) return;
    g_bytesOnTheirWay += DecodedBytes();
    // On a decode worker (or here, if no thread could be had): nothing in it touches the engine,
    // Log included; Settle reports a failure. The file is read again from its start: it may have
    // been let go and come back. libpng keeps the image's address for its errors, so the image
    // stays where it is made.
    auto job = std::make_shared<std::packaged_task<Decoded()>>(
        [file = source_, options = options_, width = width_, height = height_] {
            Decoded d;
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&image, file.c_str())) {
                d.error = image.message[0] ? image.message : "cannot open";
                png_image_free(&image);
                return d;
            }
            if (int(image.width) != width || int(image.height) != height) {
                d.error = "its size changed since it was loaded";
                png_image_free(&image);
                return d;
            }
            if (!FinishPng(image, d.pixels, d.error)) return d;
            if (options.mipmaps) d.mips = MipChain(d.pixels.data(), width, height);
            return d;
        });
    pending_ = job->get_future();
    DecodeWorkers::Get().Push([job] { (*job)(); });
}

void Texture::Settle() const {
    if (!pending_.valid()) {
        if (!fromPng_ || damaged_ || !pixels_.empty() || InGl()) return;
        StartDecode();
    }
    g_bytesOnTheirWay -= std::min(g_bytesOnTheirWay, DecodedBytes());
    Decoded d = pending_.get();
    if (!d.error.empty()) {
        Log::Error("Texture: cannot read " + source_ + ": " + d.error);
        damaged_ = true;
        return;
    }
    pixels_ = std::move(d.pixels);
    mips_ = std::move(d.mips);
}

void Texture::Prefetch() {
    MarkUsed();
    if (g_bytesOnTheirWay == 0 || g_bytesOnTheirWay + DecodedBytes() <= kPrefetchBudget) StartDecode();
}

bool Texture::resident() const {
    return !fromPng_ || pending_.valid() || !pixels_.empty() || InGl();
}

bool Texture::Evict() {
    if (!fromPng_ || damaged_ || updatable_) return false;
    if (pending_.valid()) {
        g_bytesOnTheirWay -= std::min(g_bytesOnTheirWay, DecodedBytes());
        pending_ = {};  // the decode under way finishes on its own; nobody waits for it
    }
    Release(pixels_);
    Release(mips_);
    if (InGl()) {
        GLuint n = name_;
        glDeleteTextures(1, &n);
    }
    name_ = 0;
    immutable_ = false;
    dirty_ = true;
    return true;
}

void Texture::NewUsePeriod() {
    ++g_usePeriod;
}

int Texture::EvictUnusedThisPeriod() {
    int evicted = 0;
    for (Texture* t : PngTextures()) {
        if (t->resident() && t->lastUsePeriod_ < g_usePeriod && t->Evict()) ++evicted;
    }
    return evicted;
}

int Texture::EvictIdle(double now, double idleSeconds) {
    g_now = now;
    if (now - g_lastSweep < 1.0 && now >= g_lastSweep) return 0;
    g_lastSweep = now;
    int evicted = 0;
    for (Texture* t : PngTextures()) {
        if (t->resident() && t->lastUse_ < now - idleSeconds && t->Evict()) ++evicted;
    }
    return evicted;
}

bool Texture::ReadAlpha(int x, int y, int w, int h, std::vector<uint8_t>& out) const {
    out.clear();
    MarkUsed();
    if (!options_.keepAlpha) return false;
    Settle();
    if (!options_.keepAlpha || damaged_ || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ ||
        y + h > height_)
        return false;
    out.resize(size_t(w) * size_t(h));
    // Row r from the bottom of the rectangle is the picture's row height - 1 - (y + r) from the top.
    const int topRow = height_ - y - h;
    if (!pixels_.empty()) {
        for (int r = 0; r < h; ++r) {
            const uint8_t* row = &pixels_[(size_t(height_ - 1 - (y + r)) * size_t(width_) + size_t(x)) * 4];
            for (int c = 0; c < w; ++c) out[size_t(r) * size_t(w) + size_t(c)] = row[size_t(c) * 4 + 3];
        }
        return true;
    }
    std::vector<uint8_t> rgba;
    if (!ReadBack(x, topRow, w, h, rgba)) {
        out.clear();
        return false;
    }
    // GL rows run from the picture's top: the last one read is the rectangle's bottom row.
    for (int r = 0; r < h; ++r) {
        const uint8_t* row = &rgba[size_t(h - 1 - r) * size_t(w) * 4];
        for (int c = 0; c < w; ++c) out[size_t(r) * size_t(w) + size_t(c)] = row[size_t(c) * 4 + 3];
    }
    return true;
}

bool Texture::ReadBack(int x, int glRow, int w, int h, std::vector<uint8_t>& rgba) const {
    if (!name_ || !gl::HasContext() || generation_ != gl::ContextGeneration()) return false;
    GLint drawing = 0, packing = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packing);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        rgba.resize(size_t(w) * size_t(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, glRow, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glPixelStorei(GL_PACK_ALIGNMENT, packing);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawing));
    glDeleteFramebuffers(1, &fbo);
    return ok && !gl::CheckError("Texture alpha read back");
}

const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> white;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.whiteTexture", [] { white.reset(); });
        return true;
    }();
    (void)hooked;
    if (!white) {
        const uint8_t px[4] = {255, 255, 255, 255};
        white = FromPixels(1, 1, px, TextureOptions{false, false, false});
    }
    return white;
}

Texture::~Texture() {
    if (fromPng_) std::erase(PngTextures(), this);
    // A decode still under way finishes on its own; its bytes no longer count against the budget.
    if (pending_.valid()) g_bytesOnTheirWay -= std::min(g_bytesOnTheirWay, DecodedBytes());
    if (InGl()) {
        GLuint n = name_;
        glDeleteTextures(1, &n);
    }
}

unsigned Texture::glName() {
    MarkUsed();
    if (!gl::HasContext()) return 0;
    if (name_ && generation_ != gl::ContextGeneration()) {  // the old context took it along
        name_ = 0;
        immutable_ = false;
        dirty_ = true;
    }
    if (!name_ || dirty_) Upload();
    return name_;
}

void Texture::Upload() {
    Settle();
    const uint8_t magenta[4] = {255, 0, 255, 255};
    const bool chain = options_.mipmaps && !damaged_ && !options_.alphaOnly;
    // A texture changed in parts that GL holds already takes only the rows that changed.
    const bool inPlace = updatable_ && InGl() && !immutable_ && !damaged_;
    if (pixels_.empty() && !damaged_) {
        dirty_ = false;
        return;
    }
    // Storage made with all its levels cannot be given new ones: a texture changed since gets a new name.
    if (name_ && immutable_) {
        GLuint n = name_;
        glDeleteTextures(1, &n);
        name_ = 0;
        immutable_ = false;
    }
    if (!name_) {
        GLuint n = 0;
        glGenTextures(1, &n);
        name_ = n;
        generation_ = gl::ContextGeneration();
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (damaged_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
    } else if (options_.alphaOnly) {
        if (!inPlace) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                         pixels_.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        } else if (changedBottom_ > changedTop_) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changedTop_, width_, changedBottom_ - changedTop_, GL_RED,
                            GL_UNSIGNED_BYTE, pixels_.data() + size_t(changedTop_) * size_t(width_));
        }
    } else if (inPlace) {
        if (changedBottom_ > changedTop_)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changedTop_, width_, changedBottom_ - changedTop_, GL_RGBA,
                            GL_UNSIGNED_BYTE, pixels_.data() + size_t(changedTop_) * size_t(width_) * 4);
    } else if (chain) {
        // The levels come from the CPU: one allocation for the whole chain, and no GPU pass (which
        // a software rasteriser would make a long one).
        if (mips_.empty()) mips_ = MipChain(pixels_.data(), width_, height_);
        glTexStorage2D(GL_TEXTURE_2D, GLsizei(mips_.size() + 1), GL_RGBA8, width_, height_);
        immutable_ = true;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        int w = width_, h = height_;
        for (size_t i = 0; i < mips_.size(); ++i) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexSubImage2D(GL_TEXTURE_2D, GLint(i + 1), 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                            mips_[i].data());
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels_.data());
    }
    const GLint mag = options_.linear && !damaged_ ? GL_LINEAR : GL_NEAREST;
    const GLint min = chain ? (options_.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::CheckError("Texture upload");
    dirty_ = false;
    changedTop_ = changedBottom_ = 0;
    Release(mips_);
    // Textures changed in parts (glyph pages) keep their pixels for the next upload.
    if (!updatable_) Release(pixels_);
}

void Texture::UpdateRegion(int x, int yTop, int w, int h, const uint8_t* rgba) {
    Settle();
    Release(mips_);
    const size_t bpp = BytesPerPixel();
    if (pixels_.empty()) pixels_.assign(size_t(width_) * size_t(height_) * bpp, 0);
    // Rows wholly in the picture, columns clipped to it.
    const int x0 = std::max(0, x), x1 = std::min(width_, x + w);
    const int y0 = std::max(0, yTop), y1 = std::min(height_, yTop + h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int ty = y0; ty < y1; ++ty) {
        std::memcpy(&pixels_[(size_t(ty) * size_t(width_) + size_t(x0)) * bpp],
                    rgba + (size_t(ty - yTop) * size_t(w) + size_t(x0 - x)) * bpp, size_t(x1 - x0) * bpp);
    }
    if (changedBottom_ <= changedTop_) {
        changedTop_ = y0;
        changedBottom_ = y1;
    } else {
        changedTop_ = std::min(changedTop_, y0);
        changedBottom_ = std::max(changedBottom_, y1);
    }
    options_.mipmaps = false;
    updatable_ = true;
    dirty_ = true;
}

}  // namespace engine
