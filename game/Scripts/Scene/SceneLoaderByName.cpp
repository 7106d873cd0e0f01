/*
 * Loads a configured scene on request, refusing an empty name and freeing memory first.
 */
#include "game/Scripts/Scene/SceneLoaderByName.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeBuilder.hpp"

namespace game {

namespace {
constexpr const char* kSceneNameNotSet = "Scene name is not set in the PropertyPane.";
}  // namespace

PF_DEFINE_BEHAVIOUR(SceneLoaderByName) {
  type.Field("sceneName", &SceneLoaderByName::sceneName);
  type.Method("LoadScene", &SceneLoaderByName::LoadScene);
}

void SceneLoaderByName::LoadScene() {
  if (sceneName.empty()) {
    pf::Log::Error(kSceneNameNotSet);
    return;
  }
  pf::SceneLoader& loader = pf::SceneLoader::Current();
  // Both cleanup calls are made while the current scene is still in place, since the requested
  // load takes effect only at the end of the frame.
  loader.CollectGarbage();
  loader.UnloadUnusedAssets();
  loader.LoadScene(sceneName);
}

pf::Routine SceneLoaderByName::LoadSceneRoutine() {
  co_await pf::EndOfFrame();
  pf::SceneLoader::Current().LoadScene(sceneName);
}

}  // namespace game
