/*
 * Renders single notes and drum hits as mono buffers, which Layers.cpp places on a beat grid and
 * mixes into loops. The usual path through a voice is to size the buffer, fill it from decaying
 * partials, per-sample oscillators or a string loop, add a noise knock, shape the ends with Onset
 * and Release, and scale by velocity last. Voices share no state except the read-only sine table
 * and the caller's Rng. Since that generator is drawn from in code order, adding, removing or
 * moving a draw changes the later random values too.
 */
#include "tools/synth/Instruments.h"

#include <array>

namespace synth {
namespace {

constexpr size_t kSineTable = 4096;

// Built on the first call and then shared; a function-local static is initialised once even with
// several threads. The table has one entry more than a cycle needs, so interpolation from cell
// 4095 can read entry 4096 as its right neighbour.
const std::array<float, kSineTable + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineTable + 1> t{};
        for (size_t i = 0; i <= kSineTable; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineTable));
        return t;
    }();
    return table;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

/// Short linear rise at the onset so no voice starts with a step.
void Onset(Mono& m, double seconds) {
    // A buffer shorter than the ramp is ramped over its whole length. With n at zero the loop does
    // not run, so nothing is divided by zero. At 44100 frames a second, 0.0015 s gives 66 frames,
    // with gains 0, 1/66, 2/66 and so on.
    size_t n = std::min(m.size(), Frames(seconds));
    for (size_t i = 0; i < n; ++i) m[i] *= static_cast<float>(i) / static_cast<float>(n);
}

/// Damper: after `hold` the sound dies away exponentially with time constant `tau`, and the last
/// few milliseconds fade to exact zero.
void Release(Mono& m, double hold, double tau) {
    size_t start = std::min(m.size(), Frames(hold));
    // k is the gain step for one sample, so g falls to 1/e after tau seconds. A voice therefore
    // needs several tau of buffer after `hold`: Nylon's 0.35 s at tau 0.05 is seven of them, which
    // leaves about 0.0009.
    double k = std::exp(-1.0 / (tau * kRate)), g = 1.0;
    for (size_t i = start; i < m.size(); ++i) {
        g *= k;
        m[i] *= static_cast<float>(g);
    }
    // The closing fade is counted back from the buffer's end, not from `hold`, so it applies even
    // when `hold` lies past the end and the loop above does nothing. It spans about 176 frames,
    // and the last sample is multiplied by zero.
    size_t tail = std::min(m.size(), Frames(0.004));
    for (size_t i = 0; i < tail; ++i) m[m.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
}

/// Exponentially decaying band-passed noise burst.
Mono NoiseBurst(double seconds, double attack, double tau, double centre, double q, Rng& rng) {
    Mono m(Frames(seconds));
    Biquad bp = Biquad::Bandpass(centre, q);
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Both branches meet at 1 when t equals attack, so the envelope has no jump there. The
        // burst's end is not faded here, so tau must be short against `seconds`: the piano knock,
        // 0.03 s with tau 0.006, ends near 0.008 of its peak.
        double env = (t < attack ? t / attack : std::exp(-(t - attack) / tau));
        m[i] = bp.Process(rng.Noise()) * static_cast<float>(env);
    }
    return m;
}

void AddInto(Mono& dst, const Mono& src, float gain) {
    // The overlap starts at frame 0 and stops at the shorter buffer, so a knock never lengthens
    // the note.
    size_t n = std::min(dst.size(), src.size());
    for (size_t i = 0; i < n; ++i) dst[i] += src[i] * gain;
}

}  // namespace

float FastSin(double cycles) {
    // Using floor rather than truncation wraps negative phases the right way: -0.25 becomes 0.75.
    // Callers can thus let their phase grow without wrapping it.
    double f = cycles - std::floor(cycles);
    double x = f * kSineTable;
    auto i = static_cast<size_t>(x);
    // For 0.1 cycles, x is 409.6, so the result lies 0.6 of the way from entry 409 to entry 410.
    double frac = x - static_cast<double>(i);
    const auto& t = SineTable();
    return static_cast<float>(t[i] + (t[i + 1] - t[i]) * frac);
}

