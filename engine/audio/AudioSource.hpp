#pragma once
#include "engine/audio/AudioVoice.hpp"
#include "engine/scene/Behaviour.hpp"

namespace pf {

class AudioClip;

// Plays a clip on its scene node, through AudioSystem::Current().
// Scene fields: clip (a clip id or null), volume (0..1, default 1), loop (false),
// playOnAwake (true: plays the clip whenever the source is enabled, if it has one),
// mute (false: a muted source keeps playing, silently).
// A source plays only while it is active and enabled; disabling or destroying it stops
// everything it plays. Changes of volume, mute and loop reach sounds already playing.
class AudioSource : public Behaviour {
  PF_BEHAVIOUR(AudioSource, Behaviour)
 public:
  ~AudioSource() override;

  // Plays the clip from its start (again, if it is playing); resumes it when paused.
  // Nothing happens without a clip, or while the source is inactive or disabled.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Plays clip once at volume x volumeScale, beside the source's own clip; many may overlap.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  // The source's own clip is playing (not paused; one-shots do not count).
  bool IsPlaying() const;
  // Seconds into the clip while it plays or is paused, else 0.
  float Time() const;

  const AudioClip* GetClip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(const AudioClip* clip);
  float GetVolume() const;
  // Clamped to 0..1.
  void SetVolume(float volume);
  bool IsLooping() const { return loop_; }
  void SetLoop(bool loop);
  bool IsMuted() const { return mute_; }
  void SetMute(bool mute);
  bool GetPlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float HeardVolume() const;

  const AudioClip* clip_ = nullptr;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  VoiceId voice_ = 0;
};

}  // namespace pf
