/*
 * Keeps one level-select button in step with the unlock store and loads its scene on a press. The
 * refresh and the press both ask LevelUnlockManager anew, so no unlock state is held here.
 */
#include "game/Scripts/Level/LevelButton.hpp"

#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "game/Scripts/Level/LevelUnlockManager.hpp"

namespace game {

PF_DEFINE_BEHAVIOUR(LevelButton) {
  type.Field("levelId", &LevelButton::levelId);
  type.Field("levelSceneName", &LevelButton::levelSceneName);
  type.Field("lockSprite", &LevelButton::lockSprite);
  type.Field("levelButton", &LevelButton::levelButton);
  type.Method("LoadLevel", &LevelButton::LoadLevel);
  type.Method("UpdateLockStatus", &LevelButton::UpdateLockStatus);
}

void LevelButton::OnEnable() { UpdateLockStatus(); }

void LevelButton::OnStart() {
  // Must come before the refresh: with levelButton still unset, UpdateLockStatus would skip the
  // interactable state.
  if (!levelButton) levelButton = GetBehaviour<pf::Button>();
  UpdateLockStatus();
}

void LevelButton::UpdateLockStatus() {
  const bool unlocked = LevelUnlockManager::IsLevelUnlocked(levelId);
  if (pf::SceneNode* lock = lockSprite.Get()) lock->SetActive(!unlocked);
  if (pf::Button* button = levelButton.Get()) button->SetInteractable(unlocked);
}

void LevelButton::LoadLevel() {
  // Asks the store again instead of relying on the button's interactable state, so a call from
  // elsewhere cannot open a locked level.
  if (!LevelUnlockManager::IsLevelUnlocked(levelId) || levelSceneName.empty()) return;
  pf::SceneLoader::Current().LoadScene(levelSceneName);
}

}  // namespace game
