#include "game/Scripts/Level/LevelSelectManager.hpp"

#include "engine/scene/TypeBuilder.hpp"
#include "game/Scripts/Level/LevelUnlockManager.hpp"

namespace game {

PF_DEFINE_BEHAVIOUR(LevelSelectManager) {
  type.Field("levelButtons", &LevelSelectManager::levelButtons);
  type.Field("lockOverlays", &LevelSelectManager::lockOverlays);
}

void LevelSelectManager::OnStart() {
  // An empty list or an unset entry is a scene mistake; skip it rather than fail.
  if (levelButtons.empty()) return;
  if (pf::Button* first = levelButtons.front().Get()) first->SetInteractable(true);
  for (std::size_t b = 1; b < levelButtons.size(); ++b) {
    const bool unlocked = LevelUnlockManager::IsLevelUnlocked(static_cast<int>(b) + 1);
    if (pf::Button* button = levelButtons[b].Get()) button->SetInteractable(unlocked);
    if (lockOverlays.size() >= b) {
      if (pf::SceneNode* overlay = lockOverlays[b - 1].Get()) overlay->SetActive(!unlocked);
    }
  }
}

}  // namespace game
