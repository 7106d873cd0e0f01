/*
 * Checks that a gallery item hides its lock overlay when Level_<n>_Completed is exactly 1 and
 * shows it otherwise. Each case stores the value first, loads a scene with one item and steps one
 * frame, because the item does its check both when it is enabled and before the first frame.
 */
#include "game/Scripts/Gallery/GalleryUnlocker.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/save/SaveVault.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// The reference "@lock" is resolved by the child's id, while the test finds the same node by its
// name, as "Item/Lock".
std::string ItemScene(int requiredLevel, bool overlayActive) {
  return R"({"nodes": [{"name": "Item", "components": [{"type": "GalleryUnlocker", "fields":
      {"requiredLevel": )" +
         std::to_string(requiredLevel) + R"(, "lockedOverlay": "@lock"}}],
    "children": [{"name": "Lock", "id": "lock", "active": )" +
         (overlayActive ? "true" : "false") + "}]}]}";
}

struct ItemCase {
  const char* name;
  int requiredLevel;
  int stored;          // under Level_3_Completed
  bool overlayBefore;  // as authored
  bool overlayAfter;
};

class GalleryUnlockerItem : public ::testing::TestWithParam<ItemCase> {};

TEST_P(GalleryUnlockerItem, OverlayFollowsTheLevelAndIsReportedAtEnableAndStart) {
  const ItemCase& c = GetParam();
  pf::test::EngineHarness h;
  pf::SaveVault::Current().SetInt("Level_3_Completed", c.stored);
  ASSERT_TRUE(h.LoadText("Gallery", ItemScene(c.requiredLevel, c.overlayBefore)));
  h.Step(1);
  EXPECT_EQ(h.Find("Item/Lock")->ActiveSelf(), c.overlayAfter);
  // A required level below 1 logs the error at both checks and leaves the overlay as authored,
  // whatever is stored.
  if (c.requiredLevel < 1) {
    EXPECT_EQ(h.Log().Messages(pf::LogLevel::Error),
              std::vector<std::string>(2, "Required level not set for GalleryUnlocker!"));
  } else {
    const std::string line = std::string("Gallery item for level 3 - Completed: ") +
                             (c.stored == 1 ? "True" : "False") + " (Using key: Level_3_Completed)";
    int count = 0;
    // The comparison adds 1 for each equal line and 0 for the others.
    for (const std::string& m : h.Log().Messages()) count += m == line;
    EXPECT_EQ(count, 2) << "once when enabled, once before the first frame";
  }
}

// Where a level is set, the overlay starts in the opposite state to the expected one, so it must
// really be switched. The unset cases start once on and once off to show that neither state is
// touched.
INSTANTIATE_TEST_SUITE_P(Cases, GalleryUnlockerItem,
                         ::testing::Values(ItemCase{"Completed", 3, 1, true, false},
                                           ItemCase{"NotCompleted", 3, 0, false, true},
                                           ItemCase{"ValueTwoIsNotCompleted", 3, 2, false, true},
                                           ItemCase{"LevelUnsetKeepsOverlayOn", 0, 1, true, true},
                                           ItemCase{"LevelUnsetKeepsOverlayOff", 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
