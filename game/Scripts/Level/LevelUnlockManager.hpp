#pragma once

namespace game {

// Which levels may be played. Level 1 is always open; level n opens once its unlock key
// holds 1, which the win of level n - 1 writes. No state of its own: every question goes
// to the preference store.
class LevelUnlockManager {
 public:
  static constexpr const char* LEVEL_UNLOCK_KEY = "LevelUnlocked_";

  LevelUnlockManager() = delete;

  // Writes 1 under the level's unlock key and saves. Any number is accepted.
  static void UnlockLevel(int levelId);
  // Level 1 answers true without reading the store; any other level only when its key
  // holds exactly 1 (absent, 0, 2 or -1 all count as locked).
  static bool IsLevelUnlocked(int levelId);
  // Deletes the unlock keys of levels 1 to 49 (without saving or logging), then unlocks
  // level 1 again, which saves. Keys of level 50 and above stay.
  static void ResetAllLevels();
};

}  // namespace game
