/*
 * Plays voices on SDL_mixer channels. Start finds or loads the clip's chunk, has PlayOn pick a
 * channel and notes the voice in channelOwner_, the table through which the later calls find their
 * channel by voice id. Sync takes the current voice list, frees the channels whose sound has ended
 * and starts looping voices that have no channel. Chunks stay in chunks_ until the destructor, so
 * the raw pointers in voiceChunks_ remain valid while the backend lives.
 */
#include "engine/audio/sdl/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/assets/AudioClip.hpp"
#include "engine/assets/LateFiles.hpp"
#include "engine/audio/AudioMessages.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"

namespace pf {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  // Remembers whether this call brought the audio subsystem up, so that only then is it shut down
  // again, here on failure or later in the destructor.
  bool started = false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    started = true;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 2048) != 0 &&
      Mix_OpenAudio(kFallbackFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(started));
  // Sized by the count the mixer reports rather than by kChannels, because an index in this table
  // is a mixer channel number.
  backend->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
  return backend;
}

SdlMixerBackend::SdlMixerBackend(bool quitAudioSubsystem) : quitAudioSubsystem_(quitAudioSubsystem) {}

SdlMixerBackend::~SdlMixerBackend() {
  // Channel -1 means all of them. Playback stops before the samples are freed, the chunks go while
  // the mixer is still open, and the subsystem goes last.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  if (quitAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string_view SdlMixerBackend::Name() const { return audio_text::kSdlMixerBackend; }

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioVoice& voice) {
  if (voice.clip == nullptr || voice.clip->File().empty()) return nullptr;
  const std::string file = voice.clip->File().string();
  auto it = chunks_.find(file);
  // A cached result stands, even a null one, unless the file was awaited and the generation has
  // moved on since.
  if (it != chunks_.end() && !ArrivedSinceMissed(file)) return it->second;
  awaited_.erase(file);
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (chunk == nullptr) {
    if (LateFiles::Pending())
      awaited_[file] = LateFiles::Generation();
    else
      Log::Error(Format(audio_text::kClipUnreadable, file, Mix_GetError()));
  }
  // Null is stored too, so an unreadable file is not read and logged again on each Start.
  chunks_[file] = chunk;
  return chunk;
}

bool SdlMixerBackend::ArrivedSinceMissed(const std::string& file) const {
  auto it = awaited_.find(file);
  return it != awaited_.end() && it->second != LateFiles::Generation();
}

// Id 0 marks a free channel, so a voice's own id must not be 0.
int SdlMixerBackend::ChannelOf(VoiceId voice) const {
  for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch)
    if (channelOwner_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

// Channel -1 asks for the first free one; a loop count of -1 repeats forever and 0 plays once.
// When all 32 are taken the mixer grows to 64. The caller must record the owner of the returned
// channel.
int SdlMixerBackend::PlayOn(Mix_Chunk* chunk, bool loop) {
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: make room rather than drop the sound.
    const int more = Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
    channelOwner_.resize(static_cast<std::size_t>(more), 0);
    ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (ch >= 0 && static_cast<std::size_t>(ch) >= channelOwner_.size())
    channelOwner_.resize(static_cast<std::size_t>(ch) + 1, 0);
  return ch;
}

void SdlMixerBackend::Start(const AudioVoice& voice) {
  Mix_Chunk* chunk = ChunkFor(voice);
  if (chunk == nullptr) return;
  // Stored before a channel is found: if PlayOn fails, Sync can still start a looping voice from
  // here.
  voiceChunks_[voice.id] = chunk;
  const int ch = PlayOn(chunk, voice.loop);
  if (ch < 0) return;
  channelOwner_[static_cast<std::size_t>(ch)] = voice.id;
  // A channel keeps the volume of its previous sound, so it is set for each new one. The owner
  // must be entered first, as SetVolume looks the channel up by id.
  SetVolume(voice.id, voice.effectiveVolume);
}

void SdlMixerBackend::Stop(VoiceId voice) {
  voiceChunks_.erase(voice);
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelOwner_[static_cast<std::size_t>(ch)] = 0;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float effectiveVolume) {
  const int ch = ChannelOf(voice);
  // Scales to the mixer's 0..128 range: 0.5 becomes 64.
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(effectiveVolume * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  if (paused)
    Mix_Pause(ch);
  else
    Mix_Resume(ch);
}

void SdlMixerBackend::Sync(const std::vector<AudioVoice>& voices) {
  // A paused channel still counts as playing in SDL_mixer, so a paused voice keeps its channel.
  for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch)
    if (channelOwner_[ch] != 0 && Mix_Playing(static_cast<int>(ch)) == 0) channelOwner_[ch] = 0;
  // A voice whose loop was switched on after it started ran out on the device; the game
  // still hears it as looping, so start the sound again.
  for (const AudioVoice& v : voices) {
    if (!v.loop || v.paused || ChannelOf(v.id) >= 0) continue;
    auto it = voiceChunks_.find(v.id);
    if (it == voiceChunks_.end()) {
      // Music whose file was still on its way (the browser build) starts once it is there.
      if (v.clip != nullptr && ArrivedSinceMissed(v.clip->File().string())) Start(v);
      continue;
    }
    const int ch = PlayOn(it->second, true);
    if (ch < 0) continue;
    channelOwner_[static_cast<std::size_t>(ch)] = v.id;
    SetVolume(v.id, v.effectiveVolume);
  }
}

int SdlMixerBackend::BusyChannels() const {
  int n = 0;
  for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch)
    if (Mix_Playing(static_cast<int>(ch)) != 0) ++n;
  return n;
}

}  // namespace pf
