#pragma once

#include "Synth.h"

namespace pfgen::audio {

// The calm menu and level loop: 16 bars at 120 bpm (32 s) in C major, with a soft pad,
// a simple bass, a bell melody with echo, and from bar 9 a quiet arpeggio and shaker.
// Everything is rendered round the loop, so its last sample flows into its first.
class MusicComposer {
 public:
  static constexpr double kBpm = 120.0;
  static constexpr int kBars = 16;
  static constexpr double kSeconds = kBars * 4 * 60.0 / kBpm;

  static Samples mainLoop();
};

}  // namespace pfgen::audio
