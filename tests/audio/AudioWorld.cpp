/*
 * Starts test worlds with the audio types registered and audio switched on, and can give a test
 * its own asset folder with generated tones. UseOwnLark fills that folder and lists it ahead of
 * the runtime's asset roots; TearDown deletes it again through ownRoot_.
 */
#include "tests/audio/AudioWorld.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "audio/AudioTypes.h"
#include "engine/data/Resources.h"

namespace fizztest {

engine::GameDefinition AudioGame() {
    engine::GameDefinition d;
    d.registerTypes = game::RegisterAudioTypes;
    return d;
}

void AudioWorld::TearDown() {
    // The world ends before its files go; the error code below keeps a failed deletion from
    // throwing.
    TestWorld::TearDown();
    if (!ownRoot_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownRoot_, ec);
    }
}

void AudioWorld::StartAudio() {
    WorldOptions options;
    options.game = AudioGame();
    options.audio = true;
    StartWorld(options);
}

void AudioWorld::UseOwnLark(const std::string& larkJson, const std::vector<std::string>& toneClips,
                            float seconds) {
    // The process id keeps test processes running side by side out of each other's folder.
    ownRoot_ = std::filesystem::temp_directory_path() / ("fizz-lark-" + std::to_string(getpid()));
    std::filesystem::remove_all(ownRoot_);
    std::filesystem::create_directories(ownRoot_ / "templates");
    std::filesystem::create_directories(ownRoot_ / "sounds");
    if (!larkJson.empty()) std::ofstream(ownRoot_ / "templates" / "Lark.json") << larkJson;
    float hz = 330.f;
    for (const auto& name : toneClips) {
        WriteToneWav(ownRoot_ / "sounds" / (name + ".wav"), seconds, hz);
        // Each clip is pitched higher than the one before: 330 Hz, then 369.6 Hz.
        hz *= 1.12f;
    }
    std::vector<std::filesystem::path> roots{ownRoot_};
    for (const auto& r : engine::Runtime::AssetRoots()) roots.push_back(r);
    engine::Resources::SetRoots(roots);
}

bool AudioWorld::HaveSynthesisedSounds() {
    return std::filesystem::exists(std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "assets" / "sounds" /
                                   "Set1_Layer0.wav");
}

void AudioWorld::RunSeconds(float seconds) {
    // Sixty frames make a second; rounding keeps a product just below a whole number from losing a
    // frame.
    Frames(static_cast<int>(std::lround(seconds * 60.f)));
}

void WriteToneWav(const std::filesystem::path& file, float seconds, float hz, float amplitude) {
    const uint32_t rate = 44100;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Bytes go out in memory order, so the host must be little-endian, as the format is.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size leaves out the first 8 of the 44 header bytes: one second is 44100 frames, so 36 +
    // 88200 = 88236.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // An amplitude above 1 would leave the 16-bit range.
        const double v = amplitude * std::sin(2.0 * 3.14159265358979 * hz * i / rate);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
    }
}

}  // namespace fizztest
