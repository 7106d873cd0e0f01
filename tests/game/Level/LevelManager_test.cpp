/*
 * Calls ShowWinPanel on a LevelManager in a small scene and checks its three effects: the values
 * written to the save vault, the panel becoming visible and the lines logged. The two cases differ
 * in levelToUnlock, where 0 means that no level is unlocked while the gallery image is still
 * recorded.
 */
#include "game/Scripts/Level/LevelManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/save/SaveVault.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// The gallery image is fixed at 3, which is why the expected keys and log lines carry a literal 3.
std::string LevelScene(int levelToUnlock) {
  return R"({"nodes": [{"name": "Level", "children": [
      {"name": "WinPanel", "id": "panel"},
      {"name": "Manager", "components": [{"type": "LevelManager", "fields":
        {"galleryImageToUnlock": 3, "levelToUnlock": )" +
         std::to_string(levelToUnlock) + R"(, "winPanel": "@panel"}}]}]}]})";
}

struct CompleteCase {
  const char* name;
  int levelToUnlock;
  bool unlocksLevel;
  std::vector<std::string> lines;  // the information lines of the manager itself
};

class LevelManagerComplete : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(LevelManagerComplete, SetsTheGalleryRecordUnlocksAndShowsThePanel) {
  const CompleteCase& c = GetParam();
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Level", LevelScene(c.levelToUnlock)));
  h.Step(1);
  // The scene text leaves the panel active, so finding it inactive shows that the manager hid it.
  EXPECT_FALSE(h.Find("Level/WinPanel")->ActiveSelf()) << "hidden before the first frame";
  h.Log().Clear();
  h.Find("Level/Manager")->GetBehaviour<LevelManager>()->ShowWinPanel();
  pf::SaveVault& vault = pf::SaveVault::Current();
  EXPECT_EQ(vault.GetInt("GalleryImage_3"), 1);
  EXPECT_EQ(vault.HasKey("LevelUnlocked_" + std::to_string(c.levelToUnlock)), c.unlocksLevel);
  EXPECT_FALSE(vault.HasKey("Level_3_Completed")) << "the gallery record is not the completion key";
  EXPECT_TRUE(h.Find("Level/WinPanel")->ActiveSelf());
  std::vector<std::string> own;
  // rfind with position 0 matches only at the start of the text, so lines beginning with the
  // SaveManager prefix are dropped and the manager's own lines stay in order.
  for (const std::string& m : h.Log().Messages())
    if (m.rfind("[SaveManager]", 0) != 0) own.push_back(m);
  EXPECT_EQ(own, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelManagerComplete,
    ::testing::Values(CompleteCase{"UnlocksTheNextLevel", 4, true,
                                   {"Level unlocked: 4", "Level completed! Gallery image unlocked: 3"}},
                      CompleteCase{"ZeroUnlocksNothing", 0, false, {"Level completed! Gallery image unlocked: 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
