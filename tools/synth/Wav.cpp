/*
 * Builds a complete WAV image in memory, a 44-byte header and then interleaved samples, and writes
 * it out in one call. The Put helpers only append, so the order of calls is the file layout.
 */
#include "tools/synth/Wav.h"

#include <cstdio>
#include <vector>

namespace synth {
namespace {

// Low byte first, as WAV requires: 0x1234 becomes 34 12.
void Put16(std::vector<unsigned char>& b, uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void PutTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// Clamping before the cast prevents integer wraparound: 1.5 gives 32767 and -1.0 gives -32767.
int16_t ToPcm(float v) {
    double x = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(std::lround(x));
}

}  // namespace

bool WriteWav(const std::string& path, const Sound& s) {
    const auto channels = static_cast<uint32_t>(s.channels);
    const auto frames = static_cast<uint32_t>(s.frames());
    const uint32_t dataBytes = frames * channels * 2;
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, channels);
    Put32(b, kRate);
    Put32(b, kRate * channels * 2);
    Put16(b, channels * 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        Put16(b, static_cast<uint16_t>(ToPcm(s.left[i])));
        if (channels == 2) Put16(b, static_cast<uint16_t>(ToPcm(s.right[i])));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "fizz_synth: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose stands first so that it runs even after a failed write; its result also catches
    // errors flushing buffered data.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "fizz_synth: short write to %s\n", path.c_str());
    return ok;
}

}  // namespace synth
