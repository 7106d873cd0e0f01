/*
 * Builds level select screens of varying size, stores some unlocks, loads the screen and compares
 * each button and lock overlay with the expected state. Button i stands for level i + 1, while
 * overlay i stands for level i + 2, since level 1 has no lock. The unlocks must be stored before
 * loading, because the manager reads them when the screen opens and does not follow later changes.
 */
#include "game/Scripts/Level/LevelSelectManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/save/SaveVault.hpp"
#include "engine/ui/Button.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// A screen with `buttons` level buttons B0.. and `overlays` lock overlays O0.. under one
// LevelSelectManager; every button starts interactable and every overlay active.
std::string SelectScene(int buttons, int overlays) {
  // Each node text ends in a comma, which stays valid JSON because the Manager node comes after
  // them all. The reference lists put the comma in front instead: two buttons give "@b0", "@b1",
  // and zero give an empty array.
  std::string nodes, buttonRefs, overlayRefs;
  for (int i = 0; i < buttons; ++i) {
    nodes += R"({"name": "B)" + std::to_string(i) + R"(", "id": "b)" + std::to_string(i) +
             R"(", "components": [{"type": "Button"}]},)";
    buttonRefs += std::string(i ? ", " : "") + "\"@b" + std::to_string(i) + "\"";
  }
  for (int i = 0; i < overlays; ++i) {
    nodes += R"({"name": "O)" + std::to_string(i) + R"(", "id": "o)" + std::to_string(i) + R"("},)";
    overlayRefs += std::string(i ? ", " : "") + "\"@o" + std::to_string(i) + "\"";
  }
  return R"({"nodes": [{"name": "Select", "children": [)" + nodes +
         R"({"name": "Manager", "components": [{"type": "LevelSelectManager", "fields": {"levelButtons": [)" +
         buttonRefs + R"(], "lockOverlays": [)" + overlayRefs + "]}}]}]}]}";
}

struct ScreenCase {
  const char* name;
  int buttons;
  int overlays;
  std::vector<int> unlockedLevels;  // LevelUnlocked_n = 1 before the screen opens
  // Must hold at least as many entries as there are buttons, and overlayActive as many as there
  // are overlays, since the test indexes both without a bounds check.
  std::vector<bool> interactable;   // per button
  std::vector<bool> overlayActive;  // per overlay
};

class LevelSelectScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LevelSelectScreen, ButtonsAndOverlaysFollowTheStoreWhenOpened) {
  const ScreenCase& c = GetParam();
  pf::test::EngineHarness h;
  // With {2, 5} stored, five buttons and two overlays, B0, B1 and B4 are pressable; O0 for level 2
  // is hidden and O1 for level 3 stays.
  for (int level : c.unlockedLevels) pf::SaveVault::Current().SetInt(SaveKeys::LevelUnlockedKey(level), 1);
  ASSERT_TRUE(h.LoadText("Select", SelectScene(c.buttons, c.overlays)));
  h.Step(1);
  for (int i = 0; i < c.buttons; ++i)
    EXPECT_EQ(h.Find("Select/B" + std::to_string(i))->GetBehaviour<pf::Button>()->Interactable(), c.interactable[i])
        << "button " << i;
  for (int i = 0; i < c.overlays; ++i)
    EXPECT_EQ(h.Find("Select/O" + std::to_string(i))->ActiveSelf(), c.overlayActive[i]) << "overlay " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LevelSelectScreen,
    ::testing::Values(
        ScreenCase{"FreshStore", 4, 3, {}, {true, false, false, false}, {true, true, true}},
        ScreenCase{"AfterWinningLevelOne", 4, 3, {2}, {true, true, false, false}, {false, true, true}},
        // A gap in progress: level 4 open, level 3 still locked.
        ScreenCase{"OnlyLevelFour", 4, 3, {4}, {true, false, false, true}, {true, true, false}},
        // Buttons 3 and 4 have no overlay; their buttons still follow the store.
        ScreenCase{"FewerOverlaysThanButtons", 5, 2, {2, 5}, {true, true, false, false, true}, {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 2 is unlocked only after the first step, and five more steps change neither its button nor
// its overlay. The screen has to be opened again to show progress made in the meantime.
TEST(LevelSelectManager, ReflectsOnlyTheMomentItOpened) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Select", SelectScene(2, 1)));
  h.Step(1);
  pf::SaveVault::Current().SetInt(SaveKeys::LevelUnlockedKey(2), 1);
  h.Step(5);
  EXPECT_FALSE(h.Find("Select/B1")->GetBehaviour<pf::Button>()->Interactable());
  EXPECT_TRUE(h.Find("Select/O0")->ActiveSelf());
}

}  // namespace
}  // namespace game
