#pragma once

#include "engine/assets/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/EventList.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneInfo.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"

namespace game {

// The game's one audio service, alive across scene loads: it owns the master, music and
// effect volumes (stored as "MasterVolume", "MusicVolume", "SFXVolume"), loops the
// background music and plays one-shot effects. Effective volumes: listener = master;
// music source = master x music; every other active source = master x effects; a one-shot
// = effects x master x scale. Volumes are not clamped here; callers pass 0..1.
// A later duplicate (the first scene loaded again) logs a warning and removes its node;
// the first controller keeps its music playing.
class GlobalAudioController : public pf::Behaviour {
  PF_BEHAVIOUR(GlobalAudioController, pf::Behaviour)
 public:
  static constexpr const char* MASTER_VOLUME_KEY = SaveKeys::MASTER_VOLUME_KEY;
  static constexpr const char* MUSIC_VOLUME_KEY = SaveKeys::MUSIC_VOLUME_KEY;
  static constexpr const char* SFX_VOLUME_KEY = SaveKeys::SFX_VOLUME_KEY;

  // Scene-configured, in this order. Without a music source the one on the same node is
  // used, or one is attached.
  pf::Ref<pf::AudioSource> musicAudioSource;
  const pf::AudioClip* backgroundMusic = nullptr;

  // The surviving controller; empty when none was created. Test it before use.
  static GlobalAudioController* Instance() { return instance.Get(); }

  // Each applies the volume at once, then stores it and saves.
  void SetMasterVolume(float volume);
  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);
  // Plays clip once on a temporary child node "SFX_<clip>" that is destroyed after the
  // clip's length + 0.1 s, so an effect outlives a scene load. No clip: nothing happens.
  void PlaySFX(const pf::AudioClip* clip, float volumeScale = 1.0f);
  float GetSFXVolume() const { return sfxVolume; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Listener volume, then music and effects again with their current volumes.
  void ApplyMasterVolume(float volume);
  // Music source volume = master x volume; nothing without a music source.
  void ApplyMusicVolume(float volume);
  // Every active source except the music source = master x volume; none without one.
  void ApplySFXVolume(float volume);
  void OnSceneLoaded(const pf::SceneInfo& scene);

  static pf::Ref<GlobalAudioController> instance;

  float masterVolume = 1.0f;
  float musicVolume = 1.0f;
  float sfxVolume = 1.0f;
  pf::SubscriptionId sceneLoadedSub_ = 0;
};

}  // namespace game
