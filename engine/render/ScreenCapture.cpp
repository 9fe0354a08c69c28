/*
 * Copies the drawing area back from GL as top-down RGB, on the spot or through queued callbacks,
 * and reads and writes picture files. A queued request is first armed and then served, so
 * ArmRequests must run before ServeRequests for a frame to reach its callback. The queue, the
 * read-back buffer and the last shot live in one process-wide state that Reset empties.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Gl.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"

namespace engine {
namespace {

// A request starts unarmed; one made after ArmRequests has run stays queued for a later frame.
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
    // The static initialiser registers the reset hook once, on first use of the state. The hook
    // calls S() again only when it runs, after both statics are ready.
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.capture", [] { ScreenCapture::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}

}  // namespace

bool ScreenCapture::ReadFrame(RgbImage& out) {
    RenderSystem* rs = RenderSystem::current();
    RenderWindow* w = rs ? rs->window() : nullptr;
    if (!w || !gl::HasContext()) {
        // Logged once until Reset, so a caller asking every frame does not flood the log.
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
    // Reads from the drawing area's corner, which leaves the letterbox bars out of the picture.
    glReadPixels(int(a.x), int(a.y), width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::CheckError("ScreenCapture::ReadFrame");
    out.width = width;
    out.height = height;
    out.bytes.resize(size_t(width) * size_t(height) * 3);
    // GL rows start at the bottom; pictures start at the top.
    for (int y = 0; y < height; ++y) {
        // Takes rows from the far end: with height 4, picture row 0 comes from GL row 3. Alpha is
        // dropped on the way, four bytes in and three out.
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
    // An empty function is ignored, since calling it later would throw.
    if (done) S().requests.push_back(Request{std::move(done), false});
}

bool ScreenCapture::hasPendingRequest() { return !S().requests.empty(); }

void ScreenCapture::ArmRequests() {
    for (auto& r : S().requests) r.armed = true;
}

void ScreenCapture::ServeRequests() {
    CaptureState& s = S();
    if (s.requests.empty()) return;
    // Due requests leave the queue before any callback runs, so a callback may ask again without
    // disturbing this loop, and its new request waits unarmed. Moving them front to back keeps the
    // order asked.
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
    // One read serves every due callback. They still run when it fails, with an empty picture. The
    // shot is reused by the next capture, so a callback that keeps the picture must copy it.
    ReadFrame(s.shot);
    for (auto& r : due) r.done(s.shot);
}

bool ScreenCapture::SavePng(const RgbImage& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!EncodePngBytes(image, bytes, error)) {
        Log::Error("ScreenCapture: cannot encode " + path + ": " + error);
        return false;
    }
    // Written beside, then renamed: a reader never sees half a picture.
    const std::string tmp = path + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. The file is closed
    // even after a short write, and renamed only if both steps succeeded.
    const bool closed = f && std::fclose(f) == 0;
    if (!written || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        Log::Error("ScreenCapture: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

std::vector<uint8_t> ScreenCapture::EncodePng(const RgbImage& image) {
    std::vector<uint8_t> out;
    std::string error;
    if (!EncodePngBytes(image, out, error)) Log::Error("ScreenCapture: cannot encode a picture: " + error);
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
    // Copied row by row because SDL may pad rows: 3 pixels take 9 bytes, but the pitch can be 12.
    // RgbImage has no padding.
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(out.bytes.data() + size_t(y) * size_t(rgb->w) * 3,
                    static_cast<const uint8_t*>(rgb->pixels) + size_t(y) * size_t(rgb->pitch), size_t(rgb->w) * 3);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return out;
}

// Waiting callbacks are dropped without being called.
void ScreenCapture::Reset() {
    CaptureState& s = S();
    s.requests.clear();
    s.rgba.clear();
    // Clearing alone would keep the buffer's capacity, which is a whole frame of pixels.
    s.rgba.shrink_to_fit();
    s.shot = RgbImage{};
    s.reportedNoSurface = false;
}

}  // namespace engine
