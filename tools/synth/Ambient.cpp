// Ambient zone beds for the music engine ("BG_Z" + zone number), stereo loops of 40 s at -20 LUFS
// (they sit under the music):
//  - BG_Z1, a café: murmur of distant conversations, cups and spoons, a low room tone;
//  - BG_Z2, a beach: waves building, breaking and washing up the sand, a distant surf bed, a breeze.

#include <array>

#include "tools/synth/Instruments.h"
#include "tools/synth/Recipe.h"

namespace synth {
namespace {

constexpr double kSeconds = 40.0;

/// Adds `src` into the stereo bus at `start` with pan, wrapping round the loop.
void Add(Sound& bus, const Mono& src, double startSec, double gain, double pan) {
    MixInto(bus, src, static_cast<long>(Frames(startSec)), static_cast<float>(gain), static_cast<float>(pan), true);
}

// ---------------------------------------------------------------- café

/// One distant talker. Speech is imitated, not spoken: a buzzing glottal source (band-limited saw
/// with a falling, wavering pitch) mixed with breath noise, shaped by two vowel formants (band-pass
/// filters jumping between vowels syllable by syllable) and a fixed third; syllables of 0.1-0.3 s
/// grouped into phrases with pauses. Distance takes the top off (low-pass near 2.2 kHz).
Mono Talker(double f0, double seconds, Rng& rng) {
    struct Vowel {
        double f1, f2;
    };
    static constexpr std::array<Vowel, 6> kVowels = {
        {{730, 1090}, {530, 1840}, {300, 2200}, {570, 840}, {320, 900}, {500, 1500}}};
    Mono m(Frames(seconds), 0.0f);
    Saw glottis;
    Svf form1, form2, form3;
    Biquad distance = Biquad::Lowpass(2200, 0.7);
    double t = rng.Range(0.0, 2.0);
    while (t < seconds - 0.5) {
        double phraseEnd = std::min(seconds - 0.2, t + rng.Range(1.0, 3.5));
        double pitch = f0 * rng.Range(1.05, 1.2);
        while (t < phraseEnd) {
            const Vowel& v = kVowels[static_cast<size_t>(rng.Below(static_cast<int>(kVowels.size())))];
            double syl = rng.Range(0.1, 0.28);
            double loud = rng.Range(0.6, 1.0);
            size_t s0 = Frames(t), n = Frames(syl);
            form1.Set(v.f1, 4.0);
            form2.Set(v.f2, 6.0);
            form3.Set(2600, 6.0);
            for (size_t i = 0; i < n && s0 + i < m.size(); ++i) {
                double u = static_cast<double>(i) / static_cast<double>(n);
                double env = std::sin(kPi * u);
                double f = pitch * (1.0 + 0.02 * std::sin(kTwoPi * 5.0 * u));
                float src = glottis.Next(f) * 0.8f + rng.Noise() * 0.25f;
                float y = form1.Tick(src).band * 1.0f + form2.Tick(src).band * 0.6f + form3.Tick(src).band * 0.2f;
                m[s0 + i] += static_cast<float>(env * env * loud) * y;
            }
            pitch *= rng.Range(0.97, 1.01);  // intonation falls through the phrase
            t += syl + rng.Range(0.0, 0.05);
        }
        t += rng.Range(0.4, 2.2);  // a pause: listening, sipping
    }
    for (float& s : m) s = distance.Process(s);
    return m;
}

/// A cup set down on its saucer or a spoon against porcelain: a few inharmonic porcelain modes
/// (2-8 kHz) with short decays, struck once or, for a stirring spoon, several times quickly.
Mono Porcelain(bool spoon, Rng& rng) {
    Mono m(Frames(spoon ? 0.7 : 0.4), 0.0f);
    const double base = spoon ? rng.Range(3200, 4200) : rng.Range(1900, 2600);
    const std::array<double, 4> ratios = {1.0, 1.71, 2.45, 3.33};
    int hits = spoon ? 3 + rng.Below(3) : 1 + rng.Below(2);
    double at = 0.005;
    for (int h = 0; h < hits; ++h) {
        PartialBank bank;
        double amp = (h == 0 ? 1.0 : rng.Range(0.4, 0.8));
        for (size_t k = 0; k < ratios.size(); ++k)
            bank.Add(base * ratios[k] * rng.Range(0.99, 1.01), amp * rng.Range(0.3, 1.0) / (1.0 + static_cast<double>(k)),
                     (spoon ? 0.05 : 0.12) / (1.0 + 0.5 * static_cast<double>(k)), rng.Uniform());
        Mono hit(m.size() - Frames(at), 0.0f);
        bank.Render(hit, hit.size());
        for (size_t i = 0; i < hit.size(); ++i) m[Frames(at) + i] += hit[i];
        at += spoon ? rng.Range(0.09, 0.16) : rng.Range(0.05, 0.1);
    }
    for (size_t i = 0; i < std::min<size_t>(m.size(), 40); ++i) m[i] *= static_cast<float>(i) / 40.0f;
    for (size_t i = 0; i < std::min<size_t>(m.size(), 200); ++i) m[m.size() - 1 - i] *= static_cast<float>(i) / 200.0f;
    return m;
}

Sound Cafe() {
    Rng rng(0xcafe);
    Sound bus = Sound::MakeStereo(Frames(kSeconds));
    // Room tone: air handling and the street outside, a low rumble different in each ear.
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float>& x = ch == 0 ? bus.left : bus.right;
        Biquad lp = Biquad::Lowpass(260, 0.7), hp = Biquad::Highpass(40, 0.7);
        for (float& s : x) s += lp.Process(hp.Process(rng.Noise())) * 0.05f;
    }
    // Conversations around the room, each talker at their own place and distance, each starting at a
    // different point of the loop so talk runs on through the seam.
    const int talkers = 9;
    for (int k = 0; k < talkers; ++k) {
        double f0 = k % 2 == 0 ? rng.Range(95, 135) : rng.Range(170, 240);
        Mono voice = Talker(f0, kSeconds, rng);
        double pan = -0.85 + 1.7 * (static_cast<double>(k) + rng.Range(0.0, 1.0)) / talkers;
        Add(bus, voice, rng.Range(0.0, kSeconds), rng.Range(0.35, 0.7), pan);
    }
    // Cups and spoons, now and then.
    for (double t = rng.Range(0.5, 2.0); t < kSeconds; t += rng.Range(1.8, 5.0)) {
        bool spoon = rng.Chance(0.35);
        Add(bus, Porcelain(spoon, rng), t, rng.Range(0.1, 0.22), rng.Range(-0.8, 0.8));
    }
    ApplyReverb(bus, ReverbParams{0.62, 0.55, 0.35, 0.9, 1.0, 0.012, 150}, true);
    MasterLoop(bus, kAmbientLufs);
    return bus;
}

// ---------------------------------------------------------------- beach

/// One wave, as noise shaped over time, separately for each ear so it sounds wide:
///  - the swell comes in as a low roar (low-pass opening from ~250 Hz), growing;
///  - it breaks: a fast rise of broadband noise up to ~4 kHz, the curl collapsing;
///  - the wash runs up the sand: the band closes again over a few seconds while a crackling foam
///    hiss (high-passed noise in grains, 3-9 kHz) fizzes and fades.
void Wave(Sound& bus, double start, double swell, double wash, double size, double pan, Rng& rng) {
    const double len = swell + wash;
    const size_t n = Frames(len);
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float>& x = ch == 0 ? bus.left : bus.right;
        double side = ch == 0 ? 1.0 - 0.5 * std::max(0.0, pan) : 1.0 + 0.5 * std::min(0.0, pan);
        Svf body;
        Biquad foamHp = Biquad::Highpass(2500, 0.7), foamLp1 = Biquad::Lowpass(6500, 0.7), foamLp2 = foamLp1;
        Biquad rattle = Biquad::Bandpass(2200, 0.9);
        double grain = 0;
        const size_t s0 = Frames(start);
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            double amp, cutoff, u = 0;
            if (t < swell) {
                double v = t / swell;
                amp = 0.15 + 0.85 * v * v * v;
                cutoff = 250 + 3000 * std::pow(v, 4.0);
            } else {
                u = (t - swell) / wash;
                amp = std::exp(-u * 3.0) * (1.0 - u);
                cutoff = 500 + 2700 * std::exp(-u * 2.5);
            }
            if (i % 32 == 0) body.Set(cutoff, 0.6);
            double fade = std::min(1.0, t / 0.5);
            float roar = body.Tick(rng.Noise()).low;
            // Foam: noise grains whose density follows the wash, dying away to nothing at its end.
            double foamEnv = t < swell ? 0.0 : std::exp(-u * 2.2) * (1.0 - u) * (1.0 - u) * std::min(1.0, (t - swell) / 0.15);
            if (rng.Chance(0.02)) grain = rng.Range(0.3, 1.0);
            grain *= 0.9995;
            float foam = foamLp2.Process(foamLp1.Process(foamHp.Process(rng.Noise()))) *
                         static_cast<float>(foamEnv * (0.4 + 0.6 * grain));
            // Backwash: the water draining back through the sand, a soft rattle late in the wash.
            double back = t < swell ? 0.0 : std::sin(kPi * std::clamp((u - 0.35) / 0.65, 0.0, 1.0));
            float drain = rattle.Process(rng.Noise()) * static_cast<float>(back * back * (0.3 + 0.7 * grain));
            size_t at = (s0 + i) % x.size();
            x[at] += static_cast<float>(size * side * fade) *
                     (static_cast<float>(amp) * roar * 0.9f + foam * 0.35f + drain * 0.08f);
        }
    }
}

