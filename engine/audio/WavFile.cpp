/*
 * Makes clips out of WAV files by one of two routes. LoadWavClip first tries WavStream::Open and
 * keeps the stream if it is long enough; otherwise ReadWav decodes the whole file through SDL. A
 * failed decode ends in SilentClip, so the game still gets a clip. A clip read whole also carries
 * a callback that runs ReadWav on the same path again.
 */
#include "engine/audio/WavFile.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/audio/WavStream.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> SilentClip(const std::string& name) {
    return AudioClip::Create(name, 44100, 1, 44100);
}

namespace {

struct WavPcm {
    std::vector<int16_t> pcm;
    int channels = 1;
    int frequency = 44100;
};

// The file's samples as 16-bit, one or two channels; false with `error` set when it cannot be read.
bool ReadWav(const std::filesystem::path& file, WavPcm& out, std::string& error) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    // The 1 makes SDL close `in` whether or not the load succeeds, so nothing here closes it. On
    // success `data` belongs to SDL and has to go back through SDL_FreeWAV on every way out.
    if (!in || !SDL_LoadWAV_RW(in, 1, &format, &data, &length)) {
        error = std::string("is not a readable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    out.channels = format.channels >= 2 ? 2 : 1;
    out.frequency = format.freq;
    SDL_AudioCVT cvt;
    // Negative means no conversion exists, 0 that the samples already fit, 1 that SDL_ConvertAudio
    // must run. The rate is the same on both sides, so only sample format and channel count
    // change.
    const int need = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                                       static_cast<Uint8>(out.channels), format.freq);
    if (need < 0) {
        error = std::string("has a sample format that cannot be converted (") + SDL_GetError() + ")";
        SDL_FreeWAV(data);
        return false;
    }
    if (!need) {  // 16-bit already: one copy
        // The division drops an odd trailing byte: 5 bytes make 2 samples.
        out.pcm.resize(length / sizeof(int16_t));
        std::memcpy(out.pcm.data(), data, out.pcm.size() * sizeof(int16_t));
        SDL_FreeWAV(data);
        return true;
    }
    // SDL converts in place and may need more room than the input on the way, hence the factor
    // len_mult. The finished size is len_cvt, which can be smaller than this buffer.
    std::vector<Uint8> bytes(static_cast<size_t>(length) * cvt.len_mult);
    std::memcpy(bytes.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = std::string("could not be converted (") + SDL_GetError() + ")";
        return false;
    }
    out.pcm.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    std::memcpy(out.pcm.data(), bytes.data(), out.pcm.size() * sizeof(int16_t));
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> LoadWavClip(const std::string& name, const std::filesystem::path& file) {
    // A stream that is too short is released at the end of this `if`, which closes its file before
    // ReadWav opens it again.
    if (auto stream = WavStream::Open(file);
        stream && stream->frames() > AudioClip::kStreamAboveSeconds * stream->frequency()) {
        if (stream->frames() < stream->declaredFrames())
            Log::Error("Audio: " + file.string() + " holds " + std::to_string(stream->frames()) + " of the " +
                       std::to_string(stream->declaredFrames()) +
                       " sample frames its header announces; the clip '" + name + "' plays what it holds");
        return AudioClip::Streamed(name, std::move(stream));
    }
    WavPcm wav;
    std::string error;
    if (!ReadWav(file, wav, error)) {
        Log::Error("Audio: " + file.string() + " " + error + "; the clip '" + name + "' plays silence");
        return SilentClip(name);
    }
    auto clip = AudioClip::FromPcm16(name, std::move(wav.pcm), wav.channels, wav.frequency);
    // The path and name are captured by copy because the callback outlives this call. If the file
    // has become unreadable, it returns an empty vector.
    clip->SetReread([file, name] {
        WavPcm again;
        std::string error;
        if (!ReadWav(file, again, error))
            Log::Error("Audio: " + file.string() + " " + error + " on reading it again; the clip '" + name +
                       "' is silent");
        return std::move(again.pcm);
    });
    return clip;
}

}  // namespace engine
