/*
 * Presses the win button of a controller set to level 5 and checks that the completion key is
 * written and saved at once, with a single log line. The "Gallery" scene is checked only after a
 * further step, once the requested load has had a frame to happen.
 */
#include "game/Scripts/Level/LevelWinController.hpp"

#include <gtest/gtest.h>

#include "engine/save/SaveVault.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

TEST(LevelWinController, RecordsTheLevelAndOpensTheGallery) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Level", R"({"nodes": [{"name": "Win", "components":
      [{"type": "LevelWinController", "fields": {"levelNumber": 5}}]}]})"));
  h.Step(1);
  h.Log().Clear();
  h.Find("Win")->GetBehaviour<LevelWinController>()->OnWinButtonPressed();
  EXPECT_EQ(pf::SaveVault::Current().GetInt("Level5Completed"), 1);
  EXPECT_FALSE(pf::SaveVault::Current().HasUnsavedChanges()) << "the write saves by itself";
  EXPECT_EQ(h.Log().Messages(), std::vector<std::string>{"[SaveManager] Saved Int - Key: Level5Completed, Value: 1"});
  h.Step(1);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "Gallery");
}

}  // namespace
}  // namespace game