Mono Piano(double midi, double vel, double hold, Rng& rng) {
    const double f0 = Mtof(midi);
    // Stiffness doubles every 14 semitones, from 0.0002 at note 60 to 0.0004 at note 74. At note
    // 60 this puts the tenth partial about 1% above ten times f0.
    const double B = std::clamp(0.0002 * std::pow(2.0, (midi - 60.0) / 14.0), 0.00003, 0.003);
    const double tauBase = std::clamp(6.5 * std::pow(2.0, -(midi - 36.0) / 15.0), 0.35, 9.0);
    // High strings damp faster: the time constant is 0.10 s from note 64 upwards and grows to 0.32
    // s at note 28 and below.
    const double release = 0.10 + 0.22 * Clamp01((64.0 - midi) / 36.0);
    // Harder strikes excite more upper partials (shorter hammer contact).
    const double fc = std::max(900.0, f0 * (2.5 + 9.0 * vel * vel));
    const double strike = 1.0 / 7.3;  // hammer at about a seventh of the string: partials near 7, 14 drop
    const double len = std::min(hold + release * 7.0, hold + tauBase * 3.0) + 0.01;
    PartialBank bank;
    for (int n = 1; n <= 28; ++n) {
        double fn = n * f0 * std::sqrt(1.0 + B * n * n);
        // Partial frequencies rise with n, so the first one above the limit ends the series.
        if (fn > 11000) break;
        // The 0.25 floor keeps partials near a node audible. For n = 7 the sine term is only about
        // 0.13, giving 0.38 before the 1/n^0.9 slope, against 1.24 for n = 4.
        double a = (1.0 / std::pow(n, 0.9)) * (0.25 + std::fabs(std::sin(kPi * n * strike)));
        // A partial at fc is reduced by a factor of 1.41 and one at twice fc by about 4.1. Since
        // fc moves from 4.75 f0 at vel 0.5 to 11.5 f0 at vel 1, velocity changes the tone as well
        // as the level.
        a /= std::sqrt(1.0 + std::pow(fn / fc, 4.0));
        // Each partial is split in two: 62% dies quickly and 38% lingers, so the note drops fast
        // after the strike and then rings on. For the fundamental the quick part lasts 0.22 of the
        // slow one.
        double fast = tauBase * 0.22 / (1.0 + 0.22 * (n - 1));
        double slow = tauBase / (1.0 + 0.09 * (n - 1));
        double detune = 0.0009 * rng.Range(0.6, 1.4);  // the two strings of a unison beat slowly
        bank.Add(fn, a * 0.62, fast, rng.Range(0, kTwoPi));
        bank.Add(fn * (1.0 + detune), a * 0.38, slow, rng.Range(0, kTwoPi));
    }
    Mono m(Frames(len));
    bank.Render(m, m.size());
    // Hammer knock: a low, very short thud under the string tone.
    Mono knock = NoiseBurst(0.03, 0.001, 0.006, std::min(2.0 * f0 + 300, 3000.0), 0.8, rng);
    AddInto(m, knock, static_cast<float>(0.12 * vel));
    Onset(m, 0.0015);
    Release(m, hold, release);
    // This gain covers the knock as well, whose own level already follows vel, so the knock fades
    // faster than the string tone at soft velocities. At vel 0.5 the overall factor vel^1.4 is
    // about 0.38.
    const auto gain = static_cast<float>(0.25 * std::pow(vel, 1.4));
    for (float& s : m) s *= gain;
    return m;
}

Mono UprightBass(double midi, double vel, double hold, Rng& rng) {
    const double f0 = Mtof(midi);
    const double len = hold + 0.45;
    PartialBank bank;
    const double pluck = 0.19;  // plucked near the end of the fingerboard: round, woody
    for (int n = 1; n <= 14; ++n) {
        double fn = n * f0 * std::sqrt(1.0 + 0.00015 * n * n);
        if (fn > 5000) break;
        // Unlike the piano there is no floor, so a partial with a node near the pluck point almost
        // vanishes: for n = 5 the sine of 0.95 pi is about 0.16.
        double a = std::fabs(std::sin(kPi * n * pluck)) / std::pow(n, 1.15);
        a /= std::sqrt(1.0 + std::pow(fn / (700.0 + 500.0 * vel), 4.0));
        double tau = 1.4 / (1.0 + 0.45 * (n - 1));
        // The narrow phase range leaves the partials nearly aligned, so the attack varies little
        // from note to note.
        bank.Add(fn, a, tau, rng.Range(0, 0.3));
    }
    Mono m(Frames(len));
    bank.Render(m, m.size());
    // The finger leaving the string: a soft low noise thump.
    AddInto(m, NoiseBurst(0.05, 0.002, 0.012, 350, 0.9, rng), 0.35f);
    Onset(m, 0.004);
    Release(m, hold, 0.07);
    const auto gain = static_cast<float>(0.5 * std::pow(vel, 1.2));
    for (float& s : m) s *= gain;
    return m;
}

