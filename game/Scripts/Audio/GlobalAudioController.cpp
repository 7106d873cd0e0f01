/*
 * Keeps a single audio controller alive across scenes and derives source volumes from three stored
 * settings. OnCreate claims the shared instance, secures a music source and a listener, loads the
 * volumes, applies them and starts the music. The setters update a field, apply it and then save,
 * and the apply methods combine their argument with the masterVolume field, so that field has to
 * be current before they run. While enabled, the controller listens for scene loads to bring newly
 * loaded sources to the effect volume.
 */
#include "game/Scripts/Audio/GlobalAudioController.hpp"

#include <string>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

namespace {
constexpr float kDefaultVolume = 1.0f;
// An effect's node outlives its clip by this much, so the tail is never cut.
constexpr float kEffectTail = 0.1f;
constexpr const char* kEffectNodePrefix = "SFX_";

constexpr const char* kDuplicate = "[GlobalAudioController] Duplicate instance detected. Destroying ";
constexpr const char* kBeforeMusicCheck = "[GlobalAudioController] Before music playback check. backgroundMusic: ";
constexpr const char* kMusicSourceLabel = ", musicAudioSource: ";
constexpr const char* kAssigned = "assigned";
constexpr const char* kNull = "null";
constexpr const char* kAttemptingMusic = "[GlobalAudioController] Attempting to play background music. Clip: {0}, Volume: {1}";
constexpr const char* kPlayingMusic = "[GlobalAudioController] Playing background music.";
constexpr const char* kBoot = "[GlobalAudioController] Boot - GlobalAudioController initialized and persisted.";
constexpr const char* kApplyingMusic = "[GlobalAudioController] Applying Music Volume: {0} (Music: {1}, Master: {2})";
constexpr const char* kApplyingSfx = "[GlobalAudioController] Applying SFX Volume to {0}: {1} (SFX: {2}, Master: {3})";
constexpr const char* kPlayingSfx = "[GlobalAudioController] Playing SFX: {0} at volume: {1} (SFX: {2}, Master: {3}, Scale: {4})";
}  // namespace

// Set in OnCreate and not cleared anywhere in this class.
pf::Ref<GlobalAudioController> GlobalAudioController::instance;

// The strings are the registered names of the members, so they must stay in step with the scene
// data that configures the fields.
PF_DEFINE_BEHAVIOUR(GlobalAudioController) {
  type.Field("musicAudioSource", &GlobalAudioController::musicAudioSource);
  type.Field("backgroundMusic", &GlobalAudioController::backgroundMusic);
  type.Method("SetMasterVolume", &GlobalAudioController::SetMasterVolume);
  type.Method("SetMusicVolume", &GlobalAudioController::SetMusicVolume);
  type.Method("SetSFXVolume", &GlobalAudioController::SetSFXVolume);
}

void GlobalAudioController::OnCreate() {
  // Returning early keeps a duplicate from loading volumes, touching the listener or restarting
  // the music. An empty instance lets this controller take the role.
  if (instance && instance.Get() != this) {
    pf::Log::Warning(kDuplicate + Node().Name() + ".");
    pf::World::Current().Destroy(&Node());
    return;
  }
  instance = this;
  pf::World::Current().PersistAcrossScenes(&Node());

  // An assigned source wins, then one on this node, then a new one. The apply methods below do
  // nothing to sources without it, so this must come first.
  if (!musicAudioSource) {
    pf::AudioSource* own = GetBehaviour<pf::AudioSource>();
    musicAudioSource = own != nullptr ? own : Node().AddBehaviour<pf::AudioSource>();
  }
  if (GetBehaviour<pf::AudioListener>() == nullptr) Node().AddBehaviour<pf::AudioListener>();

  // All three values are loaded before any is applied, because ApplyMasterVolume also pushes the
  // music and effect volumes and would otherwise use the member defaults.
  masterVolume = SaveManager::GetFloat(MASTER_VOLUME_KEY, kDefaultVolume);
  musicVolume = SaveManager::GetFloat(MUSIC_VOLUME_KEY, kDefaultVolume);
  sfxVolume = SaveManager::GetFloat(SFX_VOLUME_KEY, kDefaultVolume);

  ApplyMasterVolume(masterVolume);
  ApplyMusicVolume(musicVolume);
  ApplySFXVolume(sfxVolume);

  pf::AudioSource* music = musicAudioSource.Get();
  // Wrapping kNull in std::string gives the conditional a string result, which the literal prefix
  // can be joined to.
  pf::Log::Info(kBeforeMusicCheck + (backgroundMusic != nullptr ? backgroundMusic->Name() : std::string(kNull)) +
                kMusicSourceLabel + (music != nullptr ? kAssigned : kNull));
  if (backgroundMusic != nullptr && music != nullptr) {
    music->SetClip(backgroundMusic);
    music->SetLoop(true);
    pf::Log::Info(pf::Format(kAttemptingMusic, music->GetClip()->Name(), music->GetVolume()));
    music->Play();
    // A source authored after the controller is not enabled yet and ignores Play; it starts
    // the music itself once it is.
    if (!music->IsActiveAndEnabled()) music->SetPlayOnAwake(true);
    pf::Log::Info(kPlayingMusic);
  }
  pf::Log::Info(kBoot);
}

