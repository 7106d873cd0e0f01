/*
 * Maps level numbers to unlock keys and reads or writes them through SaveManager.
 */
#include "game/Scripts/Level/LevelUnlockManager.hpp"

#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

namespace {
constexpr int kFirstLevel = 1;
constexpr int kUnlocked = 1;
}  // namespace

void LevelUnlockManager::UnlockLevel(int levelId) {
  SaveManager::SetInt(SaveKeys::LevelUnlockedKey(levelId), kUnlocked);
  SaveManager::Save();
}

bool LevelUnlockManager::IsLevelUnlocked(int levelId) {
  if (levelId == kFirstLevel) return true;
  return SaveManager::GetInt(SaveKeys::LevelUnlockedKey(levelId), 0) == kUnlocked;
}

void LevelUnlockManager::ResetAllLevels() {
  for (int level = kFirstLevel; level <= SaveKeys::LEVEL_RESET_LAST; ++level)
    SaveManager::DeleteKey(SaveKeys::LevelUnlockedKey(level));
  // Must follow the loop, which deletes level 1's key as well. Its save also covers the deletions,
  // since DeleteKey does not save.
  UnlockLevel(kFirstLevel);
}

}  // namespace game