Mono Nylon(double midi, double vel, double hold, double brightness, Rng& rng) {
    const double f0 = Mtof(midi);
    const double period = kRate / f0;
    // Loop delay = integer line + 0.5 (two-point average) + fractional all-pass.
    const auto lineLen = static_cast<size_t>(std::floor(period - 0.5 - 0.1));
    const double frac = period - 0.5 - static_cast<double>(lineLen);
    const double eta = (1.0 - frac) / (1.0 + frac);
    const double tauHeld = std::clamp(3.2 * std::pow(2.0, -(midi - 40.0) / 24.0), 0.7, 3.5);
    const double len = hold + 0.35;
    std::vector<double> line(lineLen, 0.0);
    // Excitation: the string's shape when released, a triangle peaking where it was plucked (about a
    // ninth from the bridge: a round fundamental, harmonics falling as 1/n^2), roughened with a
    // little noise and softened by the flesh of the thumb (a low-pass).
    {
        const double at = 0.11 * static_cast<double>(lineLen);
        OnePole lp(f0 * 8.0 + (2000.0 + 3000.0 * brightness) * vel);
        std::vector<double> exc(lineLen);
        double mean = 0;
        for (size_t i = 0; i < lineLen; ++i) {
            double x = static_cast<double>(i);
            // The two slopes meet at 1 at the pluck point. With lineLen 199 that point is 21.89,
            // so sample 21 gets 0.96 and sample 22 gets 0.999.
            double tri = x < at ? x / at : (static_cast<double>(lineLen) - x) / (static_cast<double>(lineLen) - at);
            exc[i] = tri + 0.25 * rng.Noise();
            mean += exc[i];
        }
        // The average and the all-pass both let a constant offset through unchanged, so an offset
        // left in the line would circulate and decay only as slowly as the loss factor allows.
        mean /= static_cast<double>(lineLen);
        // The mean is subtracted on the first pass only. The filter keeps its state between
        // passes, so the second one starts warm rather than from silence.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < lineLen; ++i) exc[i] = lp.Low(static_cast<float>(exc[i] - (pass == 0 ? mean : 0.0)));
        for (size_t i = 0; i < lineLen; ++i) line[i] = exc[i];
    }
    Mono m(Frames(len));
    size_t idx = 0;
    double prev = 0, apX = 0, apY = 0;
    const size_t holdFrames = Frames(hold);
    // A stored sample meets this factor once per trip round the loop, about f0 times a second, so
    // the level falls to 1/e in tauHeld seconds. At note 57 tauHeld is about 1.96 s and the factor
    // about 0.9977.
    const double lossHeld = std::exp(-1.0 / (tauHeld * f0));
    const double lossDamped = std::exp(-1.0 / (0.06 * f0));
    for (size_t i = 0; i < m.size(); ++i) {
        double out = line[idx];
        // Averaging neighbouring samples is a mild low-pass applied on each trip, which makes the
        // upper harmonics die sooner than the loss factor alone would. It also causes the half
        // sample of delay allowed for in lineLen.
        double avg = 0.5 * (out + prev);
        prev = out;
        double ap = eta * avg + apX - eta * apY;  // first-order all-pass tunes the fraction of a sample
        apX = avg;
        apY = ap;
        double loss = i < holdFrames ? lossHeld : lossDamped;
        // The slot just read is refilled for the next trip, so the delay is exactly lineLen
        // samples. The output is taken before this filtering, so the first period heard is the
        // excitation itself.
        line[idx] = ap * loss;
        idx = (idx + 1) % lineLen;
        m[i] = static_cast<float>(out);
    }
    // Guitar body: air resonance near 100 Hz, top plate near 220 Hz, a gentle top roll-off.
    Biquad air = Biquad::Peaking(105, 1.2, 4.0), top = Biquad::Peaking(230, 1.4, 3.0);
    Biquad hp = Biquad::Highpass(70, 0.7), lp = Biquad::Lowpass(4200 + 2500 * brightness, 0.6);
    for (float& s : m) s = lp.Process(hp.Process(top.Process(air.Process(s))));
    Onset(m, 0.0008);
    // The loop has already switched to its damped loss at `hold`, so the two decays multiply: 0.06
    // s and 0.05 s together act like about 0.027 s.
    Release(m, hold, 0.05);
    const auto gain = static_cast<float>(0.9 * std::pow(vel, 1.2));
    for (float& s : m) s *= gain;
    return m;
}

