/*
 * Passes preference reads and writes on to the engine's current SaveVault, logging most of them.
 * The static data methods use no instance state. The behaviour part adds saves at moments when
 * progress could be lost: the first instance persists across scenes, listens to the scene loader
 * while enabled, and saves on scene unload, pause, focus loss and quit. A second instance marks
 * itself as a duplicate and takes no part in this.
 */
#include "game/Scripts/SaveSystem/SaveManager.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/save/SaveVault.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"

namespace game {

namespace {
constexpr const char* kSavedInt = "[SaveManager] Saved Int - Key: {0}, Value: {1}";
constexpr const char* kSavedFloat = "[SaveManager] Saved Float - Key: {0}, Value: {1}";
// The key and value are joined on with +, so the string messages carry no placeholders, unlike the
// int and float ones.
constexpr const char* kSavedString = "[SaveManager] Saved String - Key: ";
constexpr const char* kGetInt = "[SaveManager] Get Int - Key: {0}, Value: {1}, Default: {2}";
constexpr const char* kGetFloat = "[SaveManager] Get Float - Key: {0}, Value: {1}, Default: {2}";
constexpr const char* kGetString = "[SaveManager] Get String - Key: ";
constexpr const char* kHasKey = "[SaveManager] Has Key - Key: {0}, Exists: {1}";
constexpr const char* kExplicitSave = "[SaveManager] Explicitly saving SaveVault";
constexpr const char* kInitialized = "[SaveManager] Initialized and marked PersistAcrossScenes";
constexpr const char* kRegistered = "[SaveManager] Registered scene event handlers";
constexpr const char* kUnregistered = "[SaveManager] Unregistered scene event handlers";
constexpr const char* kSceneLoaded = "[SaveManager] Scene loaded: ";
constexpr const char* kSceneUnloaded = "[SaveManager] Scene unloaded: ";
constexpr const char* kSceneUnloadedTail = ", saving SaveVault";
constexpr const char* kQuitting = "[SaveManager] Application quitting, saving SaveVault";
constexpr const char* kPaused = "[SaveManager] Application paused, saving SaveVault";
constexpr const char* kLostFocus = "[SaveManager] Application lost focus, saving SaveVault";

// Fetches the current vault on every call instead of keeping a reference, which lets the static
// methods work before any instance exists.
pf::SaveVault& Vault() { return pf::SaveVault::Current(); }
}  // namespace

// Set in OnCreate and used there to detect a second instance; the data methods do not read it.
pf::Ref<SaveManager> SaveManager::instance;

PF_DEFINE_BEHAVIOUR(SaveManager) {}

void SaveManager::SetInt(const std::string& key, std::int32_t value) {
  Vault().SetInt(key, value);
  // The setters save before they log, so the log line follows a write that has already been
  // through Save.
  Vault().Save();
  pf::Log::Info(pf::Format(kSavedInt, key, value));
}

void SaveManager::SetFloat(const std::string& key, float value) {
  Vault().SetFloat(key, value);
  Vault().Save();
  pf::Log::Info(pf::Format(kSavedFloat, key, value));
}

void SaveManager::SetString(const std::string& key, const std::string& value) {
  Vault().SetString(key, value);
  Vault().Save();
  pf::Log::Info(kSavedString + key + ", Value: " + value);
}

std::int32_t SaveManager::GetInt(const std::string& key, std::int32_t defaultValue) {
  // The default is only passed along with the key, not written by this method. The log shows value
  // and default side by side; when they are equal, use HasKey to tell whether the key exists.
  const std::int32_t value = Vault().GetInt(key, defaultValue);
  pf::Log::Info(pf::Format(kGetInt, key, value, defaultValue));
  return value;
}

float SaveManager::GetFloat(const std::string& key, float defaultValue) {
  const float value = Vault().GetFloat(key, defaultValue);
  pf::Log::Info(pf::Format(kGetFloat, key, value, defaultValue));
  return value;
}

std::string SaveManager::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string value = Vault().GetString(key, defaultValue);
  pf::Log::Info(kGetString + key + ", Value: " + value + ", Default: " + defaultValue);
  return value;
}

bool SaveManager::HasKey(const std::string& key) {
  const bool exists = Vault().HasKey(key);
  pf::Log::Info(pf::Format(kHasKey, key, exists));
  return exists;
}

// A caller can delete many keys and save once afterwards, as LevelUnlockManager::ResetAllLevels
// does.
void SaveManager::DeleteKey(const std::string& key) { Vault().DeleteKey(key); }

void SaveManager::DeleteAll() {
  Vault().DeleteAll();
  Vault().Save();
}

void SaveManager::Save() {
  pf::Log::Info(kExplicitSave);
  Vault().Save();
}

void SaveManager::OnCreate() {
  // Another instance already holds the role, so this one must go. The flag is set before Destroy
  // so that a callback still reaching this copy returns at once, and the early return keeps
  // instance pointing at the first one.
  if (instance && instance.Get() != this) {
    isDuplicate_ = true;
    pf::World::Current().Destroy(&Node());
    return;
  }
  instance = this;
  pf::World::Current().PersistAcrossScenes(&Node());
  pf::Log::Info(kInitialized);
}

void SaveManager::OnEnable() {
  if (isDuplicate_) return;
  pf::SceneLoader* loader = pf::SceneLoader::CurrentOrNull();
  // Without a loader there are no scene events to join; the pause, focus and quit saves do not
  // depend on it.
  if (loader == nullptr) return;
  // The callbacks capture this, so they must not outlive the object. The returned ids are kept
  // because OnDisable needs them to unsubscribe.
  loadedSub_ = loader->sceneLoaded.Subscribe([this](const pf::SceneInfo& s) { OnSceneLoaded(s); });
  unloadedSub_ = loader->sceneUnloaded.Subscribe([this](const pf::SceneInfo& s) { OnSceneUnloaded(s); });
  pf::Log::Info(kRegistered);
}

void SaveManager::OnDisable() {
  if (isDuplicate_) return;
  pf::SceneLoader* loader = pf::SceneLoader::CurrentOrNull();
  if (loader == nullptr) return;
  loader->sceneLoaded.Unsubscribe(loadedSub_);
  loader->sceneUnloaded.Unsubscribe(unloadedSub_);
  pf::Log::Info(kUnregistered);
}

void SaveManager::OnSceneLoaded(const pf::SceneInfo& scene) { pf::Log::Info(kSceneLoaded + scene.name); }

void SaveManager::OnSceneUnloaded(const pf::SceneInfo& scene) {
  pf::Log::Info(kSceneUnloaded + scene.name + kSceneUnloadedTail);
  Vault().Save();
}

void SaveManager::OnApplicationQuit() {
  if (isDuplicate_) return;
  pf::Log::Info(kQuitting);
  Vault().Save();
}

void SaveManager::OnApplicationPause(bool paused) {
  // Only the change into pause saves; the call with false returns without a save.
  if (isDuplicate_ || !paused) return;
  pf::Log::Info(kPaused);
  Vault().Save();
}

void SaveManager::OnApplicationFocus(bool focused) {
  // The sense is reversed compared with pause: here false is the case that saves.
  if (isDuplicate_ || focused) return;
  pf::Log::Info(kLostFocus);
  Vault().Save();
}

}  // namespace game
