/*
 * Turns written music into numbers the recipes can play: melody text becomes notes timed in beats,
 * and chart text becomes timed chords. The voicing functions turn a chord into midi notes, taking
 * the previous voicing as input so that successive chords move smoothly; the caller keeps that
 * state and passes it on. Times stay in straight beats until Clock applies swing and tempo, and
 * Place uses the resulting frame to mix a rendered voice into the bus.
 */
#include "tools/synth/Music.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace synth {
namespace {

// Semitones above C for a natural letter; -1 marks any other character, which ParseRoot takes as
// no root.
int LetterPc(char c) {
    switch (c) {
        case 'c': case 'C': return 0;
        case 'd': case 'D': return 2;
        case 'e': case 'E': return 4;
        case 'f': case 'F': return 5;
        case 'g': case 'G': return 7;
        case 'a': case 'A': return 9;
        case 'b': case 'B': return 11;
        default: return -1;
    }
}

// Accepts a plain number or one fraction, so "3/2" gives 1.5. Text that is not a number reads as
// 0, and the divisor must not be 0.
double ParseDur(const std::string& s) {
    size_t slash = s.find('/');
    if (slash == std::string::npos) return std::atof(s.c_str());
    return std::atof(s.substr(0, slash).c_str()) / std::atof(s.substr(slash + 1).c_str());
}

/// Root (with accidentals) at the front of `s`; returns the number of characters used.
size_t ParseRoot(const std::string& s, int& pc) {
    pc = LetterPc(s.empty() ? ' ' : s[0]);
    if (pc < 0) return 0;
    size_t i = 1;
    // Takes every accidental in a row, so "bb4" is the letter b, one flat, then the octave. In a
    // chord, a flat right after the letter therefore belongs to the root, while the one in "C7b9"
    // is left for the quality.
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        pc += s[i] == '#' ? 1 : -1;
        ++i;
    }
    // The remainder of a negative number is negative in C++, so 12 is added before the second
    // modulo: cb gives -1, which becomes 11.
    pc = ((pc % 12) + 12) % 12;
    return i;
}

}  // namespace

std::vector<Note> ParseMelody(const std::string& text, double startBeat, int beatsPerBar) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string tok;
    // The duration lives outside the loop, so a token without one reuses the last, even if that
    // was set by a rest.
    double beat = startBeat, dur = 1;
    while (in >> tok) {
        if (tok == "|") {
            double rel = beat - startBeat;
            // Signed distance to the nearest bar line: 4.5 beats into a 4-beat bar gives 0.5. A
            // mismatch is only reported, and the notes keep their timing.
            double off = rel - beatsPerBar * std::round(rel / beatsPerBar);
            if (std::fabs(off) > 1e-6)
                std::fprintf(stderr, "fizz_synth: melody bar line at beat %.3f is %.3f off the bar\n", rel, off);
            continue;
        }
        double vel = 0.75;
        // Accent marks are stripped from the end first, so they must follow the duration, as in
        // "c5:1/2!".
        while (!tok.empty() && (tok.back() == '!' || tok.back() == '?')) {
            vel = tok.back() == '!' ? 0.95 : 0.5;
            tok.pop_back();
        }
        size_t colon = tok.find(':');
        std::string pitch = tok.substr(0, colon);
        if (colon != std::string::npos) dur = ParseDur(tok.substr(colon + 1));
        if (pitch != "r") {
            int pc = 0;
            size_t used = ParseRoot(pitch, pc);
            if (used == 0 || used >= pitch.size()) {
                std::fprintf(stderr, "fizz_synth: bad note \"%s\"\n", tok.c_str());
            } else {
                int octave = std::atoi(pitch.c_str() + used);
                // Accidentals may carry the pitch class across the octave (cb, b#): keep the letter's octave.
                int letter = LetterPc(pitch[0]);
                // For cb5 the pitch class is 11 and the letter 0, so delta 11 becomes -1 and the
                // note is 72 - 1 = 71. For b#4, delta -11 becomes 1 and the note is 72.
                int delta = pc - letter;
                if (delta > 6) delta -= 12;
                if (delta < -6) delta += 12;
                notes.push_back({beat, dur, static_cast<double>(12 * (octave + 1) + letter + delta), vel});
            }
        }
        // Rests and rejected notes advance the beat too, so one bad token does not shift the rest
        // of the tune.
        beat += dur;
    }
    return notes;
}