Mono Vibraphone(double midi, double vel, double hold, double tremoloPhase, Rng& rng) {
    const double f0 = Mtof(midi);
    const double tau = std::clamp(3.0 * std::pow(2.0, -(midi - 60.0) / 24.0), 1.0, 5.0);
    // The cap stops a long hold from growing the buffer after the bar has mostly died away. At
    // note 84 tau is 1.5 s, so a 10 s hold yields 5 s; Release then finds `hold` past the end and
    // only its closing fade acts.
    const double len = std::min(hold, tau * 3.0) + 0.5;
    PartialBank bank;
    bank.Add(f0, 1.0, tau, 0);
    bank.Add(f0 * 3.98, 0.10 + 0.18 * vel, tau * 0.16, 0);
    bank.Add(f0 * 9.96, 0.03 + 0.05 * vel, tau * 0.05, 0);
    Mono m(Frames(len));
    bank.Render(m, m.size());
    AddInto(m, NoiseBurst(0.02, 0.0008, 0.003, std::min(4 * f0, 6000.0), 1.0, rng), static_cast<float>(0.15 * vel));
    // Motor-driven discs in the resonators: amplitude tremolo around 5.3 Hz.
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The gain swings between 0.72 and 1.0. `tremoloPhase` is in cycles, so 0.25 starts the
        // note a quarter turn later.
        m[i] *= static_cast<float>(1.0 - 0.28 * (0.5 + 0.5 * FastSin(5.3 * t + tremoloPhase)));
    }
    Onset(m, 0.002);
    Release(m, hold, 0.12);
    const auto gain = static_cast<float>(0.35 * std::pow(vel, 1.3));
    for (float& s : m) s *= gain;
    return m;
}

Mono ElectricPiano(double midi, double vel, double hold, Rng& rng) {
    const double f0 = Mtof(midi);
    const double tau = std::clamp(2.6 * std::pow(2.0, -(midi - 60.0) / 20.0), 0.8, 4.5);
    const double len = std::min(hold, tau * 3.0) + 0.4;
    Mono m(Frames(len));
    double pc = rng.Uniform(), pm = 0, pt = 0;
    const double incC = f0 / kRate, incT = f0 * 14.1 / kRate;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // At vel 0.5 the index starts at 1.23 and settles to 0.18, so the tone is bright at the
        // strike and never becomes a pure sine.
        double index = (0.25 + 1.6 * vel) * std::exp(-t / 0.35) + 0.18;
        double mod = FastSin(pm) * index;
        // The index is in radians while FastSin takes cycles, hence the division by kTwoPi.
        double body = FastSin(pc + mod / kTwoPi) * std::exp(-t / tau);
        double tine = FastSin(pt) * std::exp(-t / 0.05) * 0.12 * vel;
        m[i] = static_cast<float>(body + tine);
        pc += incC;
        pm += incC;
        pt += incT;
    }
    Onset(m, 0.001);
    Release(m, hold, 0.09);
    const auto gain = static_cast<float>(0.28 * std::pow(vel, 1.2));
    for (float& s : m) s *= gain;
    return m;
}

