#pragma once
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioMessages.hpp"

namespace pf {

// Headless runs, tests and machines without a sound device: the voices are kept and timed
// by the audio system as usual, and nothing is heard.
class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return audio_text::kNullBackend; }
  bool IsSilent() const override { return true; }
  void Start(const AudioVoice&) override {}
  void Stop(VoiceId) override {}
  void SetVolume(VoiceId, float) override {}
  void SetPaused(VoiceId, bool) override {}
  void Sync(const std::vector<AudioVoice>&) override {}
};

}  // namespace pf
