/*
 * Dirties the current vault, clicks save through the behaviour, then checks that nothing is left
 * unsaved and one line was logged.
 */
#include "game/Scripts/UI/SaveGameManager.hpp"

#include <gtest/gtest.h>

#include "engine/save/SaveVault.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

TEST(SaveGameManager, SavesTheStoreWithItsLine) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Menu", R"({"nodes": [{"name": "Save", "components": [{"type": "SaveGameManager"}]}]})"));
  // Without a pending change the HasUnsavedChanges check could pass with no save at all.
  pf::SaveVault::Current().SetInt("unsaved", 1);
  h.Log().Clear();
  h.Find("Save")->GetBehaviour<SaveGameManager>()->OnSaveButtonClick();
  EXPECT_FALSE(pf::SaveVault::Current().HasUnsavedChanges());
  EXPECT_EQ(h.Log().Messages(), std::vector<std::string>{"[SaveManager] Explicitly saving SaveVault"});
}

}  // namespace
}  // namespace game
