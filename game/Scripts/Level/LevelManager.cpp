/*
 * Hides the win panel at start; on completion it records the gallery picture, unlocks the
 * configured level and then shows the panel. Progress is written before the panel is touched, so
 * an unset winPanel costs only the display.
 */
#include "game/Scripts/Level/LevelManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "game/Scripts/Gallery/GalleryUnlockManager.hpp"
#include "game/Scripts/Level/LevelUnlockManager.hpp"

namespace game {

namespace {
constexpr const char* kLevelUnlocked = "Level unlocked: ";
constexpr const char* kLevelCompleted = "Level completed! Gallery image unlocked: ";
}  // namespace

PF_DEFINE_BEHAVIOUR(LevelManager) {
  type.Field("galleryImageToUnlock", &LevelManager::galleryImageToUnlock);
  type.Field("levelToUnlock", &LevelManager::levelToUnlock);
  type.Field("winPanel", &LevelManager::winPanel);
  type.Method("OnLevelComplete", &LevelManager::OnLevelComplete);
  type.Method("ShowWinPanel", &LevelManager::ShowWinPanel);
}

void LevelManager::OnStart() {
  if (pf::SceneNode* panel = winPanel.Get()) panel->SetActive(false);
}

void LevelManager::OnLevelComplete() {
  GalleryUnlockManager::UnlockImage(galleryImageToUnlock);
  // With levelToUnlock at 3, level 3's unlock key is set to 1 and "Level unlocked: 3" is logged;
  // at the default 0 both steps are skipped.
  if (levelToUnlock > 0) {
    LevelUnlockManager::UnlockLevel(levelToUnlock);
    pf::Log::Info(kLevelUnlocked + std::to_string(levelToUnlock));
  }
  pf::Log::Info(kLevelCompleted + std::to_string(galleryImageToUnlock));
  if (pf::SceneNode* panel = winPanel.Get()) panel->SetActive(true);
}

void LevelManager::ShowWinPanel() { OnLevelComplete(); }

}  // namespace game
