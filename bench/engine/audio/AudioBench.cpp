// What the audio module costs the frame: keeping 35 playing voices (the music engine's effect pool)
// in step with their objects and the listener, on OpenAL's null device, which mixes them meanwhile
// on its own thread; and keeping the drink scene's music fed as it streams from its file, on a
// loopback device that mixes one frame's audio (1/60 s) between two frame-end updates.
// FIZZ_BENCH_AUDIO_WAV=DIR also saves 70 s of that music (past its loop point) as the mixer made it,
// streamed and held whole, to DIR/streamed.wav and DIR/whole.wav, for listening and sox.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"

using namespace engine;

namespace {

constexpr int kVoices = 35;

std::shared_ptr<AudioClip> Tone() {
    auto clip = AudioClip::Create("tone", 44100, 1, 44100);
    std::vector<float> data(44100);
    for (size_t i = 0; i < data.size(); ++i) data[i] = 0.3f * std::sin(0.0627f * static_cast<float>(i));
    clip->SetData(data);
    return clip;
}

// 35 looping voices set up as the effect pool sets them: Doppler 0, range 800, half 3D, linear.
std::vector<AudioSource*> StartVoices() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    ResetProcessState();
    InstallAudio();
    auto clip = Tone();
    std::vector<AudioSource*> voices;
    for (int i = 0; i < kVoices; ++i) {
        SceneObject* o = SceneObject::Create("Sound Effect Source " + std::to_string(i));
        o->transform()->setPosition({static_cast<float>(i) - 17.f, 2.f, 0.f});
        auto* s = o->AddComponent<AudioSource>();
        s->setDopplerLevel(0);
        s->setMaxDistance(800);
        s->setSpatialBlend(0.5f);
        s->setRolloffMode(AudioRolloffMode::Linear);
        s->setLoop(true);
        s->setClip(clip);
        s->Play();
        voices.push_back(s);
    }
    return voices;
}

void Finish(benchmark::State& state, const std::vector<AudioSource*>& voices) {
    int playing = 0;
    for (auto* v : voices) playing += v->isPlaying();
    state.counters["playing"] = playing;
    state.counters["device"] = Audio::hasDevice() ? 1 : 0;
    ResetProcessState();
}

// Every voice's object moved since the last frame: each sends a new position and gain.
void BM_UpdateVoices_AllMoving(benchmark::State& state) {
    auto voices = StartVoices();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (size_t i = 0; i < voices.size(); ++i) {
            voices[i]->transform()->setPosition({static_cast<float>(i) - 17.f + std::sin(t), 2.f, 0.f});
        }
        Audio::UpdateVoices();
    }
    Finish(state, voices);
}
BENCHMARK(BM_UpdateVoices_AllMoving)->Unit(benchmark::kMicrosecond);

// Nothing moved: the values are compared and nothing is sent.
void BM_UpdateVoices_Still(benchmark::State& state) {
    auto voices = StartVoices();
    for (auto _ : state) Audio::UpdateVoices();
    Finish(state, voices);
}
BENCHMARK(BM_UpdateVoices_Still)->Unit(benchmark::kMicrosecond);

// The state query a caller makes per voice each frame (drink_one's "is my voice still playing").
void BM_IsPlaying_35(benchmark::State& state) {
    auto voices = StartVoices();
    for (auto _ : state) {
        int n = 0;
        for (auto* v : voices) n += v->isPlaying();
        benchmark::DoNotOptimize(n);
    }
    Finish(state, voices);
}
BENCHMARK(BM_IsPlaying_35)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the 35 voices and nothing else in the scene.
void BM_Frame_35Voices(benchmark::State& state) {
    auto voices = StartVoices();
    for (auto _ : state) Engine::RunFrame(1.f / 60.f);
    Finish(state, voices);
}
BENCHMARK(BM_Frame_35Voices)->Unit(benchmark::kMicrosecond);

// One sound-group request taking over a busy voice (the worst case of a play).
void BM_SoundGroupPlay(benchmark::State& state) {
    auto voices = StartVoices();
    Resources::SetAssetLoader(AudioClip::kAssetKind,
                              [](const std::string&) -> std::shared_ptr<Asset> { return Tone(); });
    SoundGroupPlayer::SetGroups({SoundGroup{"click", {"click"}, 1.f, 1.f, 4, false}});
    for (auto _ : state) benchmark::DoNotOptimize(SoundGroupPlayer::Play("click", 1.f).played);
    Finish(state, voices);
}
BENCHMARK(BM_SoundGroupPlay)->Unit(benchmark::kMicrosecond);

