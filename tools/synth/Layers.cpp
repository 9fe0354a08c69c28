// The music engine's material, all at 100 bpm in C major (A minor for Overworld2):
//  - two sets of six layered tracks ("Set1_Layer0" ... "Set2_Layer5"), each an 8-bar loop of 19.2 s
//    over one shared progression, so any layer of any set fits any other:
//      Layer0 pad, Layer1 bass, Layer2 chords, Layer3 melody, Layer4 arpeggio, Layer5 percussion;
//    Set1 is calm (saw pad, round synth bass, electric-piano comping, wooden flute, marimba eighths,
//    shaker and rim), Set2 brighter (high pad, driving bass, nylon-guitar strums, vibraphone,
//    plucked sixteenths, a full kit);
//  - "Overworld1": the two sets arranged into a 76.8 s stereo piece (intro, Set1, Set2, a mixed close);
//  - "Overworld2": its own 76.8 s piece in A minor, a gentle walking theme on flute then vibraphone over
//    electric piano, marimba arpeggios and hand drums.

#include <array>
#include <mutex>

#include "tools/synth/Instruments.h"
#include "tools/synth/Music.h"
#include "tools/synth/Recipe.h"

namespace synth {
namespace {

constexpr double kBpm = 100;  // 26460 frames a beat
constexpr int kBars = 8;
constexpr double kBeats = kBars * 4;
constexpr double kSetSeconds = kBeats * 60.0 / kBpm;  // 19.2 s
constexpr int kLayers = 6;

const char* const kProgression = "Cmaj7 | G/B | Am7 | Em7/G | Fmaj7 | C/E | Dm7 | G7sus G7 |";

const char* const kTune1 =  // wooden flute, long breaths
    "e5:1 g5:1 b5:2 | a5:1 g5:1/2 d5:3/2 b4:1 | c5:1 e5:1 a5:3/2 g5:1/2 | b5:2 g5:1 e5:1 | "
    "f5:1 a5:1 c6:2 | b5:1 a5:1/2 g5:3/2 e5:1 | f5:1 a5:1 d6:1 c6:1 | c6:2 b5:2 |";
const char* const kTune2 =  // vibraphone, busier
    "g5:1/2 e5 g5 c6 b5:1 g5:1 | d6:1/2 b5 g5 d5 b5:2 | c6:1/2 a5 e5 c5 e5:1 a5:1 | "
    "g5:1/2 b5 d6 b5 g5:2 | a5:1/2 c6 e6 c6 a5:1 f5:1 | g5:1/2 e5 c5 e5 g5:2 | "
    "f5:1/2 a5 c6 a5 d6:1 c6:1 | c6:1 f5:1 d5:1 b4:1 |";

using Layers = std::array<Mono, kLayers>;

Mono Blank(double beats) { return Mono(Frames(beats * 60.0 / kBpm), 0.0f); }

/// Mixes a voice into a mono loop at a beat.
void Put(Mono& bus, const Clock& clock, double beat, const Mono& voice, double gain, double offsetSec = 0) {
    MixInto(bus, voice, clock.Frame(beat, offsetSec), static_cast<float>(gain), true);
}

/// Chord tones of `c` from `lo` upwards, `count` of them.
std::vector<int> ArpTones(const Chord& c, int lo, int count) {
    std::vector<int> pcs = {c.root, (c.root + c.third) % 12, (c.root + c.fifth) % 12};
    if (c.seventh >= 0) pcs.push_back((c.root + c.seventh) % 12);
    std::vector<int> out;
    for (int n = lo; static_cast<int>(out.size()) < count; ++n)
        if (std::find(pcs.begin(), pcs.end(), ((n % 12) + 12) % 12) != pcs.end()) out.push_back(n);
    return out;
}

int BassNote(const Chord& c, int lo) {
    int n = NearestPc(c.BassPc(), lo + 6);
    while (n < lo) n += 12;
    return n;
}

/// The chord's fifth just above (or, if that is too high, below) its bass note.
int FifthAbove(const Chord& c, int bass) {
    int n = NearestPc((c.root + c.fifth) % 12, bass + 6);
    if (n <= bass) n += 12;
    if (n > 52) n -= 12;
    return n;
}

// Set1: calm.
Layers RenderSet1() {
    Rng rng(0x5e71);
    Clock clock{kBpm, 0.5};
    const std::vector<ChordAt> chart = ParseChart(kProgression);
    Layers L;
    for (Mono& m : L) m = Blank(kBeats);

    // Layer0 pad: close voicings with sevenths, each chord held, swelling in slowly.
    std::vector<int> prev;
    for (const ChordAt& c : chart) {
        prev = CloseVoicing(c.chord, prev, 55, 72, true);
        for (int n : prev) Put(L[0], clock, c.beat, Pad(n, 0.7, clock.Span(c.beat, c.dur), 0.35, rng), 1.0);
    }
    // Layer1 bass: root held, a repeat on three, a fifth on four.
    for (const ChordAt& c : chart) {
        int r = BassNote(c.chord, 36);
        if (c.dur >= 4) {
            Put(L[1], clock, c.beat, SynthBass(r, 0.75, clock.Span(0, 1.8), rng), 1.0);
            Put(L[1], clock, c.beat + 2, SynthBass(r, 0.6, clock.Span(0, 0.8), rng), 1.0);
            Put(L[1], clock, c.beat + 3, SynthBass(FifthAbove(c.chord, r), 0.6, clock.Span(0, 0.9), rng), 1.0);
        } else {
            Put(L[1], clock, c.beat, SynthBass(r, 0.75, clock.Span(0, 1.8), rng), 1.0);
        }
    }
    // Layer2 chords: electric piano, rootless voicings, a light push on the and of two.
    prev.clear();
    for (int bar = 0; bar < kBars; ++bar) {
        for (auto [at, dur] : {std::pair{0.0, 1.3}, std::pair{1.5, 0.4}, std::pair{2.5, 1.3}}) {
            double b = bar * 4.0 + at;
            prev = VoiceLead(ChordAtBeat(chart, b).chord, prev, 55, 72);
            for (size_t k = 0; k < prev.size(); ++k)
                Put(L[2], clock, b, ElectricPiano(prev[k], 0.5 + rng.Range(-0.05, 0.05), clock.Span(b, dur), rng),
                    1.0, 0.003 * static_cast<double>(k));
        }
    }
    // Layer3 melody: the flute tune.
    for (const Note& n : ParseMelody(kTune1))
        Put(L[3], clock, n.beat, Flute(n.midi, 0.7 + rng.Range(-0.05, 0.05), clock.Span(n.beat, n.dur) * 0.95, rng),
            1.0, 0.006);
    // Layer4 arpeggio: marimba eighths up and down the chord.
    for (int e = 0; e < static_cast<int>(kBeats * 2); ++e) {
        double b = e * 0.5;
        std::vector<int> tones = ArpTones(ChordAtBeat(chart, b).chord, 67, 5);
        static constexpr int kShape[] = {0, 1, 2, 3, 4, 3, 2, 1};
        int n = tones[static_cast<size_t>(kShape[e % 8])];
        Put(L[4], clock, b, Marimba(n, (e % 2 == 0 ? 0.62 : 0.5) + rng.Range(-0.05, 0.05), rng), 1.0);
    }
    // Layer5 percussion: shaker eighths, rim on two and four, a soft kick on one and three.
    for (int bar = 0; bar < kBars; ++bar) {
        double b0 = bar * 4.0;
        for (int e = 0; e < 8; ++e)
            Put(L[5], clock, b0 + e * 0.5, Shaker((e % 2 == 1 ? 0.6 : 0.4) + rng.Range(-0.05, 0.05), rng), 1.0);
        Put(L[5], clock, b0 + 1, RimClick(0.55, rng), 1.0);
        Put(L[5], clock, b0 + 3, RimClick(0.55, rng), 1.0);
        Put(L[5], clock, b0, Kick(0.6, rng), 1.0);
        Put(L[5], clock, b0 + 2, Kick(0.5, rng), 1.0);
    }
    // Balance between the layers (loudness of the whole set is set later).
    const std::array<double, kLayers> gain = {0.76, 0.62, 0.67, 1.0, 0.55, 0.71};
    for (size_t k = 0; k < kLayers; ++k)
        for (float& v : L[k]) v *= static_cast<float>(gain[k]);
    return L;
}

// Set2: brighter.
Layers RenderSet2() {
    Rng rng(0x5e72);
    Clock clock{kBpm, 0.5};
    const std::vector<ChordAt> chart = ParseChart(kProgression);
    Layers L;
    for (Mono& m : L) m = Blank(kBeats);

    // Layer0 pad: higher, brighter voicing.
    std::vector<int> prev;
    for (const ChordAt& c : chart) {
        prev = CloseVoicing(c.chord, prev, 64, 81, true);
        for (int n : prev) Put(L[0], clock, c.beat, Pad(n, 0.6, clock.Span(c.beat, c.dur), 0.7, rng), 1.0);
    }
    // Layer1 bass: a driving figure, root, octave and fifth.
    for (int bar = 0; bar < kBars; ++bar) {
        for (auto [at, step, dur] : {std::tuple{0.0, 0, 0.9}, std::tuple{1.5, 0, 0.4}, std::tuple{2.0, 7, 0.9},
                                     std::tuple{3.0, 0, 0.4}, std::tuple{3.5, 12, 0.4}}) {
            double b = bar * 4.0 + at;
            const Chord& c = ChordAtBeat(chart, b).chord;
            int r = BassNote(c, 36);
            int n = step == 7 ? FifthAbove(c, r) : r + step;
            Put(L[1], clock, b, SynthBass(n, 0.8 + rng.Range(-0.05, 0.05), clock.Span(b, dur), rng), 1.0);
        }
    }
    // Layer2 chords: nylon guitar strums on a pop syncopation, strings struck a few ms apart.
    prev.clear();
    for (int bar = 0; bar < kBars; ++bar) {
        for (auto [at, dur] : {std::pair{0.0, 1.4}, std::pair{1.5, 0.9}, std::pair{2.5, 0.9}, std::pair{3.5, 0.45}}) {
            double b = bar * 4.0 + at;
            const Chord& c = ChordAtBeat(chart, b).chord;
            prev = CloseVoicing(c, prev, 55, 72, true);
            bool down = at != 1.5;
            for (size_t k = 0; k < prev.size(); ++k) {
                size_t idx = down ? k : prev.size() - 1 - k;
                Put(L[2], clock, b, Nylon(prev[idx], 0.6 + rng.Range(-0.05, 0.05), clock.Span(b, dur), 0.6, rng), 1.0,
                    0.007 * static_cast<double>(k));
            }
        }
    }
    // Layer3 melody: vibraphone tune.
    for (const Note& n : ParseMelody(kTune2))
        Put(L[3], clock, n.beat,
            Vibraphone(n.midi, 0.7 + rng.Range(-0.05, 0.05), clock.Span(n.beat, n.dur) * 0.95, n.beat * 0.19, rng), 1.0,
            0.004);
    // Layer4 arpeggio: plucked sixteenths cycling through the chord.
    for (int s = 0; s < static_cast<int>(kBeats * 4); ++s) {
        double b = s * 0.25;
        std::vector<int> tones = ArpTones(ChordAtBeat(chart, b).chord, 72, 4);
        static constexpr int kShape[] = {0, 2, 1, 3};
        int n = tones[static_cast<size_t>(kShape[s % 4])];
        double vel = (s % 4 == 0 ? 0.6 : 0.45) + rng.Range(-0.05, 0.05);
        Put(L[4], clock, b, Nylon(n, vel, clock.Span(b, 0.3), 0.8, rng), 1.0);
    }
    // Layer5 percussion: kick, snare on two and four, hats in eighths, a soft shaker in sixteenths.
    for (int bar = 0; bar < kBars; ++bar) {
        double b0 = bar * 4.0;
        for (double k : {0.0, 1.5, 2.0}) Put(L[5], clock, b0 + k, Kick(k == 1.5 ? 0.55 : 0.8, rng), 1.0);
        for (double s : {1.0, 3.0}) Put(L[5], clock, b0 + s, Snare(0.6 + rng.Range(-0.05, 0.05), rng), 1.0);
        for (int e = 0; e < 8; ++e)
            Put(L[5], clock, b0 + e * 0.5, ClosedHat((e % 2 == 0 ? 0.55 : 0.4) + rng.Range(-0.05, 0.05), rng), 1.0);
        for (int s = 0; s < 16; ++s)
            Put(L[5], clock, b0 + s * 0.25, Shaker(0.25 + (s % 2 == 1 ? 0.1 : 0.0), rng), 1.0);
    }
    const std::array<double, kLayers> gain = {0.7, 0.5, 0.41, 1.0, 0.67, 0.62};
    for (size_t k = 0; k < kLayers; ++k)
        for (float& v : L[k]) v *= static_cast<float>(gain[k]);
    return L;
}

/// The dry layers of a set, rendered once and shared by the set's files and Overworld1.
const Layers& DrySet(int set) {
    static std::once_flag once[2];
    static Layers layers[2];
    std::call_once(once[set], [set] { layers[set] = set == 0 ? RenderSet1() : RenderSet2(); });
    return layers[set];
}

const ReverbParams kLayerReverb{0.7, 0.5, 0.18, 1.0, 1.0, 0.015, 250};

/// One set's six files: each layer gets its own loop reverb; one common gain brings the whole set,
/// all six layers together, to the music loudness, so layers keep their balance whichever play.
std::vector<Sound> MasterSet(int set) {
    std::vector<Sound> out;
    Sound sum = Sound::MakeMono(Frames(kSetSeconds));
    for (const Mono& dry : DrySet(set)) {
        Sound s;
        s.channels = 1;
        s.left = dry;
        const std::array<double, kLayers> send = {1.0, 0.3, 1.0, 1.0, 1.0, 0.6};
        ReverbParams p = kLayerReverb;
        p.wet *= send[out.size()];
        ApplyReverb(s, p, true);
        HighpassDc(s, 25.0, true);
        for (size_t i = 0; i < s.frames(); ++i) sum.left[i] += s.left[i];
        out.push_back(std::move(s));
    }
    // One gain for the set, limited by the sum's peaks (the same gain curve on every layer), so the
    // six together reach the music's loudness without clipping.
    const Sound raw = sum;
    double gainDb = kMusicLufs - IntegratedLufs(raw);
    std::vector<float> curve;
    for (int iter = 0; iter < 3; ++iter) {
        sum = raw;
        Scale(sum, DbToGain(gainDb));
        curve = LimiterGain(sum, kMusicCeilingDb, true);
        ApplyGain(sum, curve);
        double err = kMusicLufs - IntegratedLufs(sum);
        if (std::fabs(err) < 0.05) break;
        gainDb += err;
    }
    for (Sound& s : out) {
        Scale(s, DbToGain(gainDb));
        ApplyGain(s, curve);
        if (s.Peak() > DbToGain(kMusicCeilingDb)) Limit(s, kMusicCeilingDb, true);
        // Each bar's clip is started afresh by the engine's timer: soft edges keep the joins quiet.
        FadeEdges(s, kEdgeFade);
    }
    return out;
}

// Overworld1: the sets arranged for stereo. Sections of 8 bars: intro (Set1 without the tune),
// Set1, Set2, then Set2's bed under Set1's flute and shaker, which leads back to the intro.
Sound RenderOverworld1() {
    const Layers& a = DrySet(0);
    const Layers& b = DrySet(1);
    const size_t sec = Frames(kSetSeconds);
    Sound bus = Sound::MakeStereo(sec * 4);
    const std::array<float, kLayers> pan = {-0.35f, 0.0f, -0.3f, 0.1f, 0.4f, 0.15f};
    auto add = [&](const Mono& m, int section, int layer, float gain) {
        MixInto(bus, m, static_cast<long>(sec * static_cast<size_t>(section)), gain, pan[static_cast<size_t>(layer)],
                true);
    };
    for (int k : {0, 1, 4, 5}) add(a[static_cast<size_t>(k)], 0, k, 1.0f);
    add(a[2], 0, 2, 0.6f);
    for (int k = 0; k < kLayers; ++k) add(a[static_cast<size_t>(k)], 1, k, 1.0f);
    for (int k = 0; k < kLayers; ++k) add(b[static_cast<size_t>(k)], 2, k, 1.0f);
    for (int k : {0, 1, 2}) add(b[static_cast<size_t>(k)], 3, k, 0.9f);
    add(a[3], 3, 3, 1.0f);
    add(b[4], 3, 4, 0.8f);
    add(a[5], 3, 5, 1.0f);
    ApplyReverb(bus, ReverbParams{0.72, 0.5, 0.18, 1.0, 1.0, 0.018, 250}, true);
    MasterLoop(bus, kMusicLufs);
    return bus;
}

// Overworld2: 16 bars in A minor played twice (flute, then vibraphone with the marimba answering).
const char* const kChart2 =
    "Am7 | Fmaj7 | Cmaj7 | G | Am7 | Fmaj7 | Dm7 | E7sus E7 | "
    "Fmaj7 | G | Em7 | Am7 | Dm7 | G | Cmaj7 Fmaj7 | E7sus E7 |";
const char* const kTune3 =
    "e5:1 a5:1 c6:1 b5:1/2 a5:1/2 | a5:7/2 g5:1/2 | e5:1 g5:1 c6:1 e6:1 | d6:3 r:1 | "
    "c6:1 b5:1/2 a5:1/2 e5:1 a5:1 | c6:2 a5:1 f5:1 | f5:1 a5:1 d6:1 c6:1 | b5:2 g#5:2 | "
    "a5:1 c6:1 e6:1 c6:1 | d6:2 b5:1 g5:1 | e5:1 g5:1 b5:1 d6:1 | c6:3 r:1 | "
    "a5:1 f5:1 d5:1 f5:1 | g5:1 b5:1 d6:1 b5:1 | c6:1 b5:1 a5:1 c6:1 | b5:2 g#5:1 e5:1 |";

Sound RenderOverworld2() {
    Rng rng(0x0e22);
    Clock clock{kBpm, 0.5};
    const double beats = 128;
    const std::vector<ChordAt> half = ParseChart(kChart2);
    std::vector<ChordAt> chart = half;
    for (ChordAt c : half) {
        c.beat += 64;
        chart.push_back(c);
    }
    Sound bus = Sound::MakeStereo(Frames(beats * 60.0 / kBpm));
    // Tune: flute the first time, vibraphone the second.
    for (int pass = 0; pass < 2; ++pass)
        for (const Note& n : ParseMelody(kTune3, pass * 64.0)) {
            double hold = clock.Span(n.beat, n.dur) * 0.95;
            Mono v = pass == 0 ? Flute(n.midi, 0.7 + rng.Range(-0.05, 0.05), hold, rng)
                               : Vibraphone(n.midi, 0.72 + rng.Range(-0.05, 0.05), hold, n.beat * 0.2, rng);
            Place(bus, clock, n.beat, v, pass == 0 ? 1.0 : 1.1, 0.1, 0.006);
        }
    // Electric piano: half-note chords, voice-led.
    std::vector<int> prev;
    for (const ChordAt& c : chart)
        for (double at = 0; at < c.dur - 1e-9; at += 2) {
            prev = VoiceLead(c.chord, prev, 55, 72);
            for (size_t k = 0; k < prev.size(); ++k)
                Place(bus, clock, c.beat + at, ElectricPiano(prev[k], 0.48, clock.Span(0, 1.8), rng), 0.8, -0.3,
                      0.004 * static_cast<double>(k));
        }
    // Marimba: eighth-note arpeggios, stronger in the second pass.
    for (int e = 0; e < static_cast<int>(beats * 2); ++e) {
        double b = e * 0.5;
        std::vector<int> tones = ArpTones(ChordAtBeat(chart, b).chord, 64, 4);
        static constexpr int kShape[] = {0, 2, 1, 3, 2, 1};
        int n = tones[static_cast<size_t>(kShape[e % 6])];
        double vel = (b >= 64 ? 0.6 : 0.45) + (e % 2 == 0 ? 0.05 : 0.0) + rng.Range(-0.05, 0.05);
        Place(bus, clock, b, Marimba(n, vel, rng), 0.55, 0.4);
    }
    // Soft pad under everything, synth bass on roots.
    for (const ChordAt& c : chart) {
        for (int n : CloseVoicing(c.chord, {}, 57, 69, false))
            Place(bus, clock, c.beat, Pad(n, 0.5, clock.Span(c.beat, c.dur), 0.3, rng), 0.6, (n % 2 == 0) ? -0.5 : 0.5);
        int r = BassNote(c.chord, 33);
        Place(bus, clock, c.beat, SynthBass(r, 0.7, clock.Span(0, std::min(c.dur, 2.0) * 0.9), rng), 0.55, 0.0);
        if (c.dur >= 4) Place(bus, clock, c.beat + 2.5, SynthBass(r, 0.55, clock.Span(0, 1.3), rng), 0.55, 0.0);
    }
    // Hand drums and shaker.
    for (int bar = 0; bar < 32; ++bar) {
        double b0 = bar * 4.0;
        for (auto [at, pitch, vel] : {std::tuple{0.0, 50.0, 0.7}, std::tuple{1.5, 57.0, 0.5}, std::tuple{2.0, 57.0, 0.55},
                                      std::tuple{2.5, 50.0, 0.6}, std::tuple{3.5, 57.0, 0.45}})
            Place(bus, clock, b0 + at, HandDrum(pitch, vel + rng.Range(-0.05, 0.05), rng), 0.6, -0.2);
        for (int e = 0; e < 8; ++e)
            Place(bus, clock, b0 + e * 0.5, Shaker((e % 2 == 1 ? 0.5 : 0.32) + rng.Range(-0.04, 0.04), rng), 0.5, 0.45);
    }
    ApplyReverb(bus, ReverbParams{0.75, 0.5, 0.2, 1.0, 1.0, 0.02, 250}, true);
    MasterLoop(bus, kMusicLufs);
    return bus;
}

Recipe SetRecipe(int set) {
    std::vector<Output> outs;
    for (int k = 0; k < kLayers; ++k)
        outs.push_back({"Set" + std::to_string(set + 1) + "_Layer" + std::to_string(k), kSetSeconds, 1});
    return Recipe{outs, [set] { return MasterSet(set); }};
}

}  // namespace

std::vector<Recipe> LayerRecipes() {
    std::vector<Recipe> r;
    r.push_back(Recipe{{{"Overworld2", 128 * 60.0 / kBpm, 2}}, [] { return std::vector<Sound>{RenderOverworld2()}; }});
    r.push_back(Recipe{{{"Overworld1", kSetSeconds * 4, 2}}, [] { return std::vector<Sound>{RenderOverworld1()}; }});
    r.push_back(SetRecipe(0));
    r.push_back(SetRecipe(1));
    return r;
}

}  // namespace synth
