/*
 * Shows or hides a lock overlay according to the completion key of one level. Both lifecycle hooks
 * run the same update, which reads the store and sets the overlay's active state, so repeated
 * calls do no harm.
 */
#include "game/Scripts/Gallery/GalleryUnlocker.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

namespace {
constexpr int kCompleted = 1;
constexpr const char* kLevelNotSet = "Required level not set for GalleryUnlocker!";
constexpr const char* kItemStatus = "Gallery item for level {0} - Completed: {1} (Using key: Level_{2}_Completed)";
}  // namespace

PF_DEFINE_BEHAVIOUR(GalleryUnlocker) {
  type.Field("requiredLevel", &GalleryUnlocker::requiredLevel);
  type.Field("lockedOverlay", &GalleryUnlocker::lockedOverlay);
}

void GalleryUnlocker::OnEnable() { UpdateLockStatus(); }

void GalleryUnlocker::OnStart() { UpdateLockStatus(); }

void GalleryUnlocker::UpdateLockStatus() {
  // Levels count from 1, and the member default of 0 marks an item that was never configured; its
  // overlay stays as authored.
  if (requiredLevel < 1) {
    pf::Log::Error(kLevelNotSet);
    return;
  }
  // A missing key reads as 0, so the overlay is shown until the value is exactly 1.
  const bool completed = SaveManager::GetInt(SaveKeys::LevelCompletedKey(requiredLevel), 0) == kCompleted;
  // An item authored without an overlay still reports its state; there is just nothing to hide.
  if (pf::SceneNode* overlay = lockedOverlay.Get()) overlay->SetActive(!completed);
  pf::Log::Info(pf::Format(kItemStatus, requiredLevel, completed, requiredLevel));
}

}  // namespace game
