// "theelevatorbossanova": a gentle bossa nova loop for the cocktail creator, 32 bars (A A' B A'') in
// D major at 126 bpm (60.95 s). A nylon-string guitar (Karplus-Strong) plucks drop-2 voicings with
// ninths in the bossa clave rhythm; a soft upright bass plays root and fifth in the dotted surdo
// pattern; a vibraphone with motor tremolo sings the tune; light strings enter in the bridge;
// shaker eighths, cross-stick on the clave and a soft bass drum keep time.

#include "tools/synth/Instruments.h"
#include "tools/synth/Music.h"
#include "tools/synth/Recipe.h"

namespace synth {
namespace {

constexpr double kBpm = 126;  // 21000 frames a beat
constexpr int kBars = 32;
constexpr double kSeconds = kBars * 4 * 60.0 / kBpm;

const char* const kChart =
    "Dmaj7 | Dmaj7 | Em7 | A7 | F#m7 | B7b9 | Em7 | A7 | "
    "Dmaj7 | Dmaj7 | Em7 | A7 | F#m7 | B7b9 | Em7 A7 | Dmaj7 | "
    "Gmaj7 | Gm6 | F#m7 | B7b9 | Em7 | A7 | Em7 | A7sus A7 | "
    "Dmaj7 | Bm7 | Em7 | A7 | F#m7 | B7b9 | Em7 | A7 |";

const char* const kTune =
    // A
    "f#5:3/2 e5:1/2 f#5:1 a5:1 | c#6:2 b5:1/2 a5:3/2 | g5:3/2 f#5:1/2 g5:1 b5:1 | a5:2 g5:1 r:1 | "
    "a5:3/2 g#5:1/2 a5:1 c#6:1 | d#6:2 c6:1 a5:1 | g5:1/2 f#5 e5 g5 b5:2 | a5:1/2 g5 e5 c#5 e5:2 | "
    // A'
    "f#5:3/2 e5:1/2 f#5:1 a5:1 | d6:2 c#6:1/2 a5:3/2 | b5:3/2 a5:1/2 g5:1 e5:1 | c#6:2 b5:1 a5:1 | "
    "a5:3/2 c#6:1/2 e6:1 c#6:1 | d#6:1 c6:1 b5:1 a5:1 | g5:1 b5:1 a5:1 g5:1 | f#5:4 | "
    // B
    "b5:3/2 a5:1/2 b5:1 d6:1 | bb5:3/2 a5:1/2 bb5:1 g5:1 | a5:3/2 g#5:1/2 a5:1 f#5:1 | "
    "d#5:1/2 f#5 a5 c6 b5:2 | g5:3/2 f#5:1/2 g5:1 e5:1 | c#5:1/2 e5 g5 a5 b5:2 | "
    "b5:3/2 a5:1/2 g5:1 f#5:1 | e5:1 d5:1 c#5:1 e5:1 | "
    // A''
    "f#5:3/2 e5:1/2 f#5:1 a5:1 | d6:3/2 c#6:1/2 b5:1 f#5:1 | g5:3/2 f#5:1/2 e5:1 b5:1 | a5:2 c#6:1 e6:1 | "
    "e6:3/2 c#6:1/2 a5:1 g#5:1 | a5:1 c6:1 b5:1 a5:1 | g5:2 f#5:1/2 e5 g5:1 | e5:2 r:2 |";

/// Bossa clave, in eighths over two bars: the guitar's fingers and the cross-stick both follow it.
constexpr int kClave[] = {0, 3, 6, 10, 13};

/// Drop-2: the second voice from the top goes down an octave, opening the chord as a guitarist holds it.
std::vector<int> Drop2(std::vector<int> v) {
    if (v.size() < 4) return v;
    std::sort(v.begin(), v.end());
    v[v.size() - 2] -= 12;
    std::sort(v.begin(), v.end());
    return v;
}

Sound Render() {
    Rng rng(0xb055a);
    Clock clock{kBpm, 0.5};
    const std::vector<ChordAt> chart = ParseChart(kChart);
    const std::vector<Note> tune = ParseMelody(kTune);
    Sound bus = Sound::MakeStereo(Frames(kSeconds));

    // Vibraphone melody, a little right of centre, a shade behind the beat.
    for (const Note& n : tune) {
        double vel = 0.62 + (n.dur >= 1.5 ? 0.06 : 0.0) + rng.Range(-0.05, 0.05);
        Mono v = Vibraphone(n.midi, vel, clock.Span(n.beat, n.dur) * 0.95, n.beat * 0.21, rng);
        Place(bus, clock, n.beat, v, 1.0, 0.25, 0.01 + rng.Gauss() * 0.003);
    }
    DebugStem("vibes", bus);

    // Nylon guitar: rootless 3-5-7-9 voicings opened to drop-2, plucked together (a pinch, the bass
    // string a few ms ahead), on the clave.
    std::vector<int> prev;
    for (int pair = 0; pair < kBars / 2; ++pair) {
        for (int eighth : kClave) {
            double at = pair * 8.0 + eighth * 0.5;
            const Chord& c = ChordAtBeat(chart, at).chord;
            prev = VoiceLead(c, prev, 60, 77);
            const std::vector<int> voicing = Drop2(prev);
            int nextIdx = 0;
            for (int e : kClave)
                if (e > eighth) {
                    nextIdx = e;
                    break;
                }
            double gap = ((nextIdx > eighth ? nextIdx : 16) - eighth) * 0.5;
            double hold = clock.Span(at, gap) * 0.85;
            double vel = (eighth == 0 || eighth == 10 ? 0.62 : 0.55) + rng.Range(-0.04, 0.04);
            for (size_t k = 0; k < voicing.size(); ++k) {
                Mono v = Nylon(voicing[k], vel * (1.0 - 0.05 * static_cast<double>(k)), hold, 0.35, rng);
                double pan = -0.3 + 0.08 * static_cast<double>(k);
                Place(bus, clock, at, v, 0.6, pan, 0.004 * static_cast<double>(k) + rng.Gauss() * 0.0015);
            }
        }
    }
    DebugStem("guitar", bus);

    // Soft bass: root on one, fifth on three (dotted), an approach on the and of four before a change.
    for (int bar = 0; bar < kBars; ++bar) {
        double b0 = bar * 4.0;
        const Chord& c = ChordAtBeat(chart, b0).chord;
        const Chord& later = ChordAtBeat(chart, b0 + 2).chord;
        const Chord& next = ChordAtBeat(chart, b0 + 4).chord;
        int root = NearestPc(c.BassPc(), 40);
        if (root < 38) root += 12;
        int fifth = root + (later.root == c.root ? later.fifth : 0);
        if (later.root != c.root) fifth = NearestPc(later.BassPc(), root);
        if (fifth > 52) fifth -= 12;
        Place(bus, clock, b0, UprightBass(root, 0.7, clock.Span(b0, 1.5), rng), 0.5, 0.0);
        Place(bus, clock, b0 + 1.5, UprightBass(root, 0.45, clock.Span(b0 + 1.5, 0.5) * 0.8, rng), 0.5, 0.0);
        Place(bus, clock, b0 + 2, UprightBass(fifth, 0.65, clock.Span(b0 + 2, 1.5), rng), 0.5, 0.0);
        if (next.root != later.root) {
            int target = NearestPc(next.BassPc(), fifth);
            Place(bus, clock, b0 + 3.5, UprightBass(target + (target > fifth ? -1 : 1), 0.5, clock.Span(0, 0.45), rng),
                  0.5, 0.0);
        }
    }
    DebugStem("bass", bus);

    // Strings in the bridge and the last A: a soft pad on the chord tones, held through each chord.
    for (const ChordAt& c : chart) {
        if (c.beat < 64) continue;
        std::vector<int> pad = CloseVoicing(c.chord, {}, 62, 76, true);
        double hold = clock.Span(c.beat, c.dur);
        for (int n : pad) {
            Mono v = Pad(n, 0.6, hold, 0.35, rng);
            Place(bus, clock, c.beat, v, 0.45, (n % 2 == 0) ? -0.4 : 0.4);
        }
    }
    DebugStem("strings", bus);

    // Percussion.
    for (int bar = 0; bar < kBars; ++bar) {
        double b0 = bar * 4.0;
        for (int e = 0; e < 8; ++e) {
            double vel = (e % 2 == 1 ? 0.55 : 0.38) + rng.Range(-0.05, 0.05);
            Place(bus, clock, b0 + e * 0.5, Shaker(vel, rng), 0.5, 0.45, rng.Gauss() * 0.002);
        }
        Place(bus, clock, b0, Kick(0.35, rng), 0.5, 0.0);
        Place(bus, clock, b0 + 1.5, Kick(0.22, rng), 0.5, 0.0);
        Place(bus, clock, b0 + 2, Kick(0.4, rng), 0.5, 0.0);
    }
    for (int pair = 0; pair < kBars / 2; ++pair)
        for (int eighth : kClave)
            Place(bus, clock, pair * 8.0 + eighth * 0.5, RimClick(0.45 + rng.Range(-0.05, 0.05), rng), 0.5, -0.15,
                  rng.Gauss() * 0.002);
    DebugStem("perc", bus);

    ApplyReverb(bus, ReverbParams{0.78, 0.5, 0.2, 1.0, 1.0, 0.02, 220}, true);
    MasterLoop(bus, kMusicLufs);
    return bus;
}

}  // namespace

std::vector<Recipe> BossaRecipes() {
    return {Recipe{{{"theelevatorbossanova", kSeconds, 2}}, [] { return std::vector<Sound>{Render()}; }}};
}

}  // namespace synth
