/*
 * Handles a win button by storing a completion flag and then switching to the gallery scene.
 */
#include "game/Scripts/Level/LevelWinController.hpp"

#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

namespace {
constexpr const char* kGalleryScene = "Gallery";
}  // namespace

PF_DEFINE_BEHAVIOUR(LevelWinController) {
  type.Field("levelNumber", &LevelWinController::levelNumber);
  type.Method("OnWinButtonPressed", &LevelWinController::OnWinButtonPressed);
}

void LevelWinController::OnWinButtonPressed() {
  // SetInt saves before it returns, so the flag is stored before the scene load is requested.
  SaveManager::SetInt(SaveKeys::LevelWinCompletedKey(levelNumber), 1);
  pf::SceneLoader::Current().LoadScene(kGalleryScene);
}

}  // namespace game