Mono Pad(double midi, double vel, double hold, double brightness, Rng& rng) {
    const double f0 = Mtof(midi);
    const Adsr env{0.7, 1.2, 0.8, 0.9};
    Mono m(Frames(hold + env.release * 4.0));
    std::array<Saw, 3> saws;
    // The offsets are about -7.8 and +7.1 cents. Being unequal, they beat against the middle saw
    // at different rates, 0.99 and 0.90 Hz for a 220 Hz note.
    std::array<double, 3> detune = {-0.0045, 0.0, 0.0041};
    for (Saw& s : saws) s.phase = rng.Uniform();
    Svf svf;
    const double lfoRate = rng.Range(0.15, 0.3), lfoPhase = rng.Uniform();
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The filter is retuned once every 32 samples to save work. Sample 0 is included, so it is
        // set before its first Tick.
        if (i % 32 == 0) {
            double open = Clamp01(t / 1.2);
            double cutoff = f0 * (1.5 + 3.0 * brightness * open) * (1.0 + 0.15 * FastSin(lfoRate * t + lfoPhase)) + 200;
            svf.Set(std::min(cutoff, 9000.0), 0.6);
        }
        float x = 0;
        for (size_t k = 0; k < 3; ++k) x += saws[k].Next(f0 * (1.0 + detune[k]));
        m[i] = svf.Tick(x).low * static_cast<float>(env.At(t, hold));
    }
    // The envelope has already released the note, so the hold given here is the full buffer length
    // and in effect only the closing fade acts.
    Release(m, m.size() / static_cast<double>(kRate), 0.05);
    const auto gain = static_cast<float>(0.12 * vel);
    for (float& s : m) s *= gain;
    return m;
}

Mono Flute(double midi, double vel, double hold, Rng& rng) {
    const double f0 = Mtof(midi);
    const Adsr env{0.06, 0.25, 0.85, 0.12};
    Mono m(Frames(hold + env.release * 5.0));
    double phase = rng.Uniform();
    Biquad breathBp = Biquad::Bandpass(std::min(f0 * 2.0, 8000.0), 1.5);
    Biquad chiffBp = Biquad::Bandpass(std::min(f0 * 3.0, 9000.0), 2.0);
    const double vibRate = 5.0 + rng.Range(-0.3, 0.3);
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Pitch vibrato is absent for the first 0.25 s and reaches its full 0.4%, about 7 cents,
        // at 0.65 s.
        double vibDepth = 0.004 * Clamp01((t - 0.25) / 0.4);
        double f = f0 * (1.0 + vibDepth * FastSin(vibRate * t));
        // Adding up the changing frequency keeps the swing constant. Computing the phase as f
        // times t would make the vibrato deepen as the note goes on.
        phase += f / kRate;
        double tone = FastSin(phase) + 0.30 * FastSin(2 * phase + 0.1) + 0.10 * FastSin(3 * phase + 0.2) +
                      0.04 * FastSin(4 * phase);
        double breath = breathBp.Process(rng.Noise()) * 0.12;
        double chiff = chiffBp.Process(rng.Noise()) * 0.6 * std::exp(-t / 0.025) * vel;
        double e = env.At(t, hold);
        // The chiff sits outside the envelope, so it is heard while the tone is still rising.
        m[i] = static_cast<float>((tone + breath) * e * (1.0 + 0.05 * FastSin(vibRate * t)) + chiff);
    }
    Release(m, m.size() / static_cast<double>(kRate), 0.03);
    const auto gain = static_cast<float>(0.22 * vel);
    for (float& s : m) s *= gain;
    return m;
}

Mono Marimba(double midi, double vel, Rng& rng) {
    const double f0 = Mtof(midi);
    const double tau = std::clamp(0.9 * std::pow(2.0, -(midi - 60.0) / 18.0), 0.25, 1.6);
    PartialBank bank;
    bank.Add(f0, 1.0, tau, 0);
    bank.Add(f0 * 3.93, 0.16 * vel + 0.04, tau * 0.2, 0);
    bank.Add(f0 * 9.2, 0.05 * vel, tau * 0.06, 0);
    // With no `hold`, the length follows the decay: note 60 has tau 0.9 s and gets 4.55 s, by
    // which time the fundamental is below 1%.
    Mono m(Frames(tau * 5.0 + 0.05));
    bank.Render(m, m.size());
    AddInto(m, NoiseBurst(0.02, 0.0005, 0.004, std::min(f0 * 2, 3000.0), 0.8, rng), static_cast<float>(0.25 * vel));
    Onset(m, 0.001);
    Release(m, static_cast<double>(m.size()) / kRate - 0.02, 0.01);
    const auto gain = static_cast<float>(0.4 * std::pow(vel, 1.2));
    for (float& s : m) s *= gain;
    return m;
}

