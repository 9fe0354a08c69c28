#pragma once
// Musical helpers for the recipes: a tempo clock with swing, chord symbols and voicings, and a
// compact note notation ("c5:1/2 e5 g5:1 r:1 | ...") so tunes read like a lead sheet.

#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace synth {

struct Note {
    double beat = 0;  // onset, in beats from the start of the piece
    double dur = 1;   // in beats
    double midi = 60;
    double vel = 0.75;
};

/// Parses a melody. Tokens: a pitch (`c5`, `eb4`, `f#3`) or `r` for a rest, optionally `:DUR` in beats
/// (`1`, `1/2`, `3/2`; the last one given is kept), then `!` for an accent or `?` for a ghost note.
/// `|` marks a bar line and is checked to fall on a bar boundary (a mismatch is reported on stderr).
std::vector<Note> ParseMelody(const std::string& text, double startBeat = 0, int beatsPerBar = 4);

struct Chord {
    int root = 0;   // pitch class, C = 0
    int bass = -1;  // pitch class of a slash bass, -1 for the root
    int third = 4, fifth = 7;
    int seventh = 10;  // -1 for a triad; 9 for a sixth chord
    int ninth = 14;    // colour tone above the seventh (b9 = 13, 11 = 17 for half-diminished)
    int BassPc() const { return bass >= 0 ? bass : root; }
};

/// "Gm7", "C7b9", "Fmaj7", "Am7b5", "Bb6", "E7sus", "C/E", ...
Chord ParseChord(const std::string& symbol);

struct ChordAt {
    double beat = 0, dur = 4;
    Chord chord;
};
/// A chord chart: bars separated by `|`, each bar's chords sharing its beats equally.
std::vector<ChordAt> ParseChart(const std::string& text, int beatsPerBar = 4);
/// The chord sounding at `beat` (the chart repeats).
const ChordAt& ChordAtBeat(const std::vector<ChordAt>& chart, double beat);

/// Four-note rootless voicing (3-5-7-9 or 7-9-3-5), the one of either form and any octave that lies
/// within [lo, hi] and moves least from `prev` (or sits closest to the middle of the range).
std::vector<int> VoiceLead(const Chord& c, const std::vector<int>& prev, int lo, int hi);
/// A chord as close-position triad or seventh with the root, for pads and guitars.
std::vector<int> CloseVoicing(const Chord& c, const std::vector<int>& prev, int lo, int hi, bool withSeventh);
/// The nearest midi note of pitch class `pc` to `near`.
int NearestPc(int pc, double near);

/// Tempo and swing. Swing moves every off-beat eighth to `swing` of the beat (0.5 = straight).
struct Clock {
    double bpm = 120;
    double swing = 0.5;
    double BeatSeconds() const { return 60.0 / bpm; }
    double Swung(double beat) const;
    /// Frame of a beat, plus a timing offset in seconds.
    long Frame(double beat, double offsetSec = 0) const;
    /// Seconds between two beats after swing.
    double Span(double beat, double dur) const { return (Swung(beat + dur) - Swung(beat)) * BeatSeconds(); }
};

/// Mixes a voice into a loop bus at a beat (plus a timing offset in seconds); the tail wraps round.
void Place(Sound& bus, const Clock& clock, double beat, const Mono& voice, double gain, double pan,
           double offsetSec = 0);

}  // namespace synth
