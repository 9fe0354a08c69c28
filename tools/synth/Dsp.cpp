#include "tools/synth/Dsp.h"

#include <array>
#include <deque>

namespace synth {

// ---------------------------------------------------------------- random numbers

Rng::Rng(uint64_t seed) {
    inc_ = (seed << 1u) | 1u;
    state_ = 0;
    Next();
    state_ += 0x853c49e6748fea9bULL ^ (seed * 0x9e3779b97f4a7c15ULL);
    Next();
}

uint32_t Rng::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Rng::Uniform() { return Next() * (1.0 / 4294967296.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
float Rng::Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }
int Rng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Uniform() * n); }
bool Rng::Chance(double p) { return Uniform() < p; }

double Rng::Gauss() {
    double u1 = std::max(Uniform(), 1e-12);
    double u2 = Uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
}

// ---------------------------------------------------------------- buffers

Sound Sound::MakeMono(size_t frames) {
    Sound s;
    s.channels = 1;
    s.left.assign(frames, 0.0f);
    return s;
}

Sound Sound::MakeStereo(size_t frames) {
    Sound s;
    s.channels = 2;
    s.left.assign(frames, 0.0f);
    s.right.assign(frames, 0.0f);
    return s;
}

float Sound::Peak() const {
    float p = 0;
    for (float v : left) p = std::max(p, std::fabs(v));
    for (float v : right) p = std::max(p, std::fabs(v));
    return p;
}

// ---------------------------------------------------------------- filters

namespace {
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}
double ClampFreq(double f) { return std::clamp(f, 5.0, kRate * 0.49); }
}  // namespace

