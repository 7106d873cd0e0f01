/*
 * Keeps a source's settings and turns its calls into voices of the current AudioSystem, which does
 * the playing. voice_ names the voice of the source's own clip; one-shots are reachable only
 * through the source's address. The system is looked up anew on each call, and without one the
 * settings still change but nothing plays.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/TypeBuilder.hpp"

namespace pf {

namespace {
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

PF_DEFINE_BEHAVIOUR(AudioSource) {
  type.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("mute", &AudioSource::mute_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("SetVolume", &AudioSource::SetVolume);
}

AudioSource::~AudioSource() {
  // Voices hold this address as their source's identity, so none may remain once it can be reused.
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopAllOf(*this);
}

// Clamped on reading too, because the registered field gives access to volume_ without passing
// through SetVolume.
float AudioSource::GetVolume() const { return Clamp01(volume_); }

float AudioSource::HeardVolume() const { return mute_ ? 0.0f : GetVolume(); }

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr || clip_ == nullptr || !IsActiveAndEnabled()) return;
  // A voice that has ended is no longer found, so a stale voice_ leads to a fresh start below.
  if (const AudioVoice* v = audio->FindVoice(voice_); v != nullptr && v->paused) return UnPause();
  audio->Stop(voice_);
  voice_ = audio->Start(*this, *clip_, HeardVolume(), 1.0f, loop_, false);
}

void AudioSource::Stop() {
  voice_ = 0;
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopAllOf(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr || clip == nullptr || !IsActiveAndEnabled()) return;
  // The id is dropped, so Pause, SetLoop and SetClip do not reach a one-shot, while Stop, volume
  // and mute do. The scale has no upper limit: volume 0.5 at scale 2 gives 1.
  audio->Start(*this, *clip, HeardVolume(), std::max(0.0f, std::isfinite(volumeScale) ? volumeScale : 0.0f), false,
               true);
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* audio = AudioSystem::Current();
  const AudioVoice* v = audio != nullptr ? audio->FindVoice(voice_) : nullptr;
  return v != nullptr && !v->paused;
}

float AudioSource::Time() const {
  const AudioSystem* audio = AudioSystem::Current();
  const AudioVoice* v = audio != nullptr ? audio->FindVoice(voice_) : nullptr;
  return v != nullptr ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip == clip_) return;
  clip_ = clip;
  if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(voice_);
  voice_ = 0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  // HeardVolume keeps a muted source at 0, while volume_ remembers the new value for unmuting.
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetSourceVolume(*this, HeardVolume());
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetSourceVolume(*this, HeardVolume());
}

void AudioSource::OnEnable() {
  // OnDisable has stopped the voices, so enabling again starts the clip from its beginning.
  if (playOnAwake_ && clip_ != nullptr) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace pf
