#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioVoice.hpp"

namespace pf {

// What turns voices into sound. The audio system decides which voices exist, where they
// are and how loud; a backend only follows.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;
  // Makes no sound at all.
  virtual bool IsSilent() const = 0;
  virtual void Start(const AudioVoice& voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float effectiveVolume) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // Once a frame, after the voices moved on.
  virtual void Sync(const std::vector<AudioVoice>& voices) = 0;
};

}  // namespace pf