// The order of the tests matters, because "maj" and "m7b5" also begin with m and would otherwise
// be taken as plain minor. Fields a branch leaves alone keep the defaults of Chord: major third,
// perfect fifth, minor seventh.
Chord ParseChord(const std::string& symbol) {
    Chord c;
    std::string s = symbol;
    size_t slash = s.find('/');
    if (slash != std::string::npos) {
        int bass = 0;
        if (ParseRoot(s.substr(slash + 1), bass) > 0) c.bass = bass;
        s = s.substr(0, slash);
    }
    size_t used = ParseRoot(s, c.root);
    std::string q = s.substr(used);
    auto has = [&](const char* part) { return q.find(part) != std::string::npos; };
    if (q.empty()) {
        c.seventh = -1;
    } else if (has("maj")) {
        c.seventh = 11;
    } else if (has("m7b5")) {
        c.third = 3;
        c.fifth = 6;
        c.ninth = 17;
    } else if (has("dim")) {
        c.third = 3;
        c.fifth = 6;
        c.seventh = 9;
    } else if (q[0] == 'm') {
        c.third = 3;
        c.seventh = has("6") ? 9 : (has("7") || has("9") ? 10 : -1);
    } else if (has("sus")) {
        c.third = 5;
        c.seventh = has("7") || has("9") ? 10 : -1;
    } else if (q == "6" || q == "69") {
        c.seventh = 9;
    } else {
        c.seventh = 10;  // dominant family
        // The thirteenth takes the place of the fifth, so the voicings need no extra note.
        if (has("13")) c.fifth = 9;
    }
    if (has("b9")) c.ninth = 13;
    return c;
}

std::vector<ChordAt> ParseChart(const std::string& text, int beatsPerBar) {
    std::vector<ChordAt> chart;
    std::istringstream in(text);
    std::string tok;
    std::vector<std::string> bar;
    double beat = 0;
    // A bar's chords can only be timed once their number is known: two chords in 4 beats get 2
    // each. An empty bar adds no time, so a doubled or leading bar line is harmless.
    auto flush = [&] {
        if (bar.empty()) return;
        double each = static_cast<double>(beatsPerBar) / static_cast<double>(bar.size());
        for (const std::string& sym : bar) {
            chart.push_back({beat, each, ParseChord(sym)});
            beat += each;
        }
        bar.clear();
    };
    while (in >> tok) {
        if (tok == "|") {
            flush();
        } else {
            bar.push_back(tok);
        }
    }
    // Places the last bar when the text does not end in a bar line.
    flush();
    return chart;
}

// The chart must not be empty. The result refers to an element of the chart, so callers can
// compare addresses to tell whether two beats share a chord entry.
const ChordAt& ChordAtBeat(const std::vector<ChordAt>& chart, double beat) {
    double total = chart.back().beat + chart.back().dur;
    double b = std::fmod(beat, total);
    // fmod keeps the sign of the beat, so beat -1 of a 128-beat chart becomes 127.
    if (b < 0) b += total;
    for (const ChordAt& c : chart)
        if (b >= c.beat - 1e-9 && b < c.beat + c.dur - 1e-9) return c;
    return chart.back();
}

// Tries the octave of near and its two neighbours, since the closest note may lie across an octave
// line: pitch class 0 near 47 starts at 36 but gives 48. A tie keeps the starting octave.
int NearestPc(int pc, double near) {
    int base = static_cast<int>(std::floor(near / 12.0)) * 12 + pc;
    int best = base;
    for (int cand : {base - 12, base, base + 12})
        if (std::fabs(cand - near) < std::fabs(best - near)) best = cand;
    return best;
}

