// The generated level scenes, loaded as the game loads them: each one consistent with its
// rules and laid out so every card is on screen and wide enough on every target screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Screen.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "game/Scripts/Level/CardRandomizer.hpp"
#include "game/Scripts/Level/Flipper.hpp"
#include "game/Scripts/Level/GameManager.hpp"
#include "game/Scripts/Level/LevelManager.hpp"
#include "game/Scripts/Scene/SceneLoaderByName.hpp"
#include "game/Scripts/UI/UnlockAnimation.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// Levels are numbered 1 to 12, and the last one must neither unlock nor link to a further level.
constexpr int kLevels = 12;
// A lower bound for card width alone; the height is held only to fit on the screen.
constexpr float kMinCardPixels = 44.0f;

struct ScreenSize {
  int width;
  int height;
};

class LevelContentTest : public ::testing::TestWithParam<int> {
 protected:
  // The screen size is static and outlives the fixture. The layout test ends at 360x640, so each
  // test puts 1280x720 back for whatever runs next.
  void TearDown() override { pf::Screen::SetSize(1280, 720); }
  std::string Name() const { return "Level" + std::to_string(GetParam()); }
  pf::test::EngineHarness h;
};

TEST_P(LevelContentTest, LoadsCleanlyWithConsistentRules) {
  const int n = GetParam();
  ASSERT_TRUE(h.LoadScene(Name()));
  h.Step();
  // Checked after the first step, so messages from loading and from the first frame both count.
  EXPECT_TRUE(h.Log().Messages(pf::LogLevel::Error).empty()) << ::testing::PrintToString(h.Log().Messages(pf::LogLevel::Error));
  EXPECT_TRUE(h.Log().Messages(pf::LogLevel::Warning).empty()) << ::testing::PrintToString(h.Log().Messages(pf::LogLevel::Warning));

  GameManager* game = h.GetWorld().FindFirst<GameManager>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->levelId, n);
  // Counts the cards for each cardID. A level with 6 ids must have every count at 2, TotalPairs()
  // at 6 and 12 entries in allCards; a third copy or a single card fails the loop below.
  std::map<int, int> perId;
  for (Flipper* card : h.GetWorld().FindAll<Flipper>()) ++perId[card->cardID];
  for (const auto& [id, count] : perId) EXPECT_EQ(count, 2) << "card " << id;
  EXPECT_EQ(game->TotalPairs(), static_cast<int>(perId.size()));
  EXPECT_EQ(game->allCards.size(), perId.size() * 2);
  EXPECT_GE(game->maxAttempts, game->TotalPairs()) << "a perfect memory must be able to win";
  EXPECT_GT(game->startingTime, game->timerWarningThreshold);
  // Asserted, not just expected, because the next line dereferences winPanel.
  ASSERT_TRUE(game->winPanel && game->losePanel && game->timerText && game->attemptsText && game->timeChangePrefab);
  EXPECT_NE(game->winPanel->GetBehaviourInChildren<UnlockAnimation>(true), nullptr);

  CardRandomizer* shuffler = h.GetWorld().FindFirst<CardRandomizer>();
  ASSERT_NE(shuffler, nullptr);
  EXPECT_EQ(shuffler->cardObjects.size(), game->allCards.size());

  LevelManager* level = h.GetWorld().FindFirst<LevelManager>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->galleryImageToUnlock, n);
  // Levels 1 to 11 name their successor; level 12 holds 0, the value for which LevelManager writes
  // no unlock key.
  EXPECT_EQ(level->levelToUnlock, n < kLevels ? n + 1 : 0);

  // Every button leads to a scene the build has.
  const auto& scenes = h.Loader().BuildList();
  std::vector<std::string> targets;
  for (SceneLoaderByName* go : h.GetWorld().FindAll<SceneLoaderByName>(true)) targets.push_back(go->sceneName);
  // Exactly one button leads to the next level. For n = 12 the name sought is "Level13", which
  // must not occur at all.
  EXPECT_EQ(std::count(targets.begin(), targets.end(), "Level" + std::to_string(n + 1)), n < kLevels ? 1 : 0);
  for (const std::string& t : targets) EXPECT_NE(std::find(scenes.begin(), scenes.end(), t), scenes.end()) << t;
}

TEST_P(LevelContentTest, EveryCardIsOnScreenAndWideEnoughOnEveryTargetScreen) {
  ASSERT_TRUE(h.LoadScene(Name()));
  // The scene is loaded once and resized in place, through two 16:9 landscape sizes and one 9:16
  // portrait size.
  for (const ScreenSize s : {ScreenSize{1920, 1080}, ScreenSize{1280, 720}, ScreenSize{360, 640}}) {
    pf::Screen::SetSize(s.width, s.height);
    // The step lets the layout follow the new size before the rectangles are read.
    h.Step();
    for (Flipper* card : h.GetWorld().FindAll<Flipper>()) {
      const pf::Rect r = card->GetBehaviour<pf::LayoutRect>()->PixelRect();
      EXPECT_GE(r.width, kMinCardPixels) << card->Node().Name() << " at " << s.width << "x" << s.height;
      EXPECT_GE(r.x, 0.0f) << card->Node().Name() << " at " << s.width << "x" << s.height;
      EXPECT_GE(r.y, 0.0f) << card->Node().Name() << " at " << s.width << "x" << s.height;
      // Touching the edge is allowed: on a 360 pixel wide screen a card at x = 316 with width 44
      // ends at 360 and passes.
      EXPECT_LE(r.x + r.width, static_cast<float>(s.width)) << card->Node().Name() << " at " << s.width << "x" << s.height;
      EXPECT_LE(r.y + r.height, static_cast<float>(s.height)) << card->Node().Name() << " at " << s.width << "x" << s.height;
    }
  }
}

// Range leaves out its end value, so kLevels + 1 = 13 yields levels 1 to 12.
INSTANTIATE_TEST_SUITE_P(Levels, LevelContentTest, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(LevelRestartTest, RestartingALevelStartsAFreshGameWithAFullClock) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadScene("Level1"));
  h.StepSeconds(5);
  GameManager* before = h.GetWorld().FindFirst<GameManager>();
  // After 5 seconds more than 4 must be gone, which leaves slack for frame timing. It proves the
  // clock was running; without that, a full clock after the restart would show nothing.
  ASSERT_LT(before->CurrentTime(), before->startingTime - 4);
  before->RestartGame();
  h.Step();
  // Looked up again because the restart is expected to bring a fresh game, so the pointer in
  // before must not be used past this point.
  GameManager* after = h.GetWorld().FindFirst<GameManager>();
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(after->IsGameOver());
  // The tolerance covers the time that the step after the restart may take off the clock.
  EXPECT_NEAR(after->CurrentTime(), after->startingTime, 0.1f);
  EXPECT_EQ(h.Log().Count(pf::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
