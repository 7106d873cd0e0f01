/*
 * Shows a win panel and records the win under the win screens' own completed and unlocked keys. A
 * missing panel is only logged and does not stop the writes. These keys differ from the ones
 * LevelUnlockManager reads, so nothing here opens a level on the select screen.
 */
#include "game/Scripts/Level/LevelWinManager.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

namespace {
constexpr const char* kCurrentLevelNotSet = "Current level is not set in LevelWinManager!";
constexpr const char* kCompletedAndSaved = "Level {0} completed and saved. Next level {1} unlocked.";
constexpr const char* kWinPanelMissing = "Win panel is not set in LevelWinManager!";
}  // namespace

PF_DEFINE_BEHAVIOUR(LevelWinManager) {
  type.Field("nextLevel", &LevelWinManager::nextLevel);
  type.Field("currentLevel", &LevelWinManager::currentLevel);
  type.Field("winPanel", &LevelWinManager::winPanel);
  type.Method("ShowWinPanel", &LevelWinManager::ShowWinPanel);
}

void LevelWinManager::OnStart() {
  if (currentLevel <= 0) pf::Log::Error(kCurrentLevelNotSet);
}

void LevelWinManager::ShowWinPanel() {
  // The panel is required; without one the progress is still recorded.
  if (pf::SceneNode* panel = winPanel.Get())
    panel->SetActive(true);
  else
    pf::Log::Error(kWinPanelMissing);
  SaveManager::SetInt(SaveKeys::LevelWinCompletedKey(currentLevel), 1);
  // With currentLevel 2 and nextLevel 3 the store receives "Level2Completed" = 1 and
  // "Level3Unlocked" = 1; with nextLevel 0 the second write is left out.
  if (nextLevel >= 1) SaveManager::SetInt(SaveKeys::LevelWinUnlockedKey(nextLevel), 1);
  SaveManager::Save();
  pf::Log::Info(pf::Format(kCompletedAndSaved, currentLevel, nextLevel));
}

}  // namespace game
