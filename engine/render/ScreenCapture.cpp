#include "engine/render/ScreenCapture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"

namespace engine {
namespace {

struct Request {
    std::function<void(const RgbImage&)> done;
    bool armed = false;
};

struct CaptureState {
    std::vector<Request> requests;
    std::vector<uint8_t> rgba;  // read-back buffer, kept between captures
    RgbImage shot;
    bool reportedNoSurface = false;
};

CaptureState& S() {
    static CaptureState s;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.capture", [] { ScreenCapture::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}

SDL_Surface* WrapRgb(const RgbImage& image) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.bytes.data()), image.width, image.height, 24,
                                              image.width * 3, SDL_PIXELFORMAT_RGB24);
}

}  // namespace

bool ScreenCapture::ReadFrame(RgbImage& out) {
    RenderSystem* rs = RenderSystem::current();
    RenderWindow* w = rs ? rs->window() : nullptr;
    if (!w || !gl::HasContext()) {
        if (!S().reportedNoSurface) {
            S().reportedNoSurface = true;
            Log::Error("ScreenCapture: there is no GL surface to read; the picture is empty");
        }
        out = RgbImage{};
        return false;
    }
    const Rect a = w->drawArea();
    const int width = int(a.width), height = int(a.height);
    std::vector<uint8_t>& rgba = S().rgba;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(int(a.x), int(a.y), width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::CheckError("ScreenCapture::ReadFrame");
    out.width = width;
    out.height = height;
    out.bytes.resize(size_t(width) * size_t(height) * 3);
    // GL rows start at the bottom; pictures start at the top.
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
        uint8_t* dst = out.bytes.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            src += 4;
            dst += 3;
        }
    }
    return true;
}

RgbImage ScreenCapture::ReadFrame() {
    RgbImage out;
    ReadFrame(out);
    return out;
}

void ScreenCapture::RequestNextFrame(std::function<void(const RgbImage&)> done) {
    if (done) S().requests.push_back(Request{std::move(done), false});
}

bool ScreenCapture::hasPendingRequest() { return !S().requests.empty(); }

void ScreenCapture::ArmRequests() {
    for (auto& r : S().requests) r.armed = true;
}

void ScreenCapture::ServeRequests() {
    CaptureState& s = S();
    if (s.requests.empty()) return;
    std::vector<Request> due;
    for (auto it = s.requests.begin(); it != s.requests.end();) {
        if (it->armed) {
            due.push_back(std::move(*it));
            it = s.requests.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    ReadFrame(s.shot);
    for (auto& r : due) r.done(s.shot);
}

bool ScreenCapture::SavePng(const RgbImage& image, const std::string& path) {
    if (image.empty()) {
        Log::Error("ScreenCapture: an empty picture cannot be saved to " + path);
        return false;
    }
    SDL_Surface* s = WrapRgb(image);
    if (!s) {
        Log::Error(std::string("ScreenCapture: ") + SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("ScreenCapture: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::vector<uint8_t> ScreenCapture::EncodePng(const RgbImage& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    SDL_Surface* s = WrapRgb(image);
    if (!s) return out;
    // A growing memory stream: SDL's RWops over a buffer cannot grow, so write through callbacks.
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* b = static_cast<const uint8_t*>(p);
        v->insert(v->end(), b, b + size * n);
        return n;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    return out;
}

RgbImage ScreenCapture::LoadPng(const std::string& path) {
    RgbImage out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("ScreenCapture: cannot read " + path + ": " + IMG_GetError());
        return out;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return out;
    out.width = rgb->w;
    out.height = rgb->h;
    out.bytes.resize(size_t(rgb->w) * size_t(rgb->h) * 3);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(out.bytes.data() + size_t(y) * size_t(rgb->w) * 3,
                    static_cast<const uint8_t*>(rgb->pixels) + size_t(y) * size_t(rgb->pitch), size_t(rgb->w) * 3);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return out;
}

void ScreenCapture::Reset() {
    CaptureState& s = S();
    s.requests.clear();
    s.rgba.clear();
    s.rgba.shrink_to_fit();
    s.shot = RgbImage{};
    s.reportedNoSurface = false;
}

}  // namespace engine
