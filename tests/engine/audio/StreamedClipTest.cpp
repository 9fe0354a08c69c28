// Long clips stream from their file through a few small buffers. What the mixer makes of a stream is
// checked against the same samples held whole, on a loopback device (it mixes only when asked, so
// two plays can be compared sample by sample): a source playing the streamed clip and one playing
// the negated samples whole cancel to silence exactly when both play the same samples at the same
// moments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/InstallAudio.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using fizztest::AudioTest;

namespace {

// Noise over a slow tone: any slip of one sample shows.
std::vector<int16_t> Music(float seconds, int channels, int frequency) {
    const int frames = static_cast<int>(seconds * frequency);
    std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
    uint32_t seed = 12345;
    for (size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<int32_t>(seed >> 16 & 0x7fff) - 16384;
        out[i] =
            static_cast<int16_t>(0.5 * noise + 8000 * std::sin(0.01 * static_cast<double>(i / channels)));
    }
    return out;
}

std::vector<int16_t> Negated(std::vector<int16_t> v) {
    for (auto& s : v) s = static_cast<int16_t>(-s);
    return v;
}

AudioSource* Voice(std::shared_ptr<AudioClip> clip) {
    auto* source = SceneObject::Create("Voice")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->setClip(std::move(clip));
    return source;
}

class LoopbackAudio : public AudioTest {
  protected:
    AudioSettings InstallSettings() override {
        AudioSettings settings;
        settings.loopback = true;
        return settings;
    }
    void SetUp() override {
        AudioTest::SetUp();
        ASSERT_TRUE(Audio::hasDevice());
    }
    // A streamed clip of `samples` from sounds/<name>.wav.
    std::shared_ptr<AudioClip> StreamedClip(const std::string& name, const std::vector<int16_t>& samples,
                                            int channels, int frequency) {
        fizztest::WriteWav(root_ / "sounds" / (name + ".wav"), samples, channels, frequency);
        auto clip = Resources::Load<AudioClip>(name);
        EXPECT_TRUE(clip && clip->streamed());
        return clip;
    }
    // Mixes `seconds` a frame (1/60 s) at a time, each after the audio module's frame-end update;
    // `eachFrame` runs before every update. Returns the peak and the RMS of the mix.
    struct Mix {
        float peak = 0;
        float rms = 0;
    };
    Mix Render(double seconds, const std::function<void()>& eachFrame = {}) {
        constexpr int kFrame = 735;
        std::vector<float> block(2 * kFrame);
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        double sum = 0;
        Mix mix;
        for (int f = 0; f < frames; ++f) {
            if (eachFrame) eachFrame();
            Audio::UpdateVoices();
            EXPECT_TRUE(Audio::Render(block));
            for (float v : block) {
                mix.peak = std::max(mix.peak, std::abs(v));
                sum += static_cast<double>(v) * v;
            }
        }
        mix.rms = frames ? static_cast<float>(std::sqrt(sum / (frames * 2.0 * kFrame))) : 0.f;
        return mix;
    }
};

// Whatever the streamed voice does, the whole one does alike; a residue above float rounding means
// the stream played other samples or at other moments.
constexpr float kSilent = 1e-5f;

struct Shape {
    const char* label;
    int channels;
    int frequency;
    float pitch;
};
void PrintTo(const Shape& c, std::ostream* os) {
    *os << c.label;
}

class StreamedMatchesWhole : public LoopbackAudio, public ::testing::WithParamInterface<Shape> {};

TEST_P(StreamedMatchesWhole, AcrossTheLoopPointASeekAPauseAndTheEnd) {
    const Shape shape = GetParam();
    const auto samples = Music(6.f, shape.channels, shape.frequency);
    auto streamed = StreamedClip("music", samples, shape.channels, shape.frequency);
    auto whole = AudioClip::FromPcm16("whole", Negated(samples), shape.channels, shape.frequency);
    ASSERT_FALSE(whole->streamed());
    AudioSource* a = Voice(streamed);
    AudioSource* b = Voice(whole);
    const auto both = [&](auto&& f) {
        f(a);
        f(b);
    };
    both([&](AudioSource* s) {
        s->setLoop(true);
        s->setPitch(shape.pitch);
        s->setTime(5.6f);  // 0.4 s before the loop point
        s->Play();
    });
    const auto samePosition = [&] { EXPECT_EQ(a->timeSamples(), b->timeSamples()); };
    EXPECT_LT(Render(1.5, samePosition).peak, kSilent) << "across the loop point";
    ASSERT_TRUE(a->isPlaying());
    EXPECT_LT(a->time(), 2.f) << "went round";

    both([](AudioSource* s) { s->setTimeSamples(s->clip()->samples() / 2); });
    EXPECT_LT(Render(0.5, samePosition).peak, kSilent) << "after a seek while playing";

    both([](AudioSource* s) { s->Pause(); });
    EXPECT_FALSE(a->isPlaying());
    const int paused = a->timeSamples();
    Render(0.2);
    EXPECT_EQ(a->timeSamples(), paused);
    both([](AudioSource* s) { s->setTimeSamples(1000); });  // a seek while paused holds until UnPause
    EXPECT_EQ(a->timeSamples(), 1000);
    both([](AudioSource* s) { s->UnPause(); });
    EXPECT_LT(Render(0.5, samePosition).peak, kSilent) << "after a pause and a seek";

    // Loop off near the end, after the stream has queued past the loop point: it ends like the whole
    // clip, at the same moment. (It queues again from the frame playing: where the voice is
    // resampled, that slips by under a frame, so only a clip at the device's rate and pitch 1 stays
    // exact.)
    both([](AudioSource* s) { s->setTime(5.5f); });
    Render(0.2);
    both([](AudioSource* s) { s->setLoop(false); });
    const Mix end = Render(1.5, [&] {
        samePosition();
        EXPECT_EQ(a->isPlaying(), b->isPlaying());
    });
    if (shape.frequency == 44100 && shape.pitch == 1.f) {
        EXPECT_LT(end.peak, kSilent) << "to the end";
    }
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->timeSamples(), 0);

