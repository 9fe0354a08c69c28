#include "engine/audio/WavFile.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> SilentClip(const std::string& name) { return AudioClip::Create(name, 44100, 1, 44100); }

std::shared_ptr<AudioClip> LoadWavClip(const std::string& name, const std::filesystem::path& file) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in || !SDL_LoadWAV_RW(in, 1, &format, &data, &length)) {
        Log::Error("Audio: " + file.string() + " is not a readable WAV file (" + SDL_GetError() +
                   "); the clip '" + name + "' plays silence");
        return SilentClip(name);
    }
    const int channels = format.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    const int need = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                                       static_cast<Uint8>(channels), format.freq);
    if (need < 0) {
        Log::Error("Audio: " + file.string() + " has a sample format that cannot be converted (" + SDL_GetError() +
                   "); the clip '" + name + "' plays silence");
        SDL_FreeWAV(data);
        return SilentClip(name);
    }
    std::vector<Uint8> bytes(static_cast<size_t>(length) * (need ? cvt.len_mult : 1));
    std::memcpy(bytes.data(), data, length);
    SDL_FreeWAV(data);
    size_t outBytes = length;
    if (need) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("Audio: converting " + file.string() + " failed (" + SDL_GetError() + "); the clip '" + name +
                       "' plays silence");
            return SilentClip(name);
        }
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    std::vector<int16_t> pcm(outBytes / sizeof(int16_t));
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(int16_t));
    return AudioClip::FromPcm16(name, std::move(pcm), channels, format.freq);
}

}  // namespace engine