namespace {

// Tries each shape in each octave, drops those outside lo to hi, and keeps the lowest score. After
// 57 60 64 67, D7b9 within 52 to 70 can be 54 57 60 63, scoring 1.5 + 14, or 60 63 66 69, scoring
// 2.1 + 10, so the second wins. Returns an empty list if nothing fits.
std::vector<int> BestOf(const std::vector<std::vector<int>>& shapes, int root, const std::vector<int>& prev, int lo,
                        int hi) {
    std::vector<int> best;
    double bestScore = 1e9;
    double centre = (lo + hi) / 2.0;
    for (const std::vector<int>& shape : shapes) {
        for (int oct = -3; oct <= 8; ++oct) {
            std::vector<int> v;
            for (int iv : shape) v.push_back(root + iv + 12 * oct);
            // Sorting makes the range check valid and pairs each note with the one at the same
            // height in prev.
            std::sort(v.begin(), v.end());
            if (v.front() < lo || v.back() > hi) continue;
            double mean = 0;
            for (int n : v) mean += n;
            // Move little from the last chord, but keep drifting back towards the middle of the range.
            double score = std::fabs(mean / static_cast<double>(v.size()) - centre) * (prev.size() == v.size() ? 0.6 : 2.0);
            if (prev.size() == v.size())
                for (size_t i = 0; i < v.size(); ++i) score += std::abs(v[i] - prev[i]);
            if (score < bestScore) {
                bestScore = score;
                best = v;
            }
        }
    }
    return best;
}

}  // namespace

std::vector<int> VoiceLead(const Chord& c, const std::vector<int>& prev, int lo, int hi) {
    std::vector<std::vector<int>> shapes;
    if (c.seventh < 0) {
        // Triads double chord tones to reach four notes, so their size matches the seventh chords
        // and movement can still be scored between them.
        shapes = {{c.third, c.fifth, 12, c.third + 12}, {0, c.third, c.fifth, 12}, {c.fifth, 12, c.third + 12, c.fifth + 12}};
    } else {
        shapes = {{c.third, c.fifth, c.seventh, c.ninth}, {c.seventh, c.ninth, c.third + 12, c.fifth + 12}};
    }
    std::vector<int> v = BestOf(shapes, c.root, prev, lo, hi);
    // If nothing fits, the range grows by an octave each way and the previous chord is ignored.
    return v.empty() ? BestOf(shapes, c.root, {}, lo - 12, hi + 12) : v;
}

std::vector<int> CloseVoicing(const Chord& c, const std::vector<int>& prev, int lo, int hi, bool withSeventh) {
    std::vector<std::vector<int>> shapes;
    std::vector<int> tones = {0, c.third, c.fifth};
    if (withSeventh && c.seventh >= 0) tones.push_back(c.seventh);
    // Every inversion of the close chord.
    for (size_t inv = 0; inv < tones.size(); ++inv) {
        std::vector<int> s;
        for (size_t k = 0; k < tones.size(); ++k) {
            int iv = tones[(inv + k) % tones.size()];
            // Raises each tone above the one before: the first inversion of 0 4 7 becomes 4 7 12.
            if (!s.empty()) while (iv <= s.back()) iv += 12;
            s.push_back(iv);
        }
        shapes.push_back(s);
    }
    std::vector<int> v = BestOf(shapes, c.root, prev, lo, hi);
    return v.empty() ? BestOf(shapes, c.root, {}, lo - 12, hi + 12) : v;
}

// Stretches the first half of the beat and squeezes the second, leaving whole beats in place. With
// swing 0.64, beat 1.5 moves to 1.64 and 1.75 to 1.82.
double Clock::Swung(double beat) const {
    double whole = std::floor(beat);
    double f = beat - whole;
    double g = f < 0.5 ? f * 2.0 * swing : swing + (f - 0.5) * 2.0 * (1.0 - swing);
    return whole + g;
}

// The offset is added after swing and tempo, so it stays the same in seconds at any bpm.
long Clock::Frame(double beat, double offsetSec) const {
    return std::lround((Swung(beat) * BeatSeconds() + offsetSec) * kRate);
}

void Place(Sound& bus, const Clock& clock, double beat, const Mono& voice, double gain, double pan, double offsetSec) {
    MixInto(bus, voice, clock.Frame(beat, offsetSec), static_cast<float>(gain), static_cast<float>(pan), true);
}

}  // namespace synth
