/*
 * Answers whether a gallery picture is unlocked by combining its authored default flag with the
 * level completion key in the save store. UnlockImage writes that key and then goes over the
 * entries again, as OnCreate does at the start.
 */
#include "game/Scripts/Gallery/GalleryManager.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

namespace {
constexpr int kCompleted = 1;
constexpr const char* kCheckingStatus = "Checking gallery image {0} unlock status - Level completed: {1}";
constexpr const char* kLoadingStatus = "Loading unlock status for gallery image {0} - Unlocked: {1}";
constexpr const char* kUnlocking = "Unlocking gallery image {0} - Setting Level_{1}_Completed";

// A missing key reads as 0, so a level without a record counts as not completed.
bool LevelCompleted(int level) { return SaveManager::GetInt(SaveKeys::LevelCompletedKey(level), 0) == kCompleted; }
}  // namespace

PF_DEFINE_BEHAVIOUR(GalleryManager) { type.Field("galleryImages", &GalleryManager::galleryImages); }

void GalleryManager::OnCreate() { LoadUnlockStatus(); }

void GalleryManager::UnlockImage(int imageId) {
  // The key has to be written before LoadUnlockStatus runs, since that reads the store again.
  SaveManager::SetInt(SaveKeys::LevelCompletedKey(imageId), kCompleted);
  SaveManager::Save();
  pf::Log::Info(pf::Format(kUnlocking, imageId, imageId));
  LoadUnlockStatus();
}

bool GalleryManager::IsImageUnlocked(int imageId) const {
  // No entries at all is the unconfigured gallery: nothing is unlocked and nothing read.
  if (galleryImages.empty()) return false;
  // IDs may repeat, so the scan goes on past a matching entry that is not unlocked by default.
  for (const GalleryImageData& entry : galleryImages)
    if (entry.imageId == imageId && entry.unlockedByDefault) return true;
  const bool unlocked = LevelCompleted(imageId);
  pf::Log::Info(pf::Format(kCheckingStatus, imageId, unlocked));
  return unlocked;
}

void GalleryManager::LoadUnlockStatus() {
  for (std::size_t i = 0; i < galleryImages.size(); ++i) {
    const GalleryImageData& entry = galleryImages[i];
    // Each entry is judged by its own flag, and a default unlock skips the store read.
    const bool unlocked = entry.unlockedByDefault || LevelCompleted(entry.imageId);
    pf::Log::Info(pf::Format(kLoadingStatus, entry.imageId, unlocked));
    UpdateImageLockStatus(static_cast<int>(i), unlocked);
  }
}

void GalleryManager::UpdateImageLockStatus(int /*index*/, bool /*unlocked*/) {
  // The carousel's slots are not built yet; nothing shows a lock to update.
}

}  // namespace game
