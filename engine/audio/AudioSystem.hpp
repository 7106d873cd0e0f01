#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/scene/World.hpp"

namespace pf {

class AudioClip;
class AudioSource;

// Plays the audio sources of the loaded scenes. It keeps every voice (clip, volume, loop,
// paused, position) itself and moves them on by the game time of each frame, at the start
// of the frame: a non-looping voice ends once it has played its clip's length, a looping
// one wraps. A backend turns the voices into sound: SDL_mixer, or the null backend that
// makes none (headless runs and tests). While game time stands still (the application is
// paused or unfocused) voices stand still too, and the backend is paused.
//
// The latest created audio system that is still alive is Current(); sources play through
// it. Without one, sources keep their settings but play nothing.
class AudioSystem final : public FrameSystem {
 public:
  // headless: the null backend. Otherwise SDL_mixer; when the sound device cannot be
  // opened, one warning is logged and the null backend runs instead. The system joins
  // world's frame loop; it may outlive the world. Resets AudioListener::Volume() to 1.
  static std::unique_ptr<AudioSystem> Create(World& world, bool headless);
  static AudioSystem* Current();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  std::string_view BackendName() const { return backend_->Name(); }
  bool IsSilent() const { return backend_->IsSilent(); }
  AudioBackend& Backend() { return *backend_; }

  // Hands every voice over to backend, which replaces the current one: each live voice
  // starts on it from the beginning of its clip (paused ones paused); voices that are over
  // are gone already and are not heard again. The browser build starts silent and opens
  // the sound device only after the first frame is drawn.
  void UpgradeBackend(std::unique_ptr<AudioBackend> backend);
  // Opens SDL_mixer and upgrades to it; when the device cannot be opened, one warning is
  // logged and the current backend stays. True when sound now runs.
  bool OpenSoundDevice();

  // --- state, for tests and tools ------------------------------------------------------
  // Voices now playing or paused, in the order they started.
  const std::vector<AudioVoice>& Voices() const { return voices_; }
  // Every one-shot played since the system was created, in order.
  const std::vector<OneShotRecord>& OneShots() const { return oneShots_; }
  const AudioVoice* FindVoice(VoiceId id) const;

  // --- used by AudioSource and AudioListener ---------------------------------------------
  // sourceVolume is the source's volume (0 when muted); a one-shot's own scale multiplies it.
  VoiceId Start(const AudioSource& source, const AudioClip& clip, float sourceVolume, float volumeScale, bool loop,
                bool oneShot);
  void Stop(VoiceId voice);
  void StopAllOf(const AudioSource& source);
  void SetPaused(VoiceId voice, bool paused);
  void SetLoop(VoiceId voice, bool loop);
  void SetSourceVolume(const AudioSource& source, float sourceVolume);
  void RefreshListenerVolume();

  void OnInputPhase() override;
  void OnWorldDestroyed() override;

 private:
  AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
  AudioVoice* Find(VoiceId id);
  void Apply(AudioVoice& voice);
  void End(std::size_t index, double when);

  World* world_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioVoice> voices_;
  std::vector<OneShotRecord> oneShots_;
  bool halted_ = false;
  AudioSystem* previous_ = nullptr;
};

}  // namespace pf
