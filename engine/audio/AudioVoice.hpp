#pragma once
#include <cstdint>

namespace pf {

class AudioClip;
class AudioSource;

using VoiceId = std::uint64_t;

// One sound being played: a source's clip or one of its one-shots. The audio system keeps
// these the same way whichever backend makes the sound, so tests can read them.
struct AudioVoice {
  VoiceId id = 0;
  const AudioSource* source = nullptr;  // identity only, never dereferenced
  const AudioClip* clip = nullptr;
  double length = 0.0;        // the clip's length, in seconds
  bool oneShot = false;
  bool loop = false;
  bool paused = false;
  float sourceVolume = 1.0f;  // the source's volume, 0 while it is muted
  float volumeScale = 1.0f;   // a one-shot's own scale; 1 for the clip
  float effectiveVolume = 1.0f;  // sourceVolume x volumeScale x listener volume
  double position = 0.0;      // seconds into the clip
  double startTime = 0.0;     // game time when it started
};

// A one-shot as it was played.
struct OneShotRecord {
  VoiceId id = 0;
  const AudioClip* clip = nullptr;
  float volume = 0.0f;     // effective volume when it started
  double startTime = 0.0;  // game time
  double endTime = 0.0;    // start + clip length, or when it was stopped early
  bool playing = true;
};

}  // namespace pf
