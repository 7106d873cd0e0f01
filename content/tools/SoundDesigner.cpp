/*
 * Builds each effect by adding voices to a silent buffer of fixed length and then scaling the sum
 * to the shared peak. Gains therefore matter only relative to the other voices in the same sound.
 * Voices written without wrap are cut at the buffer's end, so start plus envelope length has to
 * fit inside it. Noise comes from generators seeded with constants.
 */
#include "SoundDesigner.h"

#include "AudioLevels.h"

namespace pfgen::audio {
namespace {

// A bright bell: inharmonic upper partials that fade faster than the fundamental.
const std::vector<Partial>& bell() {
  // Entries are ratio, gain and decay. The fundamental's decay of 0 leaves its fading to the
  // note's envelope alone.
  static const std::vector<Partial> k = {{1.0, 1.0, 0.0}, {2.0, 0.32, 0.12}, {3.01, 0.12, 0.06}, {4.07, 0.06, 0.035}};
  return k;
}
// A soft, rounded tone for low and sad notes.
const std::vector<Partial>& mellow() {
  static const std::vector<Partial> k = {{1.0, 1.0, 0.0}, {2.0, 0.22, 0.0}, {3.0, 0.06, 0.0}};
  return k;
}
// A woody knock: quick upper partials over a sine.
const std::vector<Partial>& knock() {
  static const std::vector<Partial> k = {{1.0, 1.0, 0.0}, {2.0, 0.3, 0.04}, {3.0, 0.12, 0.02}};
  return k;
}

// Must come after the last voice, since anything added later would escape the scaling.
Samples finished(Samples s) {
  normalise(s, kEffectPeakDb);
  return s;
}

}  // namespace

Samples SoundDesigner::match() {
  // The second note starts at 0.08 and lasts 0.32, so its release ends exactly with the buffer.
  Samples s = silence(0.40);
  addPartials(s, 0.00, {783.99}, 0.8, {0.004, 0.16, 0.06, 0.30}, bell(), false);   // G5
  addPartials(s, 0.08, {1174.66}, 0.9, {0.004, 0.17, 0.08, 0.32}, bell(), false);  // D6
  return finished(s);
}

Samples SoundDesigner::mismatch() {
  Samples s = silence(0.35);
  // The second number in the tone is the glide target, so both knocks sag in pitch.
  addPartials(s, 0.00, {220.0, 196.0}, 1.0, {0.004, 0.06, 0.04, 0.16}, knock(), false);
  addPartials(s, 0.13, {164.81, 146.83}, 1.0, {0.004, 0.08, 0.06, 0.22}, knock(), false);
  return finished(s);
}

Samples SoundDesigner::win() {
  Samples s = silence(1.50);
  const double arpeggio[4] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    addPartials(s, i * 0.10, {midiToHz(arpeggio[i])}, 0.55, {0.004, 0.22, 0.1, 0.5}, bell(), false);
  }
  const double chord[4] = {72, 84, 88, 91};  // C5 C6 E6 G6
  // The chord starts at 0.42 and lasts 1.08, which fills the buffer to 1.50 exactly.
  for (double n : chord) addFm(s, 0.42, midiToHz(n), 0.22, {0.01, 0.45, 0.3, 1.08}, 1.2, 0.25, 1.0, false);
  addPartials(s, 0.55, {midiToHz(96)}, 0.18, {0.004, 0.15, 0.1, 0.6}, bell(), false);   // C7 sparkle
  addPartials(s, 0.68, {midiToHz(103)}, 0.12, {0.004, 0.12, 0.1, 0.5}, bell(), false);  // G7 sparkle
  return finished(s);
}

Samples SoundDesigner::lose() {
  Samples s = silence(1.20);
  const double notes[4] = {67, 65, 63, 62};  // G4 F4 Eb4 D4
  // Notes start 0.24 s apart but last 0.32 s, so each overlaps the next by 0.08 s. The fourth is
  // added separately because it needs vibrato.
  for (int i = 0; i < 3; ++i) addPartials(s, i * 0.24, {midiToHz(notes[i])}, 0.7, {0.03, 0.0, 0.12, 0.32}, mellow(), false);
  Tone last{midiToHz(notes[3])};
  last.vibratoHz = 5.0;
  // A fraction of the pitch: about 1.8 Hz either side of D4's 294 Hz.
  last.vibratoDepth = 0.006;
  addPartials(s, 0.72, last, 0.75, {0.04, 0.35, 0.3, 0.48}, mellow(), false);
  return finished(s);
}

Samples SoundDesigner::timerWarning() {
  Samples s = silence(1.0);
  Rng rng(0x71c4ULL);
  // Tick, tock and a soft low pulse under the tick; rendered round the loop.
  addPartials(s, 0.0, {1244.5}, 0.6, {0.001, 0.03, 0.02, 0.12}, knock(), true);
  // Equal start and end frequencies keep the filter's centre still.
  addNoise(s, 0.0, 0.35, {0.0005, 0.006, 0.005, 0.02}, 3000, 3000, 2.0, rng, true);
  addPartials(s, 0.0, {110.0, 98.0}, 0.7, {0.006, 0.08, 0.08, 0.30}, mellow(), true);
  addPartials(s, 0.5, {932.3}, 0.5, {0.001, 0.03, 0.02, 0.12}, knock(), true);
  addNoise(s, 0.5, 0.28, {0.0005, 0.006, 0.005, 0.02}, 2400, 2400, 2.0, rng, true);
  return finished(s);
}

Samples SoundDesigner::hover() {
  Samples s = silence(0.04);
  addPartials(s, 0.0, {1760.0, 1660.0}, 1.0, {0.0015, 0.008, 0.012, 0.04}, {{1.0, 1.0, 0.0}, {2.0, 0.15, 0.01}}, false);
  return finished(s);
}

Samples SoundDesigner::swoosh() {
  Samples s = silence(0.35);
  Rng rng(0x5005ULL);
  // The centre climbs three octaves while the level swells for 0.15 s; the second layer adds a
  // lower, broader band.
  addNoise(s, 0.0, 1.0, {0.15, 0.12, 0.12, 0.35}, 450, 3600, 1.4, rng, false);
  addNoise(s, 0.0, 0.6, {0.12, 0.12, 0.14, 0.35}, 250, 1200, 0.9, rng, false);
  return finished(s);
}

Samples SoundDesigner::flip() {
  Samples s = silence(0.12);
  Rng rng(0xf11bULL);
  addNoise(s, 0.0, 1.0, {0.001, 0.012, 0.02, 0.06}, 2600, 1900, 2.2, rng, false);
  // A second, quieter burst 35 ms later, starting where the first one's sweep ended.
  addNoise(s, 0.035, 0.7, {0.001, 0.012, 0.02, 0.06}, 1900, 1500, 2.2, rng, false);
  addPartials(s, 0.0, {240.0, 170.0}, 0.45, {0.002, 0.025, 0.03, 0.11}, knock(), false);
  return finished(s);
}

}  // namespace pfgen::audio
