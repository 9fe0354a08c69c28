#pragma once
// Small DSP kit for the sound recipes: a seeded generator, filters, envelopes, oscillators, a
// reverb, a loudness meter and the mastering steps. Everything is deterministic: the same build
// writes the same files.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

inline double Mtof(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double g) { return 20.0 * std::log10(std::max(g, 1e-12)); }
inline size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }

/// PCG32: small, fast and fully deterministic across platforms.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t Next();
    double Uniform();                       // [0, 1)
    double Range(double lo, double hi);     // [lo, hi)
    float Noise();                          // [-1, 1)
    double Gauss();                         // mean 0, deviation 1
    int Below(int n);                       // [0, n)
    bool Chance(double p);

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

/// A buffer of one or two channels.
struct Sound {
    int channels = 1;
    std::vector<float> left, right;  // right is empty for mono

    static Sound MakeMono(size_t frames);
    static Sound MakeStereo(size_t frames);
    size_t frames() const { return left.size(); }
    float Peak() const;
};

/// Biquad filter after the RBJ cookbook (transposed direct form II).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;

    static Biquad Lowpass(double freq, double q);
    static Biquad Highpass(double freq, double q);
    static Biquad Bandpass(double freq, double q);  // 0 dB at the centre
    static Biquad Peaking(double freq, double q, double gainDb);
    static Biquad HighShelf(double freq, double q, double gainDb);
    static Biquad LowShelf(double freq, double q, double gainDb);

    float Process(float x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
    void Run(Mono& m) {
        for (float& s : m) s = Process(s);
    }
};

/// One-pole low-pass (and its complementary high-pass).
struct OnePole {
    double a = 1, z = 0;
    explicit OnePole(double cutoff = 1000) { SetCutoff(cutoff); }
    void SetCutoff(double cutoff) { a = 1.0 - std::exp(-kTwoPi * cutoff / kRate); }
    float Low(float x) {
        z += a * (x - z);
        return static_cast<float>(z);
    }
    float High(float x) { return x - Low(x); }
};

/// State-variable filter (topology-preserving transform); stable under fast cutoff changes.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double k = 1, a1 = 1, a2 = 0, a3 = 0;
    struct Out {
        float low, band, high;
    };
    /// Sets the coefficients (costs a tan; callers modulating fast may do it every few samples).
    void Set(double cutoff, double q);
    Out Tick(float x);
    Out Process(float x, double cutoff, double q) {
        Set(cutoff, q);
        return Tick(x);
    }
};

/// Attack-decay-sustain-release, as a function of time since the note began.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.2;
    /// Level at time t for a note held for `hold` seconds (release starts at hold).
    double At(double t, double hold) const;
    /// Seconds after which the note is silent.
    double Length(double hold) const { return hold + release * 5.0; }
};

/// Band-limited sawtooth (polyBLEP).
struct Saw {
    double phase = 0;
    float Next(double freq);
};

/// A damped sinusoid bank rendered by rotating phasors: cheap additive synthesis of partials with
/// their own frequency, amplitude and exponential decay.
class PartialBank {
public:
    void Add(double freq, double amp, double decaySeconds, double phase = 0);
    /// Adds the bank's output into `out` starting at frame 0, for `frames` frames.
    void Render(Mono& out, size_t frames) const;
    bool empty() const { return re_.empty(); }

private:
    std::vector<double> re_, im_, cr_, ci_, amp_;
};

/// Equal-power pan law: pan -1 is left, +1 right.
inline void PanGains(float pan, float& l, float& r) {
    double a = (static_cast<double>(pan) + 1.0) * kPi / 4.0;
    l = static_cast<float>(std::cos(a) * std::sqrt(2.0));
    r = static_cast<float>(std::sin(a) * std::sqrt(2.0));
}

/// Mixes `src` into `dst` at frame `start`; with `wrap` the part past the end comes round to the start,
/// so note tails of a loop ring into its beginning and the loop joins without a seam.
void MixInto(Sound& dst, const Mono& src, long start, float gain, float pan, bool wrap);
/// The same into a mono buffer.
void MixInto(Mono& dst, const Mono& src, long start, float gain, bool wrap);

struct ReverbParams {
    double roomSize = 0.7;  // 0..1, longer tail
    double damping = 0.5;   // 0..1, darker tail
    double wet = 0.25;      // level of the tail
    double dry = 1.0;
    double width = 1.0;     // stereo spread of the tail
    double preDelay = 0.012;
    double lowCut = 200;    // the tail's high-pass, keeps the bass dry
};
/// Freeverb-style stereo reverb (eight combs and four all-passes per side). With `loop` the input is
/// run through twice and the second pass kept, so the tail of the end rings into the start.
void ApplyReverb(Sound& s, const ReverbParams& p, bool loop);

/// Integrated loudness after ITU-R BS.1770-4 (K-weighting, 400 ms blocks, both gates), in LUFS.
double IntegratedLufs(const Sound& s);

/// Sample-peak limiter with 3 ms look-ahead; `loop` treats the buffer as circular.
void Limit(Sound& s, double ceilingDb, bool loop);
/// The limiter's gain for each frame, without applying it (to limit several stems by their sum).
std::vector<float> LimiterGain(const Sound& s, double ceilingDb, bool loop);
/// Multiplies every frame by its gain.
void ApplyGain(Sound& s, const std::vector<float>& gain);

/// Gain (and, if needed, limiting) to reach `targetLufs` with sample peaks at or below `ceilingDb`.
void MasterToLoudness(Sound& s, double targetLufs, double ceilingDb, bool loop);
/// Gain so the sample peak sits at `peakDb`.
void NormalisePeak(Sound& s, double peakDb);
void Scale(Sound& s, double gain);
/// Raised-cosine fade in and out over `seconds` at both ends.
void FadeEdges(Sound& s, double seconds);
/// Rotates a seamless loop so it starts at the quietest frame within `searchSeconds`: the first play
/// from silence then starts without a click, and the loop still joins.
void RotateToQuietStart(Sound& s, double searchSeconds);
/// Removes DC and sub-sonic rumble (second-order high-pass); `loop` primes the filter with the end.
void HighpassDc(Sound& s, double freq, bool loop);

}  // namespace synth
