/*
 * Keeps one unlock flag per picture in the save store; a picture without a record reads as 0 and
 * counts as locked.
 */
#include "game/Scripts/Gallery/GalleryUnlockManager.hpp"

#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

namespace {
constexpr int kUnlocked = 1;
}  // namespace

void GalleryUnlockManager::UnlockImage(int imageId) {
  SaveManager::SetInt(SaveKeys::GalleryImageKey(imageId), kUnlocked);
  SaveManager::Save();
}

bool GalleryUnlockManager::IsImageUnlocked(int imageId) {
  return SaveManager::GetInt(SaveKeys::GalleryImageKey(imageId), 0) == kUnlocked;
}

}  // namespace game
