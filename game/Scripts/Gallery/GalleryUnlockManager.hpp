#pragma once

namespace game {

// A record of unlocked pictures kept apart from the level completion keys: level scenes
// write it when they complete, but the gallery itself decides locks by completion only.
class GalleryUnlockManager {
 public:
  GalleryUnlockManager() = delete;

  // Writes 1 under the picture's record key and saves. Logs nothing of its own.
  static void UnlockImage(int imageId);
  // True when the picture's record key holds exactly 1.
  static bool IsImageUnlocked(int imageId);
};

}  // namespace game