Mono SynthBass(double midi, double vel, double hold, Rng& rng) {
    const double f0 = Mtof(midi);
    Mono m(Frames(hold + 0.3));
    Saw saw;
    saw.phase = rng.Uniform();
    // The sine starts at zero while the saw starts at a random phase, so their blend differs
    // slightly from note to note.
    double ph = 0;
    Svf svf;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        ph += f0 / kRate;
        // The filter stays open to about the 6th harmonic so the line is heard on small speakers too.
        if (i % 16 == 0) svf.Set(f0 * 6.0 + 200 + (500 + 900 * vel) * std::exp(-t / 0.12), 0.8);
        float x = static_cast<float>(FastSin(ph) * 0.45) + saw.Next(f0) * 0.75f;
        // This decay runs from the onset, even while the note is held.
        double env = std::exp(-t / 1.2);
        m[i] = svf.Tick(x).low * static_cast<float>(env);
    }
    Onset(m, 0.003);
    Release(m, hold, 0.05);
    const auto gain = static_cast<float>(0.6 * vel);
    for (float& s : m) s *= gain;
    return m;
}

// ---------------------------------------------------------------- percussion

Mono Kick(double vel, Rng& rng) {
    Mono m(Frames(0.45));
    double ph = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch is 115 Hz at the start, about 71 Hz after 35 ms, and then settles towards 45
        // Hz.
        double f = 45.0 + 70.0 * std::exp(-t / 0.035);
        ph += f / kRate;
        m[i] = static_cast<float>(FastSin(ph) * std::exp(-t / 0.22));
    }
    AddInto(m, NoiseBurst(0.01, 0.0003, 0.0015, 3000, 0.7, rng), 0.25f);
    Onset(m, 0.0005);
    Release(m, 0.4, 0.01);
    for (float& s : m) s *= static_cast<float>(0.8 * vel);
    return m;
}

Mono Snare(double vel, Rng& rng) {
    Mono m(Frames(0.3));
    PartialBank shell;
    shell.Add(185, 0.5, 0.05, 0);
    shell.Add(330, 0.3, 0.035, 0);
    shell.Render(m, m.size());
    Mono wires = NoiseBurst(0.3, 0.001, 0.07, 4000, 0.6, rng);
    AddInto(m, wires, 0.9f);
    Onset(m, 0.0005);
    Release(m, 0.27, 0.01);
    for (float& s : m) s *= static_cast<float>(0.5 * vel);
    return m;
}

Mono BrushTap(double vel, Rng& rng) {
    Mono m = NoiseBurst(0.22, 0.003, 0.055, 2800, 0.5, rng);
    PartialBank shell;
    shell.Add(190, 0.08, 0.04, 0);
    // The noise is already in the buffer, so this relies on Render adding to what is there.
    shell.Render(m, m.size());
    Biquad lp = Biquad::Lowpass(7000, 0.7);
    lp.Run(m);
    // No Onset is needed, as the burst's 3 ms attack already starts from zero.
    Release(m, 0.2, 0.01);
    for (float& s : m) s *= static_cast<float>(0.45 * vel);
    return m;
}

Mono BrushSwish(double seconds, double vel, Rng& rng) {
    Mono m(Frames(seconds));
    Svf svf;
    for (size_t i = 0; i < m.size(); ++i) {
        double u = static_cast<double>(i) / static_cast<double>(m.size());
        // The envelope is zero at the start and close to it at the end, so this voice calls
        // neither Onset nor Release.
        double env = std::pow(std::sin(kPi * u), 1.5);
        if (i % 16 == 0) svf.Set(2200 + 2500 * u, 0.7);  // the sweep brightens as the brush travels
        m[i] = svf.Tick(rng.Noise()).band * static_cast<float>(env);
    }
    for (float& s : m) s *= static_cast<float>(0.12 * vel);
    return m;
}

