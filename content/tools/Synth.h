#pragma once

#include <vector>

#include "Rng.h"

// Additive / FM / filtered-noise voices rendered into a mono buffer of doubles in -1..1.
// Every voice starts and ends at exactly zero amplitude, so nothing clicks. With `wrap`
// a voice that runs past the end continues at the start: a loop rendered that way joins
// seamlessly, as if it had always been playing.
namespace pfgen::audio {

inline constexpr int kRate = 22050;
using Samples = std::vector<double>;

Samples silence(double seconds);

// Smooth (sine-squared) attack, optional exponential body, cosine-squared release that
// reaches zero exactly at `length`.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;  // time constant in seconds; 0 holds the level
  double release = 0.05;
  double length = 0.5;
  double at(double t) const;
};

struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decay = 0.0;  // extra time constant for this partial; 0 lasts the whole note
};

struct Tone {
  double freq = 440.0;
  double glideTo = 0.0;  // if set, the pitch slides exponentially to this by the end
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the frequency
  double detuneCents = 0.0;
};

void addPartials(Samples& out, double start, const Tone& tone, double gain, const Envelope& env,
                 const std::vector<Partial>& partials, bool wrap);

// Two-operator FM with a decaying index: a soft electric-piano / bell.
void addFm(Samples& out, double start, double freq, double gain, const Envelope& env, double index,
           double indexDecay, double ratio, bool wrap);

// White noise through a band-pass whose centre slides from `fromHz` to `toHz`.
void addNoise(Samples& out, double start, double gain, const Envelope& env, double fromHz, double toHz, double q,
              Rng& rng, bool wrap);

// Circular feedback echo added to `out` from `send` (a loop's steady state).
void addLoopEcho(Samples& out, const Samples& send, double delaySeconds, double feedback, double wet);

// Scales so the highest absolute sample sits at `peakDb` dBFS.
void normalise(Samples& s, double peakDb);

double midiToHz(double note);

}  // namespace pfgen::audio
