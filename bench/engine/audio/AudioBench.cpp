// What the audio module costs the frame: keeping 35 playing voices (the music engine's effect pool)
// in step with their objects and the listener, on OpenAL's null device, which mixes them meanwhile
// on its own thread.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/SoundGroupPlayer.h"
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
    Resources::SetAssetLoader(AudioClip::kAssetKind, [](const std::string&) -> std::shared_ptr<Asset> { return Tone(); });
    SoundGroupPlayer::SetGroups({SoundGroup{"click", {"click"}, 1.f, 1.f, 4, false}});
    for (auto _ : state) benchmark::DoNotOptimize(SoundGroupPlayer::Play("click", 1.f).played);
    Finish(state, voices);
}
BENCHMARK(BM_SoundGroupPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
