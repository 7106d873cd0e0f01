/*
 * Renders the loop by summing notes at their start times into two equally long buffers: one for
 * pad, bass, thump and shaker, the other for arpeggio and melody. Keeping the second apart lets
 * the echo be fed from it alone before the finished mix is levelled. The chord table drives the
 * accompaniment bar by bar, while melody notes carry their own positions.
 */
#include "MusicComposer.h"

#include "AudioLevels.h"

namespace pfgen::audio {
namespace {

// At 120 bpm a beat lasts 0.5 s and a bar 2 s.
constexpr double kBeat = 60.0 / MusicComposer::kBpm;
constexpr double kBar = kBeat * 4;

// MIDI note numbers. Pad notes stay between 55 and 65, so the voices move in small steps from
// chord to chord.
struct Chord {
  int bass;
  int pad[3];
};

// Cmaj7 Am7 Fmaj7 G6 | Cmaj7 Em7 Fmaj7 G | Am7 Fmaj7 Cmaj7 G | Dm7 Em7 Fmaj7 G7sus
constexpr Chord kChords[MusicComposer::kBars] = {
    {36, {55, 59, 64}}, {45, {55, 60, 64}}, {41, {57, 60, 64}}, {43, {55, 59, 64}},
    {36, {55, 59, 64}}, {40, {55, 59, 62}}, {41, {57, 60, 64}}, {43, {55, 59, 62}},
    {45, {55, 60, 64}}, {41, {57, 60, 64}}, {36, {55, 59, 64}}, {43, {55, 59, 62}},
    {38, {57, 60, 65}}, {40, {55, 59, 62}}, {41, {57, 60, 64}}, {43, {55, 60, 65}},
};

// Bars and beats count from 0: bar 3, beat 1.5 starts at 3 * 2 + 1.5 * 0.5 = 6.75 s.
struct Note {
  int bar;
  double beat;
  int midi;
  double beats;
};

constexpr Note kMelody[] = {
    {0, 0, 76, 1.5},  {0, 1.5, 79, 0.5}, {0, 2, 76, 1},   {0, 3, 74, 1},
    {1, 0, 72, 1.5},  {1, 1.5, 74, 0.5}, {1, 2, 76, 2},
    {2, 0, 81, 1},    {2, 1, 79, 0.5},   {2, 1.5, 77, 0.5}, {2, 2, 76, 2},
    {3, 0, 74, 1.5},  {3, 1.5, 76, 0.5}, {3, 2, 79, 1},   {3, 3, 71, 1},
    {4, 0, 72, 1},    {4, 1, 76, 1},     {4, 2, 79, 1},   {4, 3, 83, 1},
    {5, 0, 79, 1.5},  {5, 1.5, 76, 0.5}, {5, 2, 74, 1},   {5, 3, 71, 1},
    {6, 0, 72, 1.5},  {6, 1.5, 74, 0.5}, {6, 2, 76, 1},   {6, 3, 77, 1},
    {7, 0, 79, 3},
    {8, 0, 84, 1},    {8, 1, 83, 0.5},   {8, 1.5, 81, 0.5}, {8, 2, 79, 1.5}, {8, 3.5, 76, 0.5},
    {9, 0, 77, 1},    {9, 1, 76, 1},     {9, 2, 72, 2},
    {10, 0, 76, 1},   {10, 1, 79, 1},    {10, 2, 84, 1.5}, {10, 3.5, 83, 0.5},
    {11, 0, 79, 2},   {11, 2, 74, 2},
    {12, 0, 77, 1.5}, {12, 1.5, 76, 0.5}, {12, 2, 74, 1}, {12, 3, 72, 1},
    {13, 0, 71, 1},   {13, 1, 74, 1},    {13, 2, 79, 2},
    {14, 0, 81, 1.5}, {14, 1.5, 79, 0.5}, {14, 2, 77, 1}, {14, 3, 76, 1},
    {15, 0, 74, 2},   {15, 2, 72, 1},    {15, 3, 74, 1},
};

double at(int bar, double beat) { return bar * kBar + beat * kBeat; }

}  // namespace

Samples MusicComposer::mainLoop() {
  Samples mix = silence(kSeconds);
  Samples lead = silence(kSeconds);
  Rng rng(0x3c0a1ULL);
  const std::vector<Partial> padTone = {{1.0, 1.0, 0.0}, {2.0, 0.22, 0.0}, {3.0, 0.06, 0.0}};
  const std::vector<Partial> bassTone = {{1.0, 1.0, 0.0}, {2.0, 0.35, 0.3}, {3.0, 0.1, 0.15}};
  const std::vector<Partial> pluckTone = {{1.0, 1.0, 0.0}, {2.0, 0.4, 0.1}, {3.0, 0.15, 0.05}};

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    // Pad: three slightly detuned layers per chord tone, swelling in and overlapping the
    // next chord as it fades.
    for (int n : c.pad) {
      for (double cents : {-7.0, 0.0, 7.0}) {
        Tone t{midiToHz(n)};
        t.detuneCents = cents;
        // The envelope lasts 2.9 s against a 2 s bar. In the last bar it starts at 30 s and runs
        // to 32.9 s, past the 32 s buffer, so its tail has to wrap to the start.
        addPartials(mix, at(bar, 0), t, 0.045, {0.6, 0.0, 0.9, kBar + 0.9}, padTone, true);
      }
    }
    // Bass: root on one, root on three, fifth on four.
    addPartials(mix, at(bar, 0), {midiToHz(c.bass)}, 0.36, {0.008, 0.8, 0.08, kBeat * 1.9}, bassTone, true);
    addPartials(mix, at(bar, 2), {midiToHz(c.bass)}, 0.30, {0.008, 0.6, 0.08, kBeat * 0.95}, bassTone, true);
    addPartials(mix, at(bar, 3), {midiToHz(c.bass + 7)}, 0.26, {0.008, 0.6, 0.08, kBeat * 0.95}, bassTone, true);
    // A heartbeat-soft thump on the downbeat.
    addPartials(mix, at(bar, 0), {95.0, 52.0}, 0.22, {0.004, 0.09, 0.08, 0.28}, {{1.0, 1.0, 0.0}}, true);
    if (bar >= 8) {
      // An octave above the pad, up and back: 55, 60, 64 gives 67, 72, 76, 72, played twice per
      // bar in eighth notes.
      const int arp[4] = {c.pad[0] + 12, c.pad[1] + 12, c.pad[2] + 12, c.pad[1] + 12};
      for (int e = 0; e < 8; ++e) {
        addPartials(lead, at(bar, e * 0.5), {midiToHz(arp[e % 4])}, 0.07, {0.003, 0.16, 0.05, 0.34}, pluckTone, true);
      }
      for (int e = 0; e < 4; ++e) {
        addNoise(mix, at(bar, e + 0.5), 0.10, {0.006, 0.025, 0.03, 0.08}, 7000, 6000, 1.2, rng, true);
      }
    }
  }
  for (const Note& n : kMelody) {
    // The extra 0.6 s lets a note ring into the next: 1.5 beats last 0.75 + 0.6 = 1.35 s.
    const double len = n.beats * kBeat + 0.6;
    addFm(lead, at(n.bar, n.beat), midiToHz(n.midi), 0.16, {0.006, 0.9, 0.35, len}, 1.1, 0.3, 1.0, true);
    addPartials(lead, at(n.bar, n.beat), {midiToHz(n.midi + 12)}, 0.025, {0.004, 0.25, 0.1, 0.8},
                {{1.0, 1.0, 0.0}}, true);
  }
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += lead[i];
  // Dotted-quarter echo on the lead voices only, keeping the low end clean.
  addLoopEcho(mix, lead, kBeat * 1.5, 0.35, 0.32);
  // Must come last, because the lead and its echo both change the peak; the gains above set
  // balance, not final loudness.
  normalise(mix, kMusicPeakDb);
  return mix;
}

}  // namespace pfgen::audio
