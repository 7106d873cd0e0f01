/*
 * Checks that GalleryUnlockManager keeps its record under GalleryImage_<id>, apart from the
 * Level_<id>_Completed keys that GalleryManager reads. Unlocking image 3 here writes and saves at
 * once, yet the manager in the loaded scene still answers false for it.
 */
#include "game/Scripts/Gallery/GalleryUnlockManager.hpp"

#include <gtest/gtest.h>

#include "engine/save/SaveVault.hpp"
#include "game/Scripts/Gallery/GalleryManager.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

TEST(GalleryUnlockManager, TheRecordIsItsOwnAndDoesNotUnlockTheCarousel) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Gallery", R"({"nodes": [{"name": "Gallery", "components": [{"type": "GalleryManager",
      "fields": {"galleryImages": [{"maleImage": "gallery_03_male", "imageId": 3}]}}]}]})"));
  EXPECT_FALSE(GalleryUnlockManager::IsImageUnlocked(3));
  h.Log().Clear();
  GalleryUnlockManager::UnlockImage(3);
  EXPECT_EQ(h.Log().Messages(), (std::vector<std::string>{"[SaveManager] Saved Int - Key: GalleryImage_3, Value: 1",
                                                          "[SaveManager] Explicitly saving SaveVault"}));
  EXPECT_TRUE(GalleryUnlockManager::IsImageUnlocked(3));
  EXPECT_FALSE(h.Find("Gallery")->GetBehaviour<GalleryManager>()->IsImageUnlocked(3));
  // As with the level keys, a stored value other than 1, here 2, does not count as unlocked.
  pf::SaveVault::Current().SetInt("GalleryImage_4", 2);
  EXPECT_FALSE(GalleryUnlockManager::IsImageUnlocked(4));
}

}  // namespace
}  // namespace game
