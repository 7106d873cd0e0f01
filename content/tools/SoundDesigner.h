#pragma once

#include "Synth.h"

namespace pfgen::audio {

// The game's short sounds. Each is rendered at full scale and normalised to the shared peak.
class SoundDesigner {
 public:
  static Samples match();
  static Samples mismatch();
  static Samples win();
  static Samples lose();
  // Exactly one second; loops seamlessly.
  static Samples timerWarning();
  static Samples hover();
  static Samples swoosh();
  static Samples flip();
};

}  // namespace pfgen::audio
