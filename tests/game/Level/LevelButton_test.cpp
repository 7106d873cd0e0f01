/*
 * Drives a level button through small inline scenes and then through the real level select scene,
 * checking that its lock child, its button state and its scene load follow the unlock value in the
 * save vault. Tests write the vault before they load a scene, because the button takes its state
 * when it is enabled; one test disables and enables the node to have the vault read again. A step
 * follows each load request before the active scene name is checked.
 */
#include "game/Scripts/Level/LevelButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/save/SaveVault.hpp"
#include "engine/ui/Button.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// One level button for level 2 on a node with a Button and a lock child; its click list
// calls LoadLevel. "Smoke" is a scene of the build list.
std::string ButtonScene(const std::string& sceneName) {
  return R"({"nodes": [{"name": "Level2", "components": [
      {"type": "Button", "fields": {"onClick": [{"target": "@self", "method": "LoadLevel"}]}},
      {"type": "LevelButton", "fields": {"levelId": 2, "levelSceneName": ")" +
         sceneName + R"(", "lockSprite": "@lock"}}],
    "id": "self", "children": [{"name": "Lock", "id": "lock", "active": false}]}]})";
}

class LevelButtonTest : public ::testing::Test {
 protected:
  void Open(bool unlocked, const std::string& sceneName = "Smoke") {
    // The locked case writes nothing, so it covers an absent key for level 2 and not a stored 0.
    if (unlocked) pf::SaveVault::Current().SetInt(SaveKeys::LevelUnlockedKey(2), 1);
    // A failed ASSERT_TRUE returns from the function it stands in, which has to return void; here
    // that ends Open, not the test that called it.
    ASSERT_TRUE(h.LoadText("Select", ButtonScene(sceneName)));
    h.Step(1);
  }
  // Found afresh on each call, so it works only once Open has loaded the scene.
  pf::Button* Button() { return h.Find("Level2")->GetBehaviour<pf::Button>(); }
  pf::test::EngineHarness h;
};

TEST_F(LevelButtonTest, LockedLevelShowsTheLockAndCannotBePressed) {
  Open(false);
  EXPECT_TRUE(h.Find("Level2/Lock")->ActiveSelf());
  EXPECT_FALSE(Button()->Interactable()) << "the button is found on its own node";
  h.Click("Level2");
  // The click goes through the Button, while this call goes round it, so a locked level has to be
  // refused by LoadLevel itself too.
  h.Find("Level2")->GetBehaviour<LevelButton>()->LoadLevel();
  h.Step(1);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "Select");
}

TEST_F(LevelButtonTest, OpenLevelHidesTheLockAndLoadsItsScene) {
  Open(true);
  EXPECT_FALSE(h.Find("Level2/Lock")->ActiveSelf());
  EXPECT_TRUE(Button()->Interactable());
  EXPECT_TRUE(h.Click("Level2"));
  h.Step(1);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "Smoke");
}

TEST_F(LevelButtonTest, EmptySceneNameLoadsNothingSilently) {
  // The level is open here, so the empty name is the one reason left for staying on "Select".
  Open(true, "");
  h.Log().Clear();
  h.Find("Level2")->GetBehaviour<LevelButton>()->LoadLevel();
  h.Step(1);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "Select");
  EXPECT_EQ(h.Log().Count(pf::LogLevel::Error), 0u);
}

TEST_F(LevelButtonTest, EnablingAgainReadsTheStoreAgain) {
  Open(false);
  h.Find("Level2")->SetActive(false);
  // Written while the node is inactive, and no step follows the enabling, so SetActive(true) alone
  // must refresh both the lock and the button.
  pf::SaveVault::Current().SetInt(SaveKeys::LevelUnlockedKey(2), 1);
  h.Find("Level2")->SetActive(true);
  EXPECT_FALSE(h.Find("Level2/Lock")->ActiveSelf());
  EXPECT_TRUE(Button()->Interactable());
}

struct SceneCase {
  const char* name;
  std::vector<int> unlocked;  // LevelUnlocked_n = 1 before the screen opens
  int open;                   // levels 1..open are open, the rest locked
};

class LevelSelectContent : public ::testing::TestWithParam<SceneCase> {};

TEST_P(LevelSelectContent, TwelveButtonsOpenExactlyTheUnlockedLevels) {
  pf::test::EngineHarness h;
  for (int level : GetParam().unlocked) pf::SaveVault::Current().SetInt(SaveKeys::LevelUnlockedKey(level), 1);
  ASSERT_TRUE(h.LoadScene("LevelSelect"));
  h.Step(1);
  for (int level = 1; level <= 12; ++level) {
    const std::string path = "Canvas/Grid/Level" + std::to_string(level);
    pf::SceneNode* node = h.Find(path);
    ASSERT_NE(node, nullptr) << path;
    // Level 1 counts as open with nothing stored: "Fresh" has open = 1, so Level1 is pressable and
    // Level2 to Level12 show their locks. With {2} stored, open = 2 and the locks begin at Level3.
    const bool open = level <= GetParam().open;
    EXPECT_EQ(node->GetBehaviour<pf::Button>()->Interactable(), open) << path;
    EXPECT_EQ(h.Find(path + "/Lock")->ActiveSelf(), !open) << path;
    EXPECT_EQ(node->GetBehaviour<LevelButton>()->levelSceneName, "Level" + std::to_string(level));
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, LevelSelectContent,
                         ::testing::Values(SceneCase{"Fresh", {}, 1}, SceneCase{"LevelTwoUnlocked", {2}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSelectContent, BackReturnsToTheMainMenu) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadScene("LevelSelect"));
  h.Step(1);
  EXPECT_TRUE(h.Click("Canvas/Back"));
  h.Step(1);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace game
