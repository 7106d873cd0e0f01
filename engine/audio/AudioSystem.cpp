/*
 * Keeps the list of live voices as the record of what is playing and mirrors changes to a backend.
 * Start adds a voice, OnInputPhase moves positions once a frame, and Stop, StopAllOf and the frame
 * update remove voices through End, which also closes a one-shot's record. A voice's own pause and
 * the system-wide halt are kept apart and joined only when the backend is told. Systems stack:
 * destroying the current one brings back the one before it.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMessages.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/audio/sdl/SdlMixerBackend.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"

namespace pf {

namespace {
AudioSystem* g_current = nullptr;
// 0 is never given out, so AudioSource can use it to mean no voice.
VoiceId g_lastVoice = 0;  // ids stay unique across audio systems
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to 0.9999999999999999, which
// must still end a 1 s clip.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Create(World& world, bool headless) {
  std::unique_ptr<AudioBackend> backend;
  if (!headless) {
    std::string error;
    backend = SdlMixerBackend::Open(error);
    if (!backend) Log::Warning(Format(audio_text::kNoDevice, error));
  }
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  // The new system is not constructed yet, so this also resets the volume for voices of the system
  // that is current until now.
  AudioListener::SetVolume(1.0f);
  return std::unique_ptr<AudioSystem>(new AudioSystem(world, std::move(backend)));
}

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(&world), backend_(std::move(backend)), previous_(g_current) {
  world_->AddSystem(this);
  g_current = this;
}

AudioSystem::~AudioSystem() {
  for (const AudioVoice& v : voices_) backend_->Stop(v.id);
  if (world_ != nullptr) world_->RemoveSystem(this);
  if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::UpgradeBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  for (const AudioVoice& v : voices_) backend_->Stop(v.id);
  backend_ = std::move(backend);
  for (const AudioVoice& v : voices_) {
    backend_->Start(v);
    if (v.paused || halted_) backend_->SetPaused(v.id, true);
  }
}

bool AudioSystem::OpenSoundDevice() {
  std::string error;
  std::unique_ptr<AudioBackend> backend = SdlMixerBackend::Open(error);
  if (!backend) {
    Log::Warning(Format(audio_text::kNoDevice, error));
    return false;
  }
  UpgradeBackend(std::move(backend));
  return true;
}

const AudioVoice* AudioSystem::FindVoice(VoiceId id) const {
  for (const AudioVoice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

AudioVoice* AudioSystem::Find(VoiceId id) { return const_cast<AudioVoice*>(std::as_const(*this).FindVoice(id)); }

// Updates only the voice; callers pass the result on to the backend. 0.5 x 0.8 x 0.5 gives 0.2.
void AudioSystem::Apply(AudioVoice& voice) {
  voice.effectiveVolume = voice.sourceVolume * voice.volumeScale * AudioListener::Volume();
}

VoiceId AudioSystem::Start(const AudioSource& source, const AudioClip& clip, float sourceVolume, float volumeScale,
                           bool loop, bool oneShot) {
  AudioVoice v;
  v.id = ++g_lastVoice;
  v.source = &source;
  v.clip = &clip;
  v.length = std::max(0.0f, clip.Length());
  v.oneShot = oneShot;
  v.loop = loop && !oneShot;
  v.sourceVolume = sourceVolume;
  v.volumeScale = volumeScale;
  v.startTime = world_ != nullptr ? world_->GameTime() : 0.0;
  Apply(v);
  if (oneShot) oneShots_.push_back({v.id, &clip, v.effectiveVolume, v.startTime, v.startTime + v.length, true});
  voices_.push_back(v);
  backend_->Start(v);
  if (halted_) backend_->SetPaused(v.id, true);
  return v.id;
}

void AudioSystem::End(std::size_t index, double when) {
  const VoiceId id = voices_[index].id;
  backend_->Stop(id);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
  for (OneShotRecord& r : oneShots_)
    if (r.id == id && r.playing) {
      r.playing = false;
      // A one-shot of 2 s started at 10 has endTime 12: stopped at 11 it becomes 11, but ending in
      // the frame at 12.01 it stays 12.
      r.endTime = std::min(r.endTime, when);
    }
}

void AudioSystem::Stop(VoiceId voice) {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == voice) return End(i, world_ != nullptr ? world_->GameTime() : 0.0);
}

void AudioSystem::StopAllOf(const AudioSource& source) {
  const double now = world_ != nullptr ? world_->GameTime() : 0.0;
  // Runs backwards because End erases: only voices already visited change their index.
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source == &source) End(i, now);
}

void AudioSystem::SetPaused(VoiceId voice, bool paused) {
  AudioVoice* v = Find(voice);
  if (v == nullptr || v->paused == paused) return;
  v->paused = paused;
  // Resuming during a halt leaves the backend paused until OnInputPhase sees the halt end.
  backend_->SetPaused(voice, paused || halted_);
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
  if (AudioVoice* v = Find(voice); v != nullptr && !v->oneShot) v->loop = loop;
}

void AudioSystem::SetSourceVolume(const AudioSource& source, float sourceVolume) {
  for (AudioVoice& v : voices_) {
    if (v.source != &source) continue;
    v.sourceVolume = sourceVolume;
    Apply(v);
    backend_->SetVolume(v.id, v.effectiveVolume);
  }
}

void AudioSystem::RefreshListenerVolume() {
  for (AudioVoice& v : voices_) {
    Apply(v);
    backend_->SetVolume(v.id, v.effectiveVolume);
  }
}

void AudioSystem::OnInputPhase() {
  if (world_ == nullptr) return;
  const bool halted = world_->IsPaused() || !world_->IsFocused();
  if (halted != halted_) {
    halted_ = halted;
    for (const AudioVoice& v : voices_) backend_->SetPaused(v.id, v.paused || halted_);
  }
  // The loop below runs during a halt too, so voices stand still then only because DeltaTime is 0.
  const double delta = world_->DeltaTime();
  const double now = world_->GameTime();
  for (std::size_t i = voices_.size(); i-- > 0;) {
    AudioVoice& v = voices_[i];
    if (v.paused) continue;
    const double length = v.length;
    v.position += delta;
    if (v.loop) {
      // The remainder carries over: 1.99 + 0.02 in a 2 s clip gives 0.01. A loop of length 0 stays
      // at 0, as fmod by 0 would give NaN.
      if (length > 0.0) v.position = std::fmod(v.position, length);
      else v.position = 0.0;
    } else if (v.position >= length - kEndEpsilon) {
      // v must not be used after this, as its element is erased. A non-looping clip of length 0
      // ends here at its first update.
      End(i, now);
    }
  }
  backend_->Sync(voices_);
}

// Lets the system outlive its world: the destructor then skips RemoveSystem, and OnInputPhase
// returns at once.
void AudioSystem::OnWorldDestroyed() {
  // The world's sources are gone already (each stopped its voices); forget the world.
  world_ = nullptr;
}

}  // namespace pf