    // And all of that was heard: the streamed voice alone.
    a->setLoop(true);
    a->Play();
    EXPECT_GT(Render(0.5).rms, 0.05f);

    // The voice then loops a short clip held whole: OpenAL's own loop (off for a stream) is back.
    a->setClip(AudioClip::FromPcm16("short", std::vector<int16_t>(2000 * shape.channels, 1000),
                                    shape.channels, shape.frequency));
    a->Play();
    Render(0.5);
    EXPECT_TRUE(a->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Clips, StreamedMatchesWhole,
                         ::testing::Values(Shape{"Stereo44kAtPitch1", 2, 44100, 1.f},
                                           Shape{"Mono22kResampledAtPitch1_3", 1, 22050, 1.3f}),
                         [](const auto& info) { return std::string(info.param.label); });

// Layers of the music start together: scheduled streams stay sample-aligned with each other, and two
// sources streaming one clip at different places each play their own part.
TEST_F(LoopbackAudio, ScheduledStreamsStartTogether) {
    const auto samples = Music(8.f, 1, 44100);
    auto layer = StreamedClip("layer", samples, 1, 44100);
    auto negatedLayer = StreamedClip("negated", Negated(samples), 1, 44100);
    AudioSource* a = Voice(layer);
    AudioSource* b = Voice(negatedLayer);
    AudioSource* c = Voice(layer);
    AudioSource* d = Voice(AudioClip::FromPcm16("whole", Negated(samples), 1, 44100));
    const double at = AudioSettings::dspTime() + 0.1;
    a->PlayScheduled(at);
    b->PlayScheduled(at);
    for (AudioSource* s : {c, d}) {
        s->setTime(3.f);
        s->Play();
    }
    Render(0.05);
    EXPECT_TRUE(a->isScheduled());
    EXPECT_LT(Render(2.0).peak, kSilent);
    EXPECT_TRUE(a->isPlaying() && !a->isScheduled());
    EXPECT_EQ(a->timeSamples(), b->timeSamples());
    EXPECT_GT(c->timeSamples() - a->timeSamples(), 3 * 44100 - 8000);
    b->setMute(true);
    d->setMute(true);
    EXPECT_GT(Render(0.3).rms, 0.05f) << "both layers were playing";
}

// A file cut short after its clip was made plays what it still holds, then ends (a loop goes round
// what it holds), with one log line.
class CutFile : public LoopbackAudio, public ::testing::WithParamInterface<bool> {};

TEST_P(CutFile, PlaysWhatReadsAndLogsOnce) {
    const bool loop = GetParam();
    const auto file = root_ / "sounds" / "cut.wav";
    auto clip = StreamedClip("cut", Music(6.f, 2, 44100), 2, 44100);
    std::filesystem::resize_file(file, 44 + 3 * 44100 * 4 + 3);  // 3 s and part of a frame
    TakeLog();
    AudioSource* source = Voice(clip);
    source->setLoop(loop);
    source->Play();
    EXPECT_GT(Render(2.5).rms, 0.05f);
    int frames = 0;
    const Mix rest = Render(4.0, [&] { frames += source->isPlaying(); });
    if (loop) {
        EXPECT_TRUE(source->isPlaying());
        EXPECT_GT(rest.rms, 0.05f);
    } else {
        EXPECT_FALSE(source->isPlaying());
        EXPECT_NEAR(frames / 60.0, 0.5, 0.1) << "ended where the file ends";
    }
    EXPECT_EQ(CountLogged("cut.wav"), 1);
    // Asked for its samples, it gives its length, silent where the file fails.
    ASSERT_EQ(clip->pcm().size(), 6u * 44100 * 2);
    EXPECT_EQ(clip->pcm().back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Plays, CutFile, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Looping" : "OneShot"; });

// Frame ends that come too far apart let the queue run dry: the voice still counts as playing, and
// the next frame end starts it again where its data ended, with one log line.
TEST_F(LoopbackAudio, AVoiceThatRunsDryGoesOnWhereItsDataEnded) {
    AudioSource* source = Voice(StreamedClip("dry", Music(6.f, 2, 44100), 2, 44100));
    source->Play();
    Render(0.5);
    const int queuedTo = source->timeSamples() + static_cast<int>(1.25 * 44100);
    std::vector<float> block(2 * 44100 * 2);
    ASSERT_TRUE(Audio::Render(block));  // two seconds with no frame end
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Render(0.5).rms, 0.05f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 1.5f);
    EXPECT_LE(source->timeSamples(), queuedTo + 44100 / 2);
    EXPECT_EQ(CountLogged("ran dry"), 1);
}

// Short files stay whole; a file whose header promises more than it holds streams what it holds.
TEST_F(LoopbackAudio, WhichClipsStreamAndWhatTheirSamplesRead) {
    const auto samples = Music(6.f, 2, 22050);
    fizztest::WriteWav(root_ / "sounds" / "short.wav", Music(4.f, 1, 44100), 1, 44100);
    EXPECT_FALSE(Resources::Load<AudioClip>("short")->streamed());

    auto clip = StreamedClip("long", samples, 2, 22050);
    EXPECT_EQ(clip->samples(), 6 * 22050);
    EXPECT_EQ(clip->pcm(), samples);
    std::vector<float> some(10);
    ASSERT_TRUE(clip->GetData(some, 40000));
    EXPECT_NEAR(some[3], samples[80003] / 32767.f, 1e-6f);

    fizztest::WriteWav(root_ / "sounds" / "promise.wav", Music(6.f, 1, 44100), 1, 44100);
    std::filesystem::resize_file(root_ / "sounds" / "promise.wav", 44 + 11 * 44100);
    TakeLog();
    auto promised = Resources::Load<AudioClip>("promise");
    EXPECT_TRUE(promised->streamed());
    EXPECT_EQ(promised->samples(), static_cast<int>(5.5 * 44100));
    EXPECT_EQ(CountLogged("promise.wav"), 1);
}

}  // namespace

namespace {

// On the real-time null device: the frame-end refill keeps a stream fed well past its first second,
// and a clip kept across a device's closing streams again on the next one; with no device at all it
// stays silent and keeps its position.
TEST_F(AudioTest, AStreamPlaysOnAcrossFramesAndDevices) {
    fizztest::WriteWav(root_ / "sounds" / "piece.wav", Music(6.f, 2, 44100), 2, 44100);
    auto clip = Resources::Load<AudioClip>("piece");
    ASSERT_TRUE(clip->streamed());
    AudioSource* source = Voice(clip);
    source->setLoop(true);
    source->Play();
    fizztest::RunFor(1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 1.2f);
    EXPECT_EQ(CountLogged("ran dry"), 0);

    ResetProcessState();
    InstallAudio();
    ASSERT_TRUE(Audio::hasDevice());
    AudioSource* again = Voice(clip);
    again->Play();
    fizztest::RunFor(0.2);
    EXPECT_TRUE(again->isPlaying());

    ResetProcessState();
    AudioSettings none;
    none.enabled = false;
    InstallAudio(none);
    AudioSource* silent = Voice(clip);
    silent->setTime(2.f);
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_NEAR(silent->time(), 2.f, 1e-4f);
}

}  // namespace
