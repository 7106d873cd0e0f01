/*
 * Calls ShowWinPanel for several pairs of current and next level and checks the panel, the keys
 * written and the closing log sentence. A current level of 0 logs an error at start, yet the panel
 * still opens and the keys are still written.
 */
#include "game/Scripts/Level/LevelWinManager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/save/SaveVault.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// The panel starts inactive here, so seeing it active later is the work of ShowWinPanel.
std::string PanelScene(int currentLevel, int nextLevel) {
  return R"({"nodes": [{"name": "Level", "children": [
      {"name": "WinPanel", "id": "panel", "active": false},
      {"name": "Controller", "components": [{"type": "LevelWinManager", "fields":
        {"nextLevel": )" +
         std::to_string(nextLevel) + R"(, "currentLevel": )" + std::to_string(currentLevel) +
         R"(, "winPanel": "@panel"}}]}]}]})";
}

struct PanelCase {
  const char* name;
  int currentLevel;
  int nextLevel;
  bool startError;
  const char* nextKey;  // nullptr: no "announced" key written
  const char* sentence;
};

class LevelWinManagerPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(LevelWinManagerPanel, ShowsThePanelWritesItsKeysAndSaysSo) {
  const PanelCase& c = GetParam();
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Level", PanelScene(c.currentLevel, c.nextLevel)));
  h.Step(1);
  // Checked before ShowWinPanel is called, so the message can only come from loading or the first
  // step.
  EXPECT_EQ(h.Log().Contains("Current level is not set in LevelWinManager!"), c.startError);
  h.Find("Level/Controller")->GetBehaviour<LevelWinManager>()->ShowWinPanel();
  pf::SaveVault& vault = pf::SaveVault::Current();
  EXPECT_TRUE(h.Find("Level/WinPanel")->ActiveSelf());
  EXPECT_EQ(vault.GetInt("Level" + std::to_string(c.currentLevel) + "Completed"), 1);
  if (c.nextKey != nullptr) {
    EXPECT_EQ(vault.GetInt(c.nextKey), 1);
  }
  // With nextLevel 0 this shows that no key was written for a level 0.
  EXPECT_FALSE(vault.HasKey("Level0Unlocked"));
  // Only the last message is compared, because saving the keys may log lines before it.
  EXPECT_EQ(h.Log().Messages().back(), c.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWinManagerPanel,
    ::testing::Values(PanelCase{"NextLevelAnnounced", 2, 3, false, "Level3Unlocked",
                                "Level 2 completed and saved. Next level 3 unlocked."},
                      PanelCase{"NoNextLevel", 2, 0, false, nullptr, "Level 2 completed and saved. Next level 0 unlocked."},
                      PanelCase{"CurrentLevelUnset", 0, 1, true, "Level1Unlocked",
                                "Level 0 completed and saved. Next level 1 unlocked."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
