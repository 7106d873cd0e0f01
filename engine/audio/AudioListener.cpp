/*
 * Holds the global volume outside any instance and pushes each change to the current audio system.
 */
#include "engine/audio/AudioListener.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/TypeBuilder.hpp"

namespace pf {

namespace {
float g_volume = 1.0f;
}

PF_DEFINE_BEHAVIOUR(AudioListener) {}

float AudioListener::Volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
  // NaN and infinities become 0; std::clamp would let NaN through.
  g_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (AudioSystem* audio = AudioSystem::Current()) audio->RefreshListenerVolume();
}

}  // namespace pf
