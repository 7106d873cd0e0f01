#pragma once
#include <cstdint>
#include <string>

#include "engine/core/EventList.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneInfo.hpp"

namespace game {

// The one facade over the preference store. Every read and write is logged with its key
// and value, and every write is saved at once. The data operations are static and work
// without an instance; an instance (in the first scene) survives scene loads and saves
// when a scene is unloaded and when the application is paused, loses focus or quits.
class SaveManager : public pf::Behaviour {
  PF_BEHAVIOUR(SaveManager, pf::Behaviour)
 public:
  static pf::Ref<SaveManager> instance;

  static void SetInt(const std::string& key, std::int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  // Neither of these logs; DeleteKey does not save.
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void OnSceneLoaded(const pf::SceneInfo& scene);
  void OnSceneUnloaded(const pf::SceneInfo& scene);
  pf::SubscriptionId loadedSub_ = 0;
  pf::SubscriptionId unloadedSub_ = 0;
  // A later copy only removes itself: it must not hear scene events or save meanwhile.
  bool isDuplicate_ = false;
};

}  // namespace game