Biquad Biquad::Lowpass(double freq, double q) {
    double w = kTwoPi * ClampFreq(freq) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    return Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::Highpass(double freq, double q) {
    double w = kTwoPi * ClampFreq(freq) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::Bandpass(double freq, double q) {
    double w = kTwoPi * ClampFreq(freq) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    return Normalised(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::Peaking(double freq, double q, double gainDb) {
    double A = std::pow(10.0, gainDb / 40.0);
    double w = kTwoPi * ClampFreq(freq) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    return Normalised(1 + al * A, -2 * c, 1 - al * A, 1 + al / A, -2 * c, 1 - al / A);
}

Biquad Biquad::HighShelf(double freq, double q, double gainDb) {
    double A = std::pow(10.0, gainDb / 40.0);
    double w = kTwoPi * ClampFreq(freq) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    double sa = 2 * std::sqrt(A) * al;
    return Normalised(A * ((A + 1) + (A - 1) * c + sa), -2 * A * ((A - 1) + (A + 1) * c),
                      A * ((A + 1) + (A - 1) * c - sa), (A + 1) - (A - 1) * c + sa, 2 * ((A - 1) - (A + 1) * c),
                      (A + 1) - (A - 1) * c - sa);
}

Biquad Biquad::LowShelf(double freq, double q, double gainDb) {
    double A = std::pow(10.0, gainDb / 40.0);
    double w = kTwoPi * ClampFreq(freq) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    double sa = 2 * std::sqrt(A) * al;
    return Normalised(A * ((A + 1) - (A - 1) * c + sa), 2 * A * ((A - 1) - (A + 1) * c),
                      A * ((A + 1) - (A - 1) * c - sa), (A + 1) + (A - 1) * c + sa, -2 * ((A - 1) + (A + 1) * c),
                      (A + 1) + (A - 1) * c - sa);
}

void Svf::Set(double cutoff, double q) {
    double g = std::tan(kPi * ClampFreq(cutoff) / kRate);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::Tick(float x) {
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
}

// ---------------------------------------------------------------- envelopes and oscillators

double Adsr::At(double t, double hold) const {
    auto held = [&](double u) {
        if (u < 0) return 0.0;
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-6));
    };
    if (t < hold) return held(t);
    return held(hold) * std::exp(-(t - hold) / std::max(release, 1e-6));
}

float Saw::Next(double freq) {
    double dt = freq / kRate;
    double v = 2.0 * phase - 1.0;
    // polyBLEP smooths the jump so the saw does not alias.
    if (phase < dt) {
        double t = phase / dt;
        v -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - dt) {
        double t = (phase - 1.0) / dt;
        v -= t * t + t + t + 1.0;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(v);
}

void PartialBank::Add(double freq, double amp, double decaySeconds, double phase) {
    if (freq <= 0 || freq >= kRate * 0.45 || amp == 0) return;
    double w = kTwoPi * freq / kRate;
    double r = std::exp(-1.0 / (std::max(decaySeconds, 1e-4) * kRate));
    re_.push_back(std::cos(phase));
    im_.push_back(std::sin(phase));
    cr_.push_back(r * std::cos(w));
    ci_.push_back(r * std::sin(w));
    amp_.push_back(amp);
}

void PartialBank::Render(Mono& out, size_t frames) const {
    std::vector<double> re = re_, im = im_;
    for (size_t k = 0; k < re.size(); ++k) {
        re[k] *= amp_[k];
        im[k] *= amp_[k];
    }
    const size_t n = re.size();
    const double* cr = cr_.data();
    const double* ci = ci_.data();
    frames = std::min(frames, out.size());
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (size_t k = 0; k < n; ++k) {
            double a = re[k] * cr[k] - im[k] * ci[k];
            double b = re[k] * ci[k] + im[k] * cr[k];
            re[k] = a;
            im[k] = b;
            sum += b;
        }
        out[i] += static_cast<float>(sum);
    }
}

void MixInto(Sound& dst, const Mono& src, long start, float gain, float pan, bool wrap) {
    const long n = static_cast<long>(dst.frames());
    if (n == 0) return;
    float gl = gain, gr = gain;
    if (dst.channels == 2) {
        PanGains(pan, gl, gr);
        gl *= gain;
        gr *= gain;
    }
    for (size_t i = 0; i < src.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (wrap) {
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        dst.left[static_cast<size_t>(at)] += src[i] * gl;
        if (dst.channels == 2) dst.right[static_cast<size_t>(at)] += src[i] * gr;
    }
}

void MixInto(Mono& dst, const Mono& src, long start, float gain, bool wrap) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    for (size_t i = 0; i < src.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (wrap) {
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        dst[static_cast<size_t>(at)] += src[i] * gain;
    }
}

// ---------------------------------------------------------------- reverb

namespace {

struct Comb {
    std::vector<float> buf;
    size_t idx = 0;
    float store = 0;
    float Process(float in, float feedback, float damp) {
        float out = buf[idx];
        store = out * (1 - damp) + store * damp;
        buf[idx] = in + store * feedback;
        if (++idx == buf.size()) idx = 0;
        return out;
    }
};

struct Allpass {
    std::vector<float> buf;
    size_t idx = 0;
    float Process(float in) {
        float b = buf[idx];
        buf[idx] = in + b * 0.5f;
        if (++idx == buf.size()) idx = 0;
        return b - in;
    }
};

constexpr std::array<int, 8> kCombTuning = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassTuning = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

}  // namespace

void ApplyReverb(Sound& s, const ReverbParams& p, bool loop) {
    const size_t n = s.frames();
    if (n == 0) return;
    std::array<Comb, 8> combL, combR;
    std::array<Allpass, 4> apL, apR;
    for (size_t i = 0; i < 8; ++i) {
        combL[i].buf.assign(static_cast<size_t>(kCombTuning[i]), 0.0f);
        combR[i].buf.assign(static_cast<size_t>(kCombTuning[i] + kStereoSpread), 0.0f);
    }
    for (size_t i = 0; i < 4; ++i) {
        apL[i].buf.assign(static_cast<size_t>(kAllpassTuning[i]), 0.0f);
        apR[i].buf.assign(static_cast<size_t>(kAllpassTuning[i] + kStereoSpread), 0.0f);
    }
    const auto feedback = static_cast<float>(p.roomSize * 0.28 + 0.7);
    const auto damp = static_cast<float>(p.damping * 0.4);
    const double wet = p.wet * 3.0;
    const auto wet1 = static_cast<float>(wet * (p.width / 2 + 0.5));
    const auto wet2 = static_cast<float>(wet * ((1 - p.width) / 2));
    const size_t pre = Frames(p.preDelay);
    Biquad lowCut = Biquad::Highpass(p.lowCut, 0.7);

    std::vector<float> outL(n), outR(n);
    const bool stereo = s.channels == 2;
    const size_t passes = loop ? 2 : 1;
    const size_t total = n * passes;
    for (size_t t = 0; t < total; ++t) {
        // The reverb hears the input `pre` frames late; in a loop the late part wraps round.
        size_t src = 0;
        float in = 0;
        if (t >= pre || loop) {
            src = (t + n * passes - pre) % n;
            float l = s.left[src];
            float r = stereo ? s.right[src] : l;
            in = (l + r) * 0.015f;
        }
        in = lowCut.Process(in);
        float accL = 0, accR = 0;
        for (size_t i = 0; i < 8; ++i) {
            accL += combL[i].Process(in, feedback, damp);
            accR += combR[i].Process(in, feedback, damp);
        }
        for (size_t i = 0; i < 4; ++i) {
            accL = apL[i].Process(accL);
            accR = apR[i].Process(accR);
        }
        size_t at = t % n;
        if (t + n >= total) {
            outL[at] = accL * wet1 + accR * wet2;
            outR[at] = accR * wet1 + accL * wet2;
        }
    }
    const auto dry = static_cast<float>(p.dry);
    if (stereo) {
        for (size_t i = 0; i < n; ++i) {
            s.left[i] = s.left[i] * dry + outL[i];
            s.right[i] = s.right[i] * dry + outR[i];
        }
    } else {
        for (size_t i = 0; i < n; ++i) s.left[i] = s.left[i] * dry + (outL[i] + outR[i]) * 0.5f;
    }
}

// ---------------------------------------------------------------- loudness and mastering

double IntegratedLufs(const Sound& s) {
    // K-weighting: a high shelf (+4 dB above ~1.7 kHz, the head) and a high-pass near 38 Hz, derived
    // for 44.1 kHz the way the standard's 48 kHz coefficients were (they come out exactly at 48 kHz).
    auto shelf = [] {
        double K = std::tan(kPi * 1681.974450955533 / kRate), Q = 0.7071752369554196;
        double Vh = std::pow(10.0, 3.999843853973347 / 20.0), Vb = std::pow(Vh, 0.4996667741545416);
        return Normalised(Vh + Vb * K / Q + K * K, 2 * (K * K - Vh), Vh - Vb * K / Q + K * K, 1 + K / Q + K * K,
                          2 * (K * K - 1), 1 - K / Q + K * K);
    };
    auto hp = [] {
        double K = std::tan(kPi * 38.13547087602444 / kRate), Q = 0.5003270373238773;
        double a0 = 1 + K / Q + K * K;
        return Normalised(a0, -2 * a0, a0, a0, 2 * (K * K - 1), 1 - K / Q + K * K);
    };
    const size_t n = s.frames();
    std::vector<double> power(n, 0.0);
    for (int ch = 0; ch < s.channels; ++ch) {
        const std::vector<float>& x = ch == 0 ? s.left : s.right;
        Biquad f1 = shelf(), f2 = hp();
        for (size_t i = 0; i < n; ++i) {
            double y = f2.Process(f1.Process(x[i]));
            power[i] += y * y;
        }
    }
    const size_t block = Frames(0.4), step = Frames(0.1);
    if (n < block) return -70.0;
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= n; start += step)
        blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
    auto lufs = [](double z) { return -0.691 + 10.0 * std::log10(std::max(z, 1e-20)); };
    double sum = 0;
    size_t count = 0;
    for (double z : blocks)
        if (lufs(z) > -70.0) {
            sum += z;
            ++count;
        }
    if (count == 0) return -70.0;
    double relGate = lufs(sum / static_cast<double>(count)) - 10.0;
    sum = 0;
    count = 0;
    for (double z : blocks)
        if (lufs(z) > -70.0 && lufs(z) > relGate) {
            sum += z;
            ++count;
        }
    return count == 0 ? -70.0 : lufs(sum / static_cast<double>(count));
}

std::vector<float> LimiterGain(const Sound& s, double ceilingDb, bool loop) {
    const size_t n = s.frames();
    if (n == 0) return {};
    const double ceiling = DbToGain(ceilingDb);
    const size_t w = Frames(0.003);
    std::vector<double> req(n);
    for (size_t i = 0; i < n; ++i) {
        double a = std::fabs(s.left[i]);
        if (s.channels == 2) a = std::max(a, static_cast<double>(std::fabs(s.right[i])));
        req[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // Extended view: w frames before and after, wrapped for a loop, unity otherwise.
    auto at = [&](long i) {
        long nn = static_cast<long>(n);
        if (i >= 0 && i < nn) return req[static_cast<size_t>(i)];
        if (!loop) return 1.0;
        return req[static_cast<size_t>(((i % nn) + nn) % nn)];
    };
    const long W = static_cast<long>(w);
    // Sliding minimum over [i - w, i + w] with a monotonic deque.
    std::vector<double> mins(n + 2 * w);
    {
        std::deque<long> dq;
        long first = -2 * W, last = static_cast<long>(n) + 2 * W;
        for (long i = first; i < last; ++i) {
            while (!dq.empty() && at(dq.back()) >= at(i)) dq.pop_back();
            dq.push_back(i);
            long centre = i - W;
            while (dq.front() < centre - W) dq.pop_front();
            if (centre >= -W && centre < static_cast<long>(n) + W)
                mins[static_cast<size_t>(centre + W)] = at(dq.front());
        }
    }
    // Moving average over the same width turns the minimum into a smooth ramp that still meets each peak.
    std::vector<double> gain(n);
    {
        double acc = 0;
        for (size_t k = 0; k < 2 * w + 1; ++k) acc += mins[k];
        for (size_t i = 0; i < n; ++i) {
            gain[i] = acc / static_cast<double>(2 * w + 1);
            if (i + 1 < n) acc += mins[i + 2 * w + 1] - mins[i];
        }
    }
    // Slow release back towards unity; run twice round a loop so the state matches at the seam.
    const double rel = 1.0 - std::exp(-1.0 / (0.08 * kRate));
    double g = 1.0;
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass)
        for (size_t i = 0; i < n; ++i) {
            g = std::min(gain[i], g + (1.0 - g) * rel);
            if (pass == (loop ? 1 : 0)) gain[i] = g;
        }
    return std::vector<float>(gain.begin(), gain.end());
}

void ApplyGain(Sound& s, const std::vector<float>& gain) {
    for (size_t i = 0; i < s.frames() && i < gain.size(); ++i) {
        s.left[i] *= gain[i];
        if (s.channels == 2) s.right[i] *= gain[i];
    }
}

void Limit(Sound& s, double ceilingDb, bool loop) {
    ApplyGain(s, LimiterGain(s, ceilingDb, loop));
    // The gain meets every peak; the clamp only catches float rounding.
    const auto c = static_cast<float>(DbToGain(ceilingDb));
    for (float& v : s.left) v = std::clamp(v, -c, c);
    for (float& v : s.right) v = std::clamp(v, -c, c);
}

void Scale(Sound& s, double gain) {
    auto g = static_cast<float>(gain);
    for (float& v : s.left) v *= g;
    for (float& v : s.right) v *= g;
}

void MasterToLoudness(Sound& s, double targetLufs, double ceilingDb, bool loop) {
    const Sound raw = s;
    double gainDb = targetLufs - IntegratedLufs(raw);
    for (int iter = 0; iter < 3; ++iter) {
        s = raw;
        Scale(s, DbToGain(gainDb));
        if (s.Peak() > DbToGain(ceilingDb)) Limit(s, ceilingDb, loop);
        double err = targetLufs - IntegratedLufs(s);
        if (std::fabs(err) < 0.05) break;
        gainDb += err;
    }
}

void NormalisePeak(Sound& s, double peakDb) {
    float p = s.Peak();
    if (p > 0) Scale(s, DbToGain(peakDb) / p);
}

void FadeEdges(Sound& s, double seconds) {
    const size_t n = s.frames(), f = std::min(Frames(seconds), n / 2);
    for (size_t i = 0; i < f; ++i) {
        auto g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(f)));
        s.left[i] *= g;
        s.left[n - 1 - i] *= g;
        if (s.channels == 2) {
            s.right[i] *= g;
            s.right[n - 1 - i] *= g;
        }
    }
}

void RotateToQuietStart(Sound& s, double searchSeconds) {
    const size_t n = s.frames(), m = std::min(Frames(searchSeconds), n);
    size_t best = 0;
    double bestScore = 1e9;
    for (size_t i = 0; i < m; ++i) {
        size_t prev = (i + n - 1) % n;
        double score = std::fabs(s.left[i]) + std::fabs(s.left[prev]);
        if (s.channels == 2) score += std::fabs(s.right[i]) + std::fabs(s.right[prev]);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    auto mid = static_cast<std::ptrdiff_t>(best);
    std::rotate(s.left.begin(), s.left.begin() + mid, s.left.end());
    if (s.channels == 2) std::rotate(s.right.begin(), s.right.begin() + mid, s.right.end());
}

void HighpassDc(Sound& s, double freq, bool loop) {
    for (int ch = 0; ch < s.channels; ++ch) {
        std::vector<float>& x = ch == 0 ? s.left : s.right;
        Biquad f = Biquad::Highpass(freq, 0.707);
        if (loop) {
            // Prime with the last second so the filter state at the seam matches the end.
            size_t tail = std::min(x.size(), static_cast<size_t>(kRate));
            for (size_t i = x.size() - tail; i < x.size(); ++i) f.Process(x[i]);
        }
        f.Run(x);
    }
}

}  // namespace synth