void GlobalAudioController::OnEnable() {
  // A duplicate is on its way out; its handler would push its own volumes onto the sources
  // of the controller that stays.
  if (instance.Get() != this) return;
  // The callback captures this, so the subscription must not outlive the controller; OnDisable
  // removes it. Without a loader the id stays 0.
  if (pf::SceneLoader* loader = pf::SceneLoader::CurrentOrNull())
    sceneLoadedSub_ = loader->sceneLoaded.Subscribe([this](const pf::SceneInfo& s) { OnSceneLoaded(s); });
}

void GlobalAudioController::OnDisable() {
  // Zero means there is no subscription, as for a duplicate. The id is reset even when the loader
  // is already gone, so a later enable starts afresh.
  if (sceneLoadedSub_ == 0) return;
  if (pf::SceneLoader* loader = pf::SceneLoader::CurrentOrNull()) loader->sceneLoaded.Unsubscribe(sceneLoadedSub_);
  sceneLoadedSub_ = 0;
}

// ApplySFXVolume reaches only the sources that exist when it runs, so those arriving with a scene
// need another pass.
void GlobalAudioController::OnSceneLoaded(const pf::SceneInfo& /*scene*/) { ApplySFXVolume(sfxVolume); }

void GlobalAudioController::SetMasterVolume(float volume) {
  // The field is written first because both apply calls made by ApplyMasterVolume multiply by it,
  // not by the argument.
  masterVolume = volume;
  ApplyMasterVolume(masterVolume);
  SaveManager::SetFloat(MASTER_VOLUME_KEY, masterVolume);
  SaveManager::Save();
}

void GlobalAudioController::SetMusicVolume(float volume) {
  musicVolume = volume;
  ApplyMusicVolume(musicVolume);
  SaveManager::SetFloat(MUSIC_VOLUME_KEY, musicVolume);
  SaveManager::Save();
}

void GlobalAudioController::SetSFXVolume(float volume) {
  sfxVolume = volume;
  ApplySFXVolume(sfxVolume);
  SaveManager::SetFloat(SFX_VOLUME_KEY, sfxVolume);
  SaveManager::Save();
}

void GlobalAudioController::ApplyMasterVolume(float volume) {
  pf::AudioListener::SetVolume(volume);
  ApplyMusicVolume(musicVolume);
  ApplySFXVolume(sfxVolume);
}

void GlobalAudioController::ApplyMusicVolume(float volume) {
  pf::AudioSource* music = musicAudioSource.Get();
  if (music == nullptr) return;
  // With master 0.5 and music 0.8 the source is set to 0.4.
  music->SetVolume(masterVolume * volume);
  pf::Log::Info(pf::Format(kApplyingMusic, music->GetVolume(), volume, masterVolume));
}

void GlobalAudioController::ApplySFXVolume(float volume) {
  const pf::AudioSource* music = musicAudioSource.Get();
  // Without a known music source the loop could not tell music from effects, so it changes
  // nothing.
  if (music == nullptr) return;
  for (pf::AudioSource* source : pf::World::Current().FindAll<pf::AudioSource>()) {
    if (source == music) continue;
    source->SetVolume(masterVolume * volume);
    pf::Log::Info(pf::Format(kApplyingSfx, source->Node().Name(), source->GetVolume(), volume, masterVolume));
  }
}

void GlobalAudioController::PlaySFX(const pf::AudioClip* clip, float volumeScale) {
  if (clip == nullptr) return;
  pf::World& world = pf::World::Current();
  // Each call gets its own node, so effects can overlap. As a child of the persistent controller
  // the node is not tied to the current scene.
  pf::SceneNode* node = world.CreateNode(kEffectNodePrefix + clip->Name(), &Node());
  pf::AudioSource* source = node->AddBehaviour<pf::AudioSource>();
  source->SetClip(clip);
  // The new source has missed earlier volume passes, so the full product is set here: effects 0.5,
  // master 0.8 and scale 0.5 give 0.2.
  source->SetVolume(sfxVolume * masterVolume * volumeScale);
  source->SetLoop(false);
  source->Play();
  // A clip of 1.5 s is removed after 1.6 s. The delay also leaves source valid for the log call
  // below.
  world.Destroy(node, clip->Length() + kEffectTail);
  pf::Log::Info(pf::Format(kPlayingSfx, clip->Name(), source->GetVolume(), sfxVolume, masterVolume, volumeScale));
}

}  // namespace game
