#pragma once
#include "engine/scene/Behaviour.hpp"

namespace pf {

// Where the player hears from. The volume is global: it multiplies every sound, at once
// for sounds already playing. 1 until set, and again whenever a new AudioSystem is created.
class AudioListener : public Behaviour {
  PF_BEHAVIOUR(AudioListener, Behaviour)
 public:
  static float Volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
};

}  // namespace pf