// ---- Streamed music ----

constexpr int kFrameSamples = 735;  // 1/60 s at the loopback device's 44.1 kHz

std::filesystem::path MusicFile() {
    return std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "assets" / "sounds" / "thejazzpiano.wav";
}

// The game's music on a loopback device, looping: streamed from its file, or held whole.
AudioSource* StartMusic(bool streamed) {
    ResetProcessState();
    AudioSettings settings;
    settings.loopback = true;
    InstallAudio(settings);
    auto clip = LoadWavClip("thejazzpiano", MusicFile());
    if (!streamed && clip->streamed())
        clip = AudioClip::FromPcm16("whole", clip->pcm(), clip->channels(), clip->frequency());
    auto* s = SceneObject::Create("Music")->AddComponent<AudioSource>();
    s->setClip(clip);
    s->setLoop(true);
    s->setVolume(0.8f);
    s->Play();
    return s;
}

void WriteWav16(const std::filesystem::path& file, const std::vector<float>& stereo) {
    auto put = [](std::ofstream& o, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) o.put(static_cast<char>(v >> (8 * i) & 0xff));
    };
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    const auto bytes = static_cast<uint32_t>(stereo.size() * 2);
    o << "RIFF";
    put(o, 36 + bytes, 4);
    o << "WAVEfmt ";
    put(o, 16, 4), put(o, 1, 2), put(o, 2, 2), put(o, 44100, 4), put(o, 44100 * 4, 4), put(o, 4, 2),
        put(o, 16, 2);
    o << "data";
    put(o, bytes, 4);
    for (float v : stereo)
        put(o, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767))), 2);
}

void SaveMixes() {
    static bool saved = false;
    const char* dir = std::getenv("FIZZ_BENCH_AUDIO_WAV");
    if (saved || !dir) return;
    saved = true;
    for (bool streamed : {true, false}) {
        StartMusic(streamed);
        std::vector<float> mix(static_cast<size_t>(70 * 60) * 2 * kFrameSamples);
        for (size_t at = 0; at < mix.size(); at += 2 * kFrameSamples) {
            Audio::UpdateVoices();
            Audio::Render(std::span<float>(mix.data() + at, 2 * kFrameSamples));
        }
        WriteWav16(std::filesystem::path(dir) / (streamed ? "streamed.wav" : "whole.wav"), mix);
    }
    ResetProcessState();
}

// One frame end: the update (timed) after a frame's worth of mixing (not timed). Counts the slowest
// update, which is one that refills a buffer.
void MusicFrames(benchmark::State& state, bool streamed) {
    if (!std::filesystem::exists(MusicFile())) {
        state.SkipWithError("no synthesised sounds (build the game's assets first)");
        return;
    }
    SaveMixes();
    AudioSource* music = StartMusic(streamed);
    std::vector<float> block(2 * kFrameSamples);
    double slowest = 0;
    for (auto _ : state) {
        Audio::Render(block);
        const auto start = std::chrono::steady_clock::now();
        Audio::UpdateVoices();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, took);
        state.SetIterationTime(took);
    }
    state.counters["slowestUs"] = slowest * 1e6;
    state.counters["playing"] = music->isPlaying();
    state.counters["musicSeconds"] = music->time();
    ResetProcessState();
}

void BM_UpdateVoices_StreamedMusic(benchmark::State& state) {
    MusicFrames(state, true);
}
BENCHMARK(BM_UpdateVoices_StreamedMusic)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same music held whole in one buffer, for comparison.
void BM_UpdateVoices_WholeMusic(benchmark::State& state) {
    MusicFrames(state, false);
}
BENCHMARK(BM_UpdateVoices_WholeMusic)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A streamed play's start (the shared first second queued, no file read) and a seek into the middle
// (a second read from the file at once).
void BM_StreamedMusicStartAndSeek(benchmark::State& state) {
    if (!std::filesystem::exists(MusicFile())) {
        state.SkipWithError("no synthesised sounds (build the game's assets first)");
        return;
    }
    AudioSource* music = StartMusic(true);
    const int middle = music->clip()->samples() / 2;
    for (auto _ : state) {
        music->Play();
        music->setTimeSamples(middle);
    }
    state.counters["playing"] = music->isPlaying();
    ResetProcessState();
}
BENCHMARK(BM_StreamedMusicStartAndSeek)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