Sound Beach() {
    Rng rng(0xbeac);
    Sound bus = Sound::MakeStereo(Frames(kSeconds));
    // Distant surf: a low, slowly breathing rumble; a breeze: a soft band of noise drifting in level.
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float>& x = ch == 0 ? bus.left : bus.right;
        Biquad lp = Biquad::Lowpass(380, 0.7);
        Svf wind;
        wind.Set(900, 0.8);
        double ph = rng.Uniform();
        for (size_t i = 0; i < x.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            // Slow modulations complete whole cycles in the loop so it joins.
            double breath = 0.8 + 0.2 * std::sin(kTwoPi * (t / kSeconds * 3.0 + ph));
            double gust = 0.5 + 0.5 * std::sin(kTwoPi * (t / kSeconds * 2.0 + ph * 2.0));
            x[i] += lp.Process(rng.Noise()) * static_cast<float>(0.18 * breath) +
                    wind.Tick(rng.Noise()).band * static_cast<float>(0.02 * gust);
        }
    }
    // Five waves, one about every 8 s (so the rhythm holds across the seam), alternating a little
    // left and right; the last one's wash runs on into the start of the loop.
    for (int k = 0; k < 5; ++k) {
        double swell = rng.Range(1.6, 2.8), wash = rng.Range(4.0, 6.5);
        double size = rng.Range(0.4, 1.0);
        Wave(bus, k * 8.0 + rng.Range(0.0, 1.2), swell, wash, size, (k % 2 == 0 ? -0.3 : 0.3) + rng.Range(-0.2, 0.2), rng);
    }
    ApplyReverb(bus, ReverbParams{0.5, 0.6, 0.08, 1.0, 1.0, 0.01, 200}, true);
    MasterLoop(bus, kAmbientLufs);
    return bus;
}

}  // namespace

std::vector<Recipe> AmbientRecipes() {
    return {Recipe{{{"BG_Z1", kSeconds, 2}}, [] { return std::vector<Sound>{Cafe()}; }},
            Recipe{{{"BG_Z2", kSeconds, 2}}, [] { return std::vector<Sound>{Beach()}; }}};
}

}  // namespace synth
