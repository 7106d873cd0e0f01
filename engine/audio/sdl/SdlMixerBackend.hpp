#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

struct Mix_Chunk;

namespace pf {

// Sound through SDL_mixer: one mixer channel per voice, each clip's file decoded once on
// first use and kept. Only this file pair talks to SDL_mixer. A file missing while
// LateFiles are pending is not an error: it is read again after the next arrival, and a
// looping voice waiting for it starts then.
class SdlMixerBackend final : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kFallbackFrequency = 22050;
  static constexpr int kChannels = 32;

  // Opens the sound device; nullptr (with the reason in error) when there is none.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
  ~SdlMixerBackend() override;

  std::string_view Name() const override;
  bool IsSilent() const override { return false; }
  void Start(const AudioVoice& voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float effectiveVolume) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Sync(const std::vector<AudioVoice>& voices) override;

  // Mixer channels now sounding.
  int BusyChannels() const;

 private:
  explicit SdlMixerBackend(bool quitAudioSubsystem);
  Mix_Chunk* ChunkFor(const AudioVoice& voice);
  bool ArrivedSinceMissed(const std::string& file) const;
  int ChannelOf(VoiceId voice) const;
  int PlayOn(Mix_Chunk* chunk, bool loop);

  bool quitAudioSubsystem_;
  std::map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr: could not be loaded
  std::map<std::string, unsigned> awaited_;   // missing while late files were pending: generation
  std::map<VoiceId, Mix_Chunk*> voiceChunks_;
  std::vector<VoiceId> channelOwner_;         // 0: free
};

}  // namespace pf
