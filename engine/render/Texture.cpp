#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {
uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, TextureOptions options) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->serial_ = NextSerial();
    t->options_ = options;
    const size_t n = size_t(t->width_) * size_t(t->height_);
    t->pixels_.assign(n * 4, 0);
    if (rgba && width > 0 && height > 0) std::memcpy(t->pixels_.data(), rgba, n * 4);
    if (options.keepAlpha) {
        t->alpha_.resize(n);
        for (size_t i = 0; i < n; ++i) t->alpha_[i] = t->pixels_[i * 4 + 3];
    }
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, TextureOptions options) {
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
    std::vector<uint8_t> packed(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(packed.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    auto t = FromPixels(rgba->w, rgba->h, packed.data(), options);
    SDL_FreeSurface(rgba);
    t->source_ = file.string();
    return t;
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
    if (name_ && gl::HasContext() && generation_ == gl::ContextGeneration()) {
        GLuint n = name_;
        glDeleteTextures(1, &n);
    }
}

unsigned Texture::glName() {
    if (!gl::HasContext()) return 0;
    if (name_ && generation_ != gl::ContextGeneration()) name_ = 0;  // the old context took it along
    if (!name_ || dirty_) Upload();
    return name_;
}

void Texture::Upload() {
    if (pixels_.empty()) {
        dirty_ = false;
        return;
    }
    if (!name_) {
        GLuint n = 0;
        glGenTextures(1, &n);
        name_ = n;
        generation_ = gl::ContextGeneration();
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const GLint mag = options_.linear ? GL_LINEAR : GL_NEAREST;
    GLint min = mag;
    if (options_.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min = options_.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::CheckError("Texture upload");
    dirty_ = false;
    // Textures changed in parts (glyph pages) keep their pixels for the next upload.
    if (!updatable_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

float Texture::AlphaAt(int x, int y) const {
    if (alpha_.empty()) return 1.f;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.f;
    return alpha_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)] / 255.f;
}

void Texture::UpdateRegion(int x, int yTop, int w, int h, const uint8_t* rgba) {
    if (pixels_.empty()) pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
    for (int row = 0; row < h; ++row) {
        const int ty = yTop + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            std::memcpy(&pixels_[(size_t(ty) * size_t(width_) + size_t(tx)) * 4], rgba + (size_t(row) * size_t(w) + size_t(col)) * 4, 4);
            if (!alpha_.empty()) alpha_[size_t(ty) * size_t(width_) + size_t(tx)] = rgba[(size_t(row) * size_t(w) + size_t(col)) * 4 + 3];
        }
    }
    options_.mipmaps = false;
    updatable_ = true;
    dirty_ = true;
}

}  // namespace engine