Mono Ride(double vel, Rng& rng) {
    Mono m(Frames(1.6));
    // A cymbal's modes are dense and inharmonic: three dozen partials spread log-uniformly over
    // 2.8-11 kHz, the higher ones dying sooner.
    PartialBank metal;
    for (int k = 0; k < 36; ++k) {
        // A uniform draw in the exponent spreads the partials evenly by pitch ratio: 0.5 gives
        // about 5550 Hz, the geometric middle of the range.
        double f = 2800.0 * std::pow(11000.0 / 2800.0, rng.Uniform());
        metal.Add(f, rng.Range(0.008, 0.022), rng.Range(0.5, 1.3) * std::sqrt(3000.0 / f), rng.Uniform() * kTwoPi);
    }
    metal.Render(m, m.size());
    Mono wash(m.size());
    Biquad hp = Biquad::Highpass(5000, 0.7);
    for (size_t i = 0; i < wash.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The 10 ms part is the stick's hit and the 0.35 s part the lingering wash; together they
        // start at 0.7.
        wash[i] = hp.Process(rng.Noise()) * static_cast<float>(0.2 * std::exp(-t / 0.35) + 0.5 * std::exp(-t / 0.01));
    }
    AddInto(m, wash, 0.5f);
    Onset(m, 0.0005);
    Release(m, 1.5, 0.03);
    for (float& s : m) s *= static_cast<float>(0.5 * vel);
    return m;
}

Mono HatChick(double vel, Rng& rng) {
    Mono m = NoiseBurst(0.1, 0.004, 0.02, 8000, 0.9, rng);
    Release(m, 0.09, 0.005);
    for (float& s : m) s *= static_cast<float>(0.35 * vel);
    return m;
}

Mono ClosedHat(double vel, Rng& rng) {
    Mono m(Frames(0.09));
    Biquad hp = Biquad::Highpass(7500, 0.7);
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        m[i] = hp.Process(rng.Noise()) * static_cast<float>(std::exp(-t / 0.018));
    }
    // The noise envelope starts at full level, so this voice needs the ramp that HatChick and
    // Shaker get from their attack times.
    Onset(m, 0.0005);
    Release(m, 0.08, 0.004);
    for (float& s : m) s *= static_cast<float>(0.35 * vel);
    return m;
}

Mono Shaker(double vel, Rng& rng) {
    Mono m = NoiseBurst(0.09, 0.012, 0.025, 6500, 1.2, rng);
    Release(m, 0.08, 0.005);
    for (float& s : m) s *= static_cast<float>(0.4 * vel);
    return m;
}

Mono RimClick(double vel, Rng& rng) {
    Mono m(Frames(0.08));
    PartialBank wood;
    wood.Add(1650, 0.45, 0.012, 0);
    wood.Add(820, 0.35, 0.02, 0);
    wood.Add(3100, 0.15, 0.006, 0);
    wood.Render(m, m.size());
    AddInto(m, NoiseBurst(0.01, 0.0003, 0.0015, 3500, 0.8, rng), 0.5f);
    Onset(m, 0.0003);
    Release(m, 0.07, 0.004);
    for (float& s : m) s *= static_cast<float>(0.5 * vel);
    return m;
}

Mono HandDrum(double midi, double vel, Rng& rng) {
    const double f0 = Mtof(midi);
    Mono m(Frames(0.5));
    double ph = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = f0 * (1.0 + 0.25 * std::exp(-t / 0.015));
        ph += f / kRate;
        // The overtone scales the running phase, so it follows the pitch drop. `ph` must stay
        // unwrapped: resetting it from 1 to 0 would make the 1.59 multiple jump by a fraction of a
        // cycle and click.
        m[i] = static_cast<float>((FastSin(ph) + 0.2 * FastSin(ph * 1.59)) * std::exp(-t / 0.14));
    }
    AddInto(m, NoiseBurst(0.02, 0.0005, 0.003, 1800, 0.8, rng), 0.3f);
    Onset(m, 0.0005);
    Release(m, 0.45, 0.01);
    for (float& s : m) s *= static_cast<float>(0.5 * vel);
    return m;
}

}  // namespace synth
