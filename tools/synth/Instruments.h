#pragma once
// Instrument voices: each renders one note (or one hit) as a mono buffer that starts at its onset.
// `vel` is 0..1; `hold` is how long the key, string or mallet is held, in seconds.

#include "tools/synth/Dsp.h"

namespace synth {

/// Fast sine of a phase given in cycles (table with linear interpolation).
float FastSin(double cycles);

/// Acoustic piano: additive, inharmonic partials (stiff string), hammer-position comb, two decay rates
/// per partial from a slightly detuned string pair, damper release, a soft hammer knock.
Mono Piano(double midi, double vel, double hold, Rng& rng);

/// Pizzicato upright bass: woody partials decaying fast from the top down, a finger thump.
Mono UprightBass(double midi, double vel, double hold, Rng& rng);

/// Nylon-string guitar: Karplus-Strong string with a tuned fractional delay, excited by the plucked
/// string's triangle shape (softened by the thumb, roughened by a little noise), and a body resonance.
Mono Nylon(double midi, double vel, double hold, double brightness, Rng& rng);

/// Vibraphone: bar partials 1 : 4 : 10 with their own decays, motor tremolo, felt-mallet knock.
Mono Vibraphone(double midi, double vel, double hold, double tremoloPhase, Rng& rng);

/// Electric piano: two-operator FM (ratio 1) whose index falls after the strike, plus a tine ping.
Mono ElectricPiano(double midi, double vel, double hold, Rng& rng);

/// Warm pad: three detuned band-limited saws through a slowly opening low-pass, slow attack and release.
Mono Pad(double midi, double vel, double hold, double brightness, Rng& rng);

/// Wooden flute / ocarina lead: a few soft harmonics, breath noise, delayed vibrato, a tongued chiff.
Mono Flute(double midi, double vel, double hold, Rng& rng);

/// Marimba: rosewood bar partials 1 : 3.9 : 9.2 decaying fast, a mallet thump.
Mono Marimba(double midi, double vel, Rng& rng);

/// Soft synth bass: a saw over a sine, low-passed above the first few harmonics, plucky envelope.
Mono SynthBass(double midi, double vel, double hold, Rng& rng);

// ---- percussion

/// Kick: a sine falling from ~115 Hz to 45 Hz with a short click.
Mono Kick(double vel, Rng& rng);
/// Snare with sticks: two shell tones and band-passed noise for the wires.
Mono Snare(double vel, Rng& rng);
/// Brush tap on a snare: soft band-passed noise burst with a faint shell tone.
Mono BrushTap(double vel, Rng& rng);
/// Brush sweep: band-passed noise swelling and fading over `seconds`, the bristles' scrape.
Mono BrushSwish(double seconds, double vel, Rng& rng);
/// Ride cymbal: dense inharmonic metal partials (the ping) over a high-passed noise wash.
Mono Ride(double vel, Rng& rng);
/// Hi-hat played by the foot: a short metallic "chick".
Mono HatChick(double vel, Rng& rng);
/// Closed hi-hat with a stick.
Mono ClosedHat(double vel, Rng& rng);
/// Shaker: one grain of seeds, noise band around 6 kHz with a soft attack.
Mono Shaker(double vel, Rng& rng);
/// Cross-stick rim click: a woody knock of two short tones and a noise click.
Mono RimClick(double vel, Rng& rng);
/// Soft conga-like hand drum: pitched membrane tone with a quick pitch drop.
Mono HandDrum(double midi, double vel, Rng& rng);

}  // namespace synth
