// Sound effects: short mono one-shots, peaks at -3 dBFS, 5 ms edge fades.

#include <string>

#include "tools/synth/Instruments.h"
#include "tools/synth/Recipe.h"

namespace synth {
namespace {

/// Effects start 6 ms in, so the 5 ms edge fade never touches the attack.
constexpr double kLead = 0.006;

/// One damped sinusoid at `start` seconds: frequency f0 gliding by `glide` (a ratio reached
/// exponentially with time constant `glideTau`), decaying with `tau`, rising over `attack`.
/// A gas bubble in liquid rings this way (Minnaert resonance, pitch rising as it nears the surface);
/// so does a struck mode of glass or wood with glide 1.
void Ring(Mono& m, double start, double f0, double amp, double tau, double glide = 1.0, double glideTau = 0.02,
          double attack = 0.0005) {
    const size_t s0 = Frames(start);
    const size_t len = Frames(tau * 7.0 + attack);
    double phase = 0;
    for (size_t i = 0; i < len && s0 + i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = f0 * (glide + (1.0 - glide) * std::exp(-t / glideTau));
        phase += kTwoPi * f / kRate;
        double env = (t < attack ? t / attack : 1.0) * std::exp(-std::max(0.0, t - attack) / tau);
        m[s0 + i] += static_cast<float>(amp * env * std::sin(phase));
    }
}

/// Band-passed noise burst at `start`: attack, then exponential decay.
void Hiss(Mono& m, double start, double centre, double q, double amp, double attack, double tau, Rng& rng) {
    const size_t s0 = Frames(start);
    const size_t len = Frames(attack + tau * 7.0);
    Biquad bp = Biquad::Bandpass(centre, q);
    for (size_t i = 0; i < len && s0 + i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = t < attack ? t / attack : std::exp(-(t - attack) / tau);
        m[s0 + i] += static_cast<float>(amp * env) * bp.Process(rng.Noise());
    }
}

/// Smoothly wandering random value in about [-1, 1] (a turbulence control signal).
struct Wander {
    OnePole lp;
    Rng& rng;
    double gain;
    Wander(double rate, Rng& r) : lp(rate), rng(r), gain(std::sqrt(kRate / (kTwoPi * rate)) * 0.9) {}
    double Next() { return std::clamp(lp.Low(rng.Noise()) * gain, -1.5, 1.5); }
};

Sound Finish(Mono m) {
    Sound s;
    s.channels = 1;
    s.left = std::move(m);
    MasterEffect(s);
    return s;
}

// "pour beer": beer poured from a bottle into a glass, ~2.8 s.
//  - the falling stream: broadband noise (band 400 Hz - 6 kHz) with a fast turbulent wobble;
//  - the glass filling: the air column above the beer is a quarter-wave resonator whose length
//    shrinks as the level rises, so a resonant noise band climbs from ~540 Hz to ~1.9 kHz
//    (plus its third mode);
//  - glugs: air bubbling back into the bottle neck, low bubble chirps (250-430 Hz, rising) every
//    ~0.3 s, each letting a surge of beer into the stream;
//  - small bubbles in the glass: many short Minnaert chirps at 1.2-4 kHz;
//  - foam: a soft fizz (noise above 3.5 kHz) rising as the head builds, and after the pour stops a
//    thinning crackle of tiny pops at 2.5-8 kHz.
Sound PourBeer() {
    Rng rng(0xbee5);
    const double total = 2.8, pourEnd = 2.15;
    Mono m(Frames(total));
    // Glug times: air bubbling back into the bottle neck every ~0.3 s; each lets a surge of beer out.
    std::vector<double> glugs;
    for (double g = 0.12; g < pourEnd - 0.2; g += rng.Range(0.24, 0.36)) glugs.push_back(g);
    Wander wobble(14.0, rng);
    Svf cavity, cavity3;
    Biquad streamBp = Biquad::Bandpass(1800, 0.45), streamLp = Biquad::Lowpass(6000, 0.7);
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate - kLead;
        if (t < 0) continue;
        double pour = std::min(1.0, t / 0.06) * (t < pourEnd ? 1.0 : std::exp(-(t - pourEnd) / 0.06));
        pour *= 1.0 - 0.6 * std::clamp((t - (pourEnd - 0.25)) / 0.25, 0.0, 1.0);  // the stream thins at the end
        double fill = std::clamp(t / pourEnd, 0.0, 1.0);
        double column = 0.16 - (0.16 - 0.045) * fill;  // metres of air above the beer
        double f1 = 343.0 / (4.0 * column);
        double surge = 0;
        for (double g : glugs)
            if (t > g) surge = std::max(surge, std::exp(-(t - g) / 0.08) * (1.0 - std::exp(-(t - g) / 0.015)));
        double turb = (1.0 + 0.3 * wobble.Next()) * (0.8 + 0.45 * surge);
        float n = rng.Noise();
        float stream = streamLp.Process(streamBp.Process(n));
        float res1 = cavity.Process(n, f1, 9.0).band;
        float res3 = cavity3.Process(n, std::min(f1 * 3.0, 12000.0), 12.0).band;
        m[i] = static_cast<float>(pour * turb * (0.35 * stream + 0.9 * res1 + 0.25 * res3));
    }
    for (double g : glugs) {
        double amp = 1.1 * std::exp(-g / 1.8) * rng.Range(0.8, 1.1);
        Ring(m, kLead + g, rng.Range(250, 320), amp, 0.05, 1.5, 0.03, 0.003);
        Ring(m, kLead + g + 0.03, rng.Range(350, 430), amp * 0.6, 0.035, 1.35, 0.02, 0.002);
    }
    // Small bubbles entrained where the stream hits the beer.
    for (double t = 0.05; t < pourEnd + 0.1; t += rng.Range(0.008, 0.035)) {
        double f = rng.Range(1200, 4000);
        Ring(m, kLead + t, f, rng.Range(0.04, 0.12), 6.0 / f + 0.002, 1.0 + rng.Range(0.05, 0.2), 0.01);
    }
    // Foam settling: a soft fizz and tiny pops, dense right after the pour and thinning out.
    for (double t = 0.8; t < total - 0.04; t += rng.Range(0.003, 0.015) * (t > pourEnd ? 1.0 + (t - pourEnd) * 5 : 1.5)) {
        double amp = rng.Range(0.03, 0.1) * (t > pourEnd ? std::exp(-(t - pourEnd) / 0.3) * 1.5 : 0.5);
        Hiss(m, kLead + t, rng.Range(2500, 8000), 2.0, amp, 0.0002, 0.0012, rng);
    }
    {
        Biquad hp = Biquad::Highpass(3500, 0.7), lp = Biquad::Lowpass(9000, 0.7);
        for (size_t i = 0; i < m.size(); ++i) {
            double t = static_cast<double>(i) / kRate - kLead;
            double env = t < 0.6 ? 0.0 : std::min(1.0, (t - 0.6) / 0.8) * (t < pourEnd ? 1.0 : std::exp(-(t - pourEnd) / 0.25));
            m[i] += static_cast<float>(0.05 * env) * lp.Process(hp.Process(rng.Noise()));
        }
    }
    Biquad air = Biquad::Lowpass(10000, 0.7);
    air.Run(m);
    return Finish(std::move(m));
}

// "drink_one": one gulp, ~0.6 s.
//  - the sip: low band-passed noise (500-1200 Hz) swelling as liquid is drawn in;
//  - the swallow: a wet click as the tongue lifts (band noise near 1.9 kHz), then the throat's
//    "gulp", a damped resonance falling from ~380 Hz to ~270 Hz with formants near 760 Hz and 1.25 kHz;
//  - the liquid passing down: a rounded bubble "gloop" (sine chirp rising 440 -> 640 Hz) and a faint
//    low thump.
Sound DrinkOne() {
    Rng rng(0xd41c);
    const double total = 0.6;
    Mono m(Frames(total));
    {
        Svf sip;
        for (size_t i = 0; i < m.size(); ++i) {
            double t = static_cast<double>(i) / kRate - kLead;
            if (t < 0 || t > 0.2) continue;
            double env = std::sin(kPi * t / 0.2);
            m[i] += static_cast<float>(0.4 * env * env) * sip.Process(rng.Noise(), 700 + 900 * t, 1.2).band;
        }
    }
    Ring(m, kLead + 0.04, 820, 0.05, 0.012, 1.15, 0.01, 0.002);  // a little slurp bubble
    Ring(m, kLead + 0.11, 980, 0.04, 0.01, 1.1, 0.01, 0.002);
    const double gulp = kLead + 0.17;
    Hiss(m, gulp - 0.012, 1900, 1.5, 0.3, 0.0005, 0.004, rng);  // wet click of the tongue lifting
    Ring(m, gulp - 0.012, 1150, 0.18, 0.008);
    Hiss(m, gulp, 900, 1.0, 0.25, 0.0008, 0.006, rng);
    Ring(m, gulp, 380, 0.9, 0.045, 0.7, 0.04, 0.003);
    Ring(m, gulp, 760, 0.45, 0.028, 0.72, 0.04, 0.002);
    Ring(m, gulp, 1250, 0.25, 0.014, 0.8, 0.02, 0.002);
    Ring(m, gulp + 0.09, 440, 0.45, 0.035, 1.45, 0.03, 0.005);
    Ring(m, gulp + 0.1, 110, 0.15, 0.035, 0.9, 0.05, 0.008);
    Biquad lp = Biquad::Lowpass(3500, 0.7);
    lp.Run(m);
    return Finish(std::move(m));
}

// "ice drop": ice cubes clinking into a glass, ~0.9 s.
//  - each clink: the glass rings in its bending modes, inharmonic at 1 : 2.83 : 5.42 : 8.77 above a
//    ~1.9 kHz lowest mode, damped by the drink (decays 30-140 ms);
//  - the ice itself: a hard, very short click of bright partials (4-9 kHz) and a noise tick;
//  - the cube bounces: a strong first hit, then two weaker ones closer together, then a faint
//    ice-on-ice tick, and a soft plop as it settles into the drink.
Sound IceDrop() {
    Rng rng(0x1ced);
    const double total = 0.9;
    Mono m(Frames(total));
    const double ratios[] = {1.0, 2.83, 5.42, 8.77};
    const double decays[] = {0.14, 0.08, 0.045, 0.03};
    auto clink = [&](double t, double amp, double f0) {
        for (int k = 0; k < 4; ++k) {
            double a = amp * (k == 0 ? 0.8 : rng.Range(0.25, 0.6) / (1.0 + 0.3 * k));
            Ring(m, kLead + t, f0 * ratios[k] * rng.Range(0.995, 1.005), a, decays[k]);
        }
        for (int k = 0; k < 4; ++k) Ring(m, kLead + t, rng.Range(4000, 9000), amp * 0.15, 0.004);
        Hiss(m, kLead + t, 6000, 0.8, amp * 0.5, 0.0002, 0.0015, rng);
    };
    const double glass = 1900;
    clink(0.0, 1.0, glass);
    clink(0.105, 0.55, glass * 1.01);
    clink(0.175, 0.32, glass * 0.99);
    for (int k = 0; k < 3; ++k) Ring(m, kLead + 0.29, rng.Range(5000, 8000), 0.07, 0.003);  // ice on ice
    Hiss(m, kLead + 0.29, 7000, 1.0, 0.12, 0.0002, 0.001, rng);
    Ring(m, kLead + 0.23, 520, 0.22, 0.03, 1.6, 0.025, 0.003);  // settling into the drink
    Hiss(m, kLead + 0.23, 2500, 0.7, 0.05, 0.004, 0.05, rng);
    Biquad lp = Biquad::Lowpass(12000, 0.7);
    lp.Run(m);
    return Finish(std::move(m));
}

// "object drop water": a piece of fruit plopping into the drink, ~0.9 s.
//  - the slap on the surface: a short low-passed noise burst;
//  - the plop: the air cavity it drags down pinches off into a big bubble whose resonance rises fast
//    (sine chirp 420 -> ~1 kHz, ~40 ms);
//  - the splash: band-passed spray noise (2-5 kHz) decaying over ~150 ms;
//  - droplets falling back: a few small, higher bubble chirps scattered over half a second;
//  - weight: a faint low thump.
Sound ObjectDropWater() {
    Rng rng(0xd209);
    const double total = 0.9;
    Mono m(Frames(total));
    Hiss(m, kLead, 1500, 0.5, 0.5, 0.0005, 0.006, rng);
    Ring(m, kLead, 95, 0.35, 0.05, 0.85, 0.04, 0.004);
    Ring(m, kLead + 0.018, 420, 1.0, 0.042, 2.4, 0.035, 0.002);
    Ring(m, kLead + 0.02, 900, 0.18, 0.02, 1.6, 0.02, 0.002);
    Hiss(m, kLead + 0.008, 3200, 0.8, 0.35, 0.01, 0.11, rng);
    Hiss(m, kLead + 0.01, 6000, 1.0, 0.12, 0.01, 0.06, rng);
    double t = 0.12;
    for (int k = 0; k < 7; ++k) {
        double f = rng.Range(900, 2400);
        double amp = 0.35 * std::exp(-(t - 0.12) / 0.2) * rng.Range(0.6, 1.0);
        Ring(m, kLead + t, f, amp, 5.0 / f + 0.004, rng.Range(1.3, 1.8), 0.01, 0.0008);
        t += rng.Range(0.03, 0.09);
    }
    Biquad lp = Biquad::Lowpass(9000, 0.7);
    lp.Run(m);
    return Finish(std::move(m));
}

// "click": a soft UI click, ~0.09 s: the small plastic tick of a button — two damped wood-like modes
// (1.25 kHz and 2.6 kHz, 3-7 ms) over a short rounded knock at 520 Hz, with a 1 ms noise tick.
Sound Click() {
    Rng rng(0xc11c);
    Mono m(Frames(0.09));
    Ring(m, kLead, 1250, 0.6, 0.007);
    Ring(m, kLead, 2600, 0.25, 0.003);
    Ring(m, kLead, 520, 0.5, 0.011, 0.92, 0.01, 0.001);
    Hiss(m, kLead, 4000, 0.7, 0.3, 0.0002, 0.001, rng);
    Biquad lp = Biquad::Lowpass(6000, 0.7);
    lp.Run(m);
    return Finish(std::move(m));
}

// "NormalClick" (and its variations): the buttons' press sound, ~0.12 s: a bubbly pop — a small bubble
// chirping up (~700 -> 1.1 kHz, 18 ms) over a soft tock (two short modes) and a noise tick. Each
// variation shifts the pitch a few percent and changes the balance, so repeated presses don't
// sound mechanical.
Sound NormalClick(int variation) {
    Rng rng(0x0c1c + static_cast<uint64_t>(variation) * 977);
    const double pitch[] = {1.0, 1.06, 0.95};
    const double p = pitch[variation % 3];
    Mono m(Frames(0.12));
    Ring(m, kLead, 700 * p, 0.8, 0.018, 1.55, 0.012, 0.0015);
    Ring(m, kLead, 1800 * p, 0.25 + 0.05 * variation, 0.004);
    Ring(m, kLead, 380 * p, 0.3, 0.012, 0.9, 0.01, 0.001);
    Hiss(m, kLead, 3500 * p, 0.8, 0.2, 0.0002, 0.0012, rng);
    Biquad lp = Biquad::Lowpass(7000, 0.7);
    lp.Run(m);
    return Finish(std::move(m));
}

Recipe One(const std::string& name, double seconds, std::function<Sound()> make) {
    return Recipe{{{name, seconds, 1}}, [make] { return std::vector<Sound>{make()}; }};
}

}  // namespace

std::vector<Recipe> EffectRecipes() {
    std::vector<Recipe> r;
    r.push_back(One("pour beer", 2.8, PourBeer));
    r.push_back(One("drink_one", 0.6, DrinkOne));
    r.push_back(One("ice drop", 0.9, IceDrop));
    r.push_back(One("object drop water", 0.9, ObjectDropWater));
    r.push_back(One("click", 0.09, Click));
    r.push_back(One("NormalClick", 0.12, [] { return NormalClick(0); }));
    r.push_back(One("NormalClick2", 0.12, [] { return NormalClick(1); }));
    r.push_back(One("NormalClick3", 0.12, [] { return NormalClick(2); }));
    return r;
}

}  // namespace synth
