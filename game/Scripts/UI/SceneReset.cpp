/*
 * Restarts the active scene by asking the loader for its build index and loading that same index
 * again.
 */
#include "game/Scripts/UI/SceneReset.hpp"

#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeBuilder.hpp"

namespace game {

PF_DEFINE_BEHAVIOUR(SceneReset) { type.Method("ResetScene", &SceneReset::ResetScene); }

void SceneReset::ResetScene() {
  pf::SceneLoader& loader = pf::SceneLoader::Current();
  loader.LoadScene(loader.ActiveSceneBuildIndex());
}

}  // namespace game
