// "thejazzpiano": a swinging jazz-piano trio loop for the drink scene, 32 bars AABA in F major at
// 120 bpm (64 s). The right hand plays a composed melody in swung eighths; the left hand comps
// rootless ii-V-I voicings (3-5-7-9 / 7-9-3-5, voice-led) in Charleston and push rhythms; an upright
// bass walks in quarters with chromatic approach notes; brushes sweep and tap under a soft ride.

#include "tools/synth/Instruments.h"
#include "tools/synth/Music.h"
#include "tools/synth/Recipe.h"

namespace synth {
namespace {

constexpr double kBpm = 120;
constexpr int kBars = 32;
constexpr double kSeconds = kBars * 4 * 60.0 / kBpm;

const char* const kChartA1 = "Fmaj7 | D7b9 | Gm7 | C7 | Am7 D7b9 | Gm7 C7 | Fmaj7 D7b9 | Gm7 C7 |";
const char* const kChartA2 = "Fmaj7 | D7b9 | Gm7 | C7 | Am7 D7b9 | Gm7 C7 | Fmaj7 | Cm7 F7 |";
const char* const kChartB = "Bbmaj7 | Bbm7 Eb7 | Am7 | Abm7 Db7 | Gm7 | C7 | Am7 D7b9 | Gm7 C7 |";

const char* const kTuneA1 =
    "r:1/2 a4:1/2 c5 e5 g5:1 e5:1 | f#5:1/2 eb5 d5 c5 a4:2 | r:1/2 bb4 d5 f5 a5:1 g5:1 | "
    "e5:3/2 d5:1/2 c5:1 bb4:1 | c5:1/2 e5 g5 a5 f#5:1 eb5:1 | d5:1/2 f5 bb5 a5 g5 e5 c5 bb4 | "
    "a4:1 c5:1/2 e5 eb5 d5 c5 a4 | bb4:1 d5:1/2 e5 g5:2 |";
const char* const kTuneA2 =
    "r:1/2 a4 c5 e5 g5 a5 g5 e5 | f#5:1/2 a5 c6 a5 f#5:1 d5:1 | r:1/2 bb4 d5 f5 a5:1 bb5:1/2 a5 | "
    "g5:1/2 e5 c5 bb4 g4:2 | c5:1/2 e5 g5 a5 c6 a5 f#5 eb5 | d5:1 bb4:1/2 d5 e5 g5 bb5:1 | "
    "a5:3/2 g5:1/2 f5 e5 c5:1 | eb5:1/2 g5 bb5 g5 a5 f5 eb5 c5 |";
const char* const kTuneB =
    "d5:1 f5:1/2 a5 d6:2 | db6:1/2 c6 bb5 f5 g5 bb5 db6 c6 | c6:3/2 a5:1/2 g5 e5 c5:1 | "
    "eb5:1/2 gb5 b5 bb5 ab5 f5 eb5 b4 | d5:1/2 f5 a5 bb5 d6:1 bb5:1 | g5:1/2 e5 bb5 g5 e5:1 c5:1 | "
    "e5:1/2 g5 c6 a5 f#5 a5 c6 eb6 | d6:1 bb5:1/2 g5 e5:1 c5:1 |";
const char* const kTuneA3 =
    "r:1/2 c6 a5 g5 e5:1 c5:1 | r:1/2 d5 f#5 a5 c6 bb5 a5:1 | g5:1/2 bb5 d6 bb5 a5:1 f5:1 | "
    "e5:1/2 g5 bb5 db6 c6:2 | a5:1/2 g5 e5 c5 d5 f#5 a5 c6 | bb5:1 a5:1/2 f5 e5 c5 bb4:1 | "
    "a4:1/2 c5 e5 g5 f#5 eb5 d5 c5 | bb4:1/2 d5 f5 a5 g5:1 e5:1 |";

/// Walking bass: roots on chord changes, chord tones and passing steps between, a chromatic approach
/// into each new root.
std::vector<Note> WalkBass(const std::vector<ChordAt>& chart, Rng& rng) {
    std::vector<Note> line;
    const int lo = 29, hi = 50;  // F1 .. D3
    double prev = 41;
    const double total = chart.back().beat + chart.back().dur;
    for (double beat = 0; beat < total; beat += 1) {
        const ChordAt& now = ChordAtBeat(chart, beat);
        const ChordAt& next = ChordAtBeat(chart, beat + 1);
        const Chord& c = now.chord;
        bool changeNext = &next != &now;
        double pos = beat - now.beat;
        int note = 0;
        if (pos < 1e-9) {
            note = NearestPc(c.BassPc(), prev);
        } else if (changeNext) {
            int target = NearestPc(next.chord.BassPc(), prev);
            if (rng.Chance(0.25)) {
                note = NearestPc((next.chord.root + 7) % 12, target + 3);  // dominant approach
            } else {
                note = target + (target >= prev ? -1 : 1);  // chromatic approach
            }
        } else {
            const int tones[] = {c.third, c.fifth, c.seventh >= 0 ? c.seventh : 12, 12};
            int pick = tones[rng.Below(4)];
            note = NearestPc((c.root + pick) % 12, prev + rng.Range(-2.0, 4.0));
        }
        while (note < lo) note += 12;
        while (note > hi) note -= 12;
        double vel = 0.72 + (static_cast<int>(beat) % 2 == 1 ? 0.06 : 0.0) + rng.Range(-0.05, 0.05);
        line.push_back({beat, 0.92, static_cast<double>(note), vel});
        prev = note;
    }
    return line;
}

struct Hit {
    double at, dur;
};

/// Left-hand comping rhythms for one bar (beats within the bar).
std::vector<Hit> CompBar(bool twoChords, Rng& rng) {
    static const std::vector<std::vector<Hit>> oneChord = {
        {{0, 1.2}, {1.5, 0.45}},             // Charleston
        {{0, 0.9}, {2.5, 1.2}},              // on one, then the and of three
        {{1, 0.6}, {2.5, 0.45}, {3.5, 0.4}}, // off the beat, then a push into the next bar
        {{0, 2.0}, {3.5, 0.45}},             // held, with a push
        {{0.5, 1.0}, {2, 0.6}},              // delayed
    };
    static const std::vector<std::vector<Hit>> twoChord = {
        {{0, 1.2}, {2, 1.2}},
        {{0, 0.9}, {1.5, 0.4}, {2.5, 1.0}},  // the second chord pushed to the and of two
        {{0.5, 1.0}, {2, 0.9}, {3.5, 0.4}},
        {{0, 1.4}, {2.5, 1.0}},
    };
    const auto& set = twoChords ? twoChord : oneChord;
    return set[static_cast<size_t>(rng.Below(static_cast<int>(set.size())))];
}

Sound Render() {
    Rng rng(0x1a22);
    Clock clock{kBpm, 0.64};
    const std::string chartText = std::string(kChartA1) + " " + kChartA2 + " " + kChartB + " " + kChartA1;
    const std::vector<ChordAt> chart = ParseChart(chartText);
    std::vector<Note> tune;
    {
        const char* parts[] = {kTuneA1, kTuneA2, kTuneB, kTuneA3};
        for (int p = 0; p < 4; ++p) {
            std::vector<Note> sec = ParseMelody(parts[p], p * 32.0);
            tune.insert(tune.end(), sec.begin(), sec.end());
        }
    }
    Sound bus = Sound::MakeStereo(Frames(kSeconds));
    auto pianoPan = [](double midi) { return std::clamp((midi - 62.0) / 30.0, -0.6, 0.6); };

    // Right hand: phrasing dynamics (upbeats leaned on, long notes a touch stronger), swung and
    // slightly late like a relaxed player.
    for (const Note& n : tune) {
        double frac = n.beat - std::floor(n.beat);
        double vel = 0.58 + (frac > 0.25 ? 0.07 : 0.0) + (n.dur >= 1 ? 0.05 : 0.0) + rng.Range(-0.05, 0.05);
        vel += 0.05 * std::sin(kTwoPi * n.beat / 16.0);
        double hold = clock.Span(n.beat, n.dur) * (n.dur >= 1 ? 0.95 : 0.88);
        Mono v = Piano(n.midi, vel, hold, rng);
        Place(bus, clock, n.beat, v, 1.0, pianoPan(n.midi), 0.008 + rng.Gauss() * 0.004);
        // Now and then an octave below doubles a long note, as pianists thicken a phrase ending.
        if (n.dur >= 2 && n.midi > 70) {
            Mono o = Piano(n.midi - 12, vel * 0.7, hold, rng);
            Place(bus, clock, n.beat, o, 0.8, pianoPan(n.midi - 12), 0.012);
        }
    }

    DebugStem("melody", bus);
    // Left hand: voice-led rootless voicings.
    std::vector<int> prevVoicing;
    for (int bar = 0; bar < kBars; ++bar) {
        double b0 = bar * 4.0;
        bool two = &ChordAtBeat(chart, b0) != &ChordAtBeat(chart, b0 + 2);
        for (const Hit& h : CompBar(two, rng)) {
            double at = b0 + h.at;
            // A hit on an and just before a change anticipates the coming chord.
            double frac = at - std::floor(at);
            const ChordAt& c = (frac > 0.25 && &ChordAtBeat(chart, at) != &ChordAtBeat(chart, at + 0.5))
                                   ? ChordAtBeat(chart, at + 0.5)
                                   : ChordAtBeat(chart, at);
            std::vector<int> voicing = VoiceLead(c.chord, prevVoicing, 52, 70);
            prevVoicing = voicing;
            double vel = 0.46 + rng.Range(-0.05, 0.05) + (frac > 0.25 ? 0.05 : 0.0);
            double hold = clock.Span(at, h.dur);
            for (size_t k = 0; k < voicing.size(); ++k) {
                Mono v = Piano(voicing[k], vel * (k == voicing.size() - 1 ? 1.05 : 0.95), hold, rng);
                Place(bus, clock, at, v, 0.7, pianoPan(voicing[k]), 0.006 + 0.004 * static_cast<double>(k) +
                                                                       rng.Gauss() * 0.002);
            }
        }
    }

    DebugStem("comp", bus);
    // Walking bass.
    for (const Note& n : WalkBass(chart, rng)) {
        Mono v = UprightBass(n.midi, n.vel, clock.Span(n.beat, n.dur), rng);
        Place(bus, clock, n.beat, v, 0.25, -0.05, rng.Gauss() * 0.003);
    }

    DebugStem("bass", bus);
    // Brushes: a sweep over each half bar, taps with the foot hat on two and four, a soft ride in
    // the swing pattern, the bass drum feathered on every beat.
    std::vector<Mono> rides;  // a few strokes, reused as a drummer's cymbal is
    for (int k = 0; k < 4; ++k) rides.push_back(Ride(1.0, rng));
    for (int bar = 0; bar < kBars; ++bar) {
        double b0 = bar * 4.0;
        for (int half = 0; half < 2; ++half) {
            Mono sw = BrushSwish(clock.BeatSeconds() * 2.1, 0.9 + rng.Range(-0.1, 0.1), rng);
            Place(bus, clock, b0 + 2 * half, sw, 0.5, -0.25);
        }
        for (int beat : {1, 3}) {
            Place(bus, clock, b0 + beat, BrushTap(0.55 + rng.Range(-0.05, 0.05), rng), 0.5, -0.2, rng.Gauss() * 0.002);
            Place(bus, clock, b0 + beat, HatChick(0.45, rng), 0.5, 0.35, 0.004);
        }
        for (double r : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5}) {
            double vel = (r - std::floor(r) > 0.25 ? 0.35 : 0.5) + rng.Range(-0.05, 0.05);
            Place(bus, clock, b0 + r, rides[static_cast<size_t>(rng.Below(4))], 0.28 * vel, 0.45, rng.Gauss() * 0.002);
        }
        for (int beat = 0; beat < 4; ++beat) Place(bus, clock, b0 + beat, Kick(0.18, rng), 0.5, 0.0);
    }

    DebugStem("drums", bus);
    ApplyReverb(bus, ReverbParams{0.72, 0.45, 0.16, 1.0, 1.0, 0.018, 250}, true);
    MasterLoop(bus, kMusicLufs);
    return bus;
}

}  // namespace

std::vector<Recipe> PianoRecipes() {
    return {Recipe{{{"thejazzpiano", kSeconds, 2}}, [] { return std::vector<Sound>{Render()}; }}};
}

}  // namespace synth
