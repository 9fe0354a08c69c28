/*
 * Plays the part of a sample array that stays on disk. Open walks the RIFF chunks once and notes
 * the channels, rate, length and byte offset of the samples; Read then seeks from that offset on
 * every call, so calls may come in any order. All reads of a stream share one file position, so
 * two threads must not read it at the same time.
 */
#include "engine/audio/WavStream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint32_t Le32(const uint8_t* p) {
    // The top byte is made unsigned before the shift, as 128 or more shifted by 24 would not fit
    // an int. Bytes 44 AC 00 00 (hex) give 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool ReadExactly(SDL_RWops* in, void* out, size_t bytes) {
    return SDL_RWread(in, out, 1, bytes) == bytes;
}

}  // namespace

std::shared_ptr<WavStream> WavStream::Open(const std::filesystem::path& file) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) return nullptr;
    std::shared_ptr<WavStream> s(new WavStream());
    // The stream owns the handle from here, so each later `return nullptr` closes the file through
    // the destructor.
    s->in_ = in;
    s->file_ = file;
    const Sint64 size = SDL_RWsize(in);
    uint8_t riff[12];
    // 44 bytes is the smallest plain header: 12 for RIFF, 24 for the format chunk and 8 for the
    // data chunk's head.
    if (size < 44 || !ReadExactly(in, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return nullptr;
    bool haveFormat = false;
    for (;;) {
        uint8_t chunk[8];
        if (!ReadExactly(in, chunk, 8)) return nullptr;
        const uint32_t length = Le32(chunk + 4);
        const Sint64 body = SDL_RWtell(in);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t f[40] = {};
            if (length < 16 || !ReadExactly(in, f, std::min<size_t>(length, sizeof f))) return nullptr;
            uint16_t tag = Le16(f);
            // The extensible header names its format in the first two bytes of its sub-format.
            if (tag == 0xFFFE && length >= 26) tag = Le16(f + 24);
            const int channels = Le16(f + 2);
            const int frequency = static_cast<int>(Le32(f + 4));
            const int bits = Le16(f + 14);
            // The frame size must be exactly channels * 2, 4 for stereo, because Read computes its
            // offsets from that packing.
            if (tag != 1 || bits != 16 || channels < 1 || channels > 2 || Le16(f + 12) != channels * 2 ||
                frequency < 1 || frequency > 384000)
                return nullptr;
            s->channels_ = channels;
            s->frequency_ = frequency;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Frames cannot be counted before the channel count is known, so the format chunk has
            // to come first.
            if (!haveFormat) return nullptr;
            const int frameBytes = s->channels_ * 2;
            const int64_t held = std::max<int64_t>(0, size - body);
            const auto clamp = [](int64_t v) { return static_cast<int>(std::min<int64_t>(v, INT32_MAX)); };
            // A stereo header announcing 4000 bytes declares 1000 frames; if only 3000 bytes
            // follow, frames_ becomes 750.
            s->declaredFrames_ = clamp(length / frameBytes);
            s->frames_ = std::min(s->declaredFrames_, clamp(held / frameBytes));
            s->dataOffset_ = body;
            return s;
        }
        // Chunks are padded to an even length.
        if (SDL_RWseek(in, body + length + (length & 1), RW_SEEK_SET) < 0) return nullptr;
    }
}

WavStream::~WavStream() {
    if (in_) SDL_RWclose(in_);
}

int WavStream::Read(int first, int count, int16_t* out, const std::string& clipName) {
    if (first < 0 || count <= 0 || first >= frames_) return 0;
    // Cutting the request at the known end keeps an ordinary end of clip from being logged as
    // trouble below.
    count = std::min(count, frames_ - first);
    const int frameBytes = channels_ * 2;
    size_t got = 0;
    // Widening `first` before multiplying keeps the byte offset right in files beyond 2 GB. The
    // read counts in whole frames, so `got` never includes part of one.
    if (SDL_RWseek(in_, dataOffset_ + static_cast<int64_t>(first) * frameBytes, RW_SEEK_SET) >= 0)
        got = SDL_RWread(in_, out, static_cast<size_t>(frameBytes), static_cast<size_t>(count));
    if (static_cast<int>(got) < count && !troubleLogged_) {
        troubleLogged_ = true;
        Log::Error("Audio: " + file_.string() + " could not be read past sample frame " +
                   std::to_string(first + got) + " of " + std::to_string(frames_) + "; the clip '" +
                   clipName + "' plays what was read");
    }
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    // WAV samples are little-endian, so a big-endian machine swaps each one in place.
    for (size_t i = 0; i < got * channels_; ++i) out[i] = static_cast<int16_t>(SDL_Swap16(out[i]));
#endif
    return static_cast<int>(got);
}

}  // namespace engine
