/*
 * Checks the rules of one memory-game level by loading a small scene from JSON text and looking at
 * what the game manager leaves behind. A test describes its scene, Load builds and loads it, and
 * Probe feeds matches and mismatches in without cards or animations. Time moves only when the
 * harness is stepped, so tests that never step see the pure effect of an event on the clock.
 * Results are read from the manager's getters, the labels, the log, the audio system and the save
 * vault. Values that are read at set-up, such as the time multiplier, have to be in the vault
 * before Load.
 */
#include "game/Scripts/Level/GameManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Format.hpp"
#include "engine/save/SaveVault.hpp"
#include "engine/ui/AlphaGroup.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "support/EngineHarness.hpp"

namespace game {

// Raises the card events straight into the rules, as the cards would.
struct GameManagerProbe {
  // The ID 0 belongs to no card in these scenes, yet the tests expect the pair count to rise, so
  // the rules count the events and do not look the ID up.
  static void Match(GameManager& g) { g.OnPairMatched(0); }
  static void Mismatch(GameManager& g) { g.OnCardMismatch(0, 0); }
  static void UnlockGallery(GameManager& g) { g.UnlockGalleryImage(); }
};

namespace {

using pf::Color;
using pf::LogLevel;
using Probe = GameManagerProbe;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// The defaults give two pairs, so two matches win the level. Tests that need the game to go on
// after two matches must pass more cards. Designated initialisers have to name the members in the
// order they are declared here.
struct LevelScene {
  std::vector<int> cards{1, 1, 2, 2};
  std::string fields;  // more GameManager fields, each followed by a comma; they win over the usual ones
  bool winAlpha = true;
  bool loseAlpha = true;
  bool winPanel = true;
  bool feedbackLabel = true;
  bool controller = false;
  bool gallery = false;
};

// A level as the game builds one: labels in a HUD, cards, both panels (the win panel
// holding an unlock animation), a level manager and the game manager last.
std::string Build(const LevelScene& s) {
  // Builds the list of card nodes, with a comma before each one except the first. The index gives
  // the names Card0, Card1 and so on, by which the click test finds them.
  std::string cards;
  for (std::size_t i = 0; i < s.cards.size(); ++i)
    cards += std::string(i ? "," : "") + R"({"name": "Card)" + std::to_string(i) +
             R"(", "components": [{"type": "Flipper", "fields": {"cardID": )" + std::to_string(s.cards[i]) + "}}]}";
  const std::string alpha = R"({"type": "AlphaGroup"})";
  // The text ends in a comma so that the whole node can be left out without breaking the list
  // around it. The shake of 0.2 s is short enough for a test to see the lock both before and after
  // the swap.
  std::string win = R"({"name": "Win", "id": "win", "components": [)" + (s.winAlpha ? alpha : "") + R"(], "children": [
      {"name": "Unlock", "components": [{"type": "UnlockAnimation", "fields": {
         "lockedObject": "@locked", "unlockedObject": "@unlocked", "shakeDuration": 0.2}}], "children": [
        {"name": "Locked", "id": "locked", "rect": {}}, {"name": "Unlocked", "id": "unlocked", "rect": {}}]}]},)";
  // The extra fields go in after the usual ones and before mismatchSound. A repeated key such as
  // timerWarningSound therefore comes later than its usual value, and the trailing comma that each
  // extra field carries stays valid.
  return R"({"templates": {"Feedback": {"name": "Feedback",
      "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [160, 60]},
      "components": [)" +
         std::string(s.feedbackLabel ? R"({"type": "TextLabel", "fields": {"fontSize": 40}})" : "") + R"(]}},
    "nodes": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Hud", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
          {"name": "Timer", "id": "timer", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 0.5],
             "anchoredPosition": [40, -60], "sizeDelta": [200, 80]}, "components": [{"type": "TextLabel"}]},
          {"name": "Attempts", "id": "attempts", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1]},
             "components": [{"type": "TextLabel"}]}]},
        {"name": "Grid", "children": [)" +
         cards + "]}," + (s.winPanel ? win : "") + R"(
        {"name": "Lose", "id": "lose", "components": [)" +
         (s.loseAlpha ? alpha : "") + R"(]}]},)" +
         (s.controller ? R"({"name": "Audio", "components": [{"type": "GlobalAudioController"}]},)" : "") +
         (s.gallery ? R"({"name": "Gallery", "components": [{"type": "GalleryManager"}]},)" : "") + R"(
      {"name": "Level", "components": [{"type": "LevelManager", "fields": {"galleryImageToUnlock": 4}}]},
      {"name": "Game", "components": [{"type": "GameManager", "fields": {
        "winPanel": )" + (s.winPanel ? R"("@win")" : "null") + R"(, "losePanel": "@lose",
        "timerText": "@timer", "attemptsText": "@attempts", "timeChangePrefab": "Feedback",
        "winSound": "sfx_win", "loseSound": "sfx_lose", "timerWarningSound": "sfx_timer_warning",
        "matchSound": "sfx_match", )" + s.fields + R"( "mismatchSound": "sfx_mismatch"}}]}]})";
}

// Shared base of the tests. The harness is a member, so each test gets its own, and the helpers
// below reach the scene through it.
class GameManagerTest : public ::testing::Test {
 protected:
  // Uses EXPECT because an ASSERT macro can only return from a void function. A test may call this
  // again for a second scene, and from then on it should work with the newly returned reference.
  GameManager& Load(const LevelScene& s = {}) {
    EXPECT_TRUE(h.LoadText("Level", Build(s)));
    return *h.Find("Game")->GetBehaviour<GameManager>();
  }
  pf::TextLabel& Label(const std::string& name) { return *h.Find("Canvas/Hud/" + name)->GetBehaviour<pf::TextLabel>(); }
  // Gives null while no feedback copy hangs under the Hud, which tests use both to prove that none
  // was made and that one has gone.
  pf::SceneNode* Feedback() { return h.Find("Canvas/Hud/Feedback"); }
  bool Logged(const std::string& m) { return h.Log().Contains(m); }
  // Messages of the rules only, in order.
  std::vector<std::string> RuleLines() {
    // Searching backwards from position 0 can only find the prefix at the very start, so this is a
    // starts-with test. Lines from the audio controller, the gallery or the level manager are
    // dropped, which lets tests compare whole sequences or look at the last rule line.
    std::vector<std::string> out;
    for (const std::string& m : h.Log().Messages(LogLevel::Info))
      if (m.rfind("Game ", 0) == 0 || m.rfind("Pair ", 0) == 0 || m.rfind("Time reward", 0) == 0 ||
          m.rfind("Wrong match", 0) == 0)
        out.push_back(m);
    return out;
  }
  // Has to run before Load for settings that the manager takes over at set-up.
  void Vault(const std::string& key, float value) { pf::SaveVault::Current().SetFloat(key, value); }
  pf::test::EngineHarness h;
};

// --- set-up ------------------------------------------------------------------------

struct Difficulty {
  // Also becomes the test name suffix, so it may hold only letters, digits and underscores and
  // must be unique within the suite.
  const char* name;
  // When false nothing is written to the vault, and the multiplier of the row goes unused.
  bool stored;
  float multiplier;
  float seconds;
  const char* timer;
};

class DifficultyTest : public GameManagerTest, public ::testing::WithParamInterface<Difficulty> {};

// The scaled value is stored back into startingTime, so applying the factor twice would show here:
// Easy gives 60 * 1.5 = 90, while a second scaling would give 135.
TEST_P(DifficultyTest, ScalesTheStartingTimeOnce) {
  const Difficulty& c = GetParam();
  if (c.stored) Vault(SaveKeys::TIME_MULTIPLIER_KEY, c.multiplier);
  GameManager& g = Load();
  EXPECT_FLOAT_EQ(g.startingTime, c.seconds);
  EXPECT_FLOAT_EQ(g.CurrentTime(), c.seconds);
  EXPECT_EQ(Label("Timer").GetText(), c.timer);
  // The amount is formatted with the engine's own function so that the expected line has the same
  // number format as the logged one, for example for 90 and 45.
  EXPECT_TRUE(Logged("Game started with 2 pairs to match, " + pf::FormatFloat(c.seconds) + " seconds, and 15 attempts"));
  EXPECT_EQ(Label("Attempts").GetText(), "Attempts: 15");
}

INSTANTIATE_TEST_SUITE_P(Multipliers, DifficultyTest,
                         ::testing::Values(Difficulty{"Easy", true, 1.5f, 90, "01:30"},
                                           Difficulty{"Normal", true, 1.0f, 60, "01:00"},
                                           Difficulty{"Hard", true, 0.75f, 45, "00:45"},
                                           Difficulty{"NoneStored", false, 0, 60, "01:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs are counted per ID: three 1s give one pair, two 2s give one and the single 3 gives none.
// Halving the six cards as a whole would give three, and the level could then not be won by the
// two matches below.
TEST_F(GameManagerTest, SetUpHidesBothPanelsAndCountsPairsPerCardId) {
  GameManager& g = Load({.cards = {1, 1, 1, 2, 2, 3}});
  EXPECT_EQ(g.TotalPairs(), 2) << "three of one ID make one pair, a single card none";
  EXPECT_FALSE(h.Find("Canvas/Win")->ActiveSelf());
  EXPECT_FALSE(h.Find("Canvas/Lose")->ActiveSelf());
  // The scene text never sets this parent, so the manager itself has taken the Hud, which is the
  // parent of the timer label.
  EXPECT_EQ(g.timeChangeFeedbackParent.Get(), h.Find("Canvas/Hud"));
  // The Game node is built without an audio source, so the manager has to provide its own.
  ASSERT_NE(g.OwnAudioSource(), nullptr);
  Probe::Match(g);
  EXPECT_FALSE(g.IsGameOver());
  Probe::Match(g);
  EXPECT_TRUE(g.IsGameOver());
  EXPECT_TRUE(Logged("Game won!"));
}

// --- streaks -------------------------------------------------------------------------

struct Streak {
  // One run of events with the clock change expected from each. The first event of a streak is
  // free; the n-th one changes the clock by the initial amount plus (n - 2) increments. With the
  // defaults the fourth match gives 3 + 2 * 1 = 5 seconds and the fourth mismatch takes 2 + 2 * 1
  // = 4.
  const char* name;
  const char* events;              // m: a matched pair, x: a reported mismatch
  std::vector<float> timeChanges;  // per event
};

class StreakTest : public GameManagerTest, public ::testing::WithParamInterface<Streak> {};

TEST_P(StreakTest, EachEventUsesAnAttemptAndStreaksGrow) {
  const Streak& c = GetParam();
  // Eight pairs and the usual 15 attempts leave room for the longest run of five events, so
  // neither a win nor a loss cuts a streak short.
  GameManager& g = Load({.cards = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}});
  std::vector<float> changes;
  for (const char* e = c.events; *e; ++e) {
    // No frame is stepped between the two readings, so the difference is the reward or penalty
    // alone, with no countdown in it.
    const float before = g.CurrentTime();
    *e == 'm' ? Probe::Match(g) : Probe::Mismatch(g);
    changes.push_back(g.CurrentTime() - before);
  }
  ASSERT_EQ(changes.size(), c.timeChanges.size());
  for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_FLOAT_EQ(changes[i], c.timeChanges[i]) << "event " << i;
  // Matches cost an attempt just as mismatches do.
  EXPECT_EQ(g.RemainingAttempts(), 15 - static_cast<int>(changes.size()));
  EXPECT_FALSE(g.IsGameOver());
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, StreakTest,
    ::testing::Values(Streak{"ThreeMismatches", "xxx", {0, -2, -3}},
                      Streak{"FourMismatches", "xxxx", {0, -2, -3, -4}},
                      Streak{"FourMatches", "mmmm", {0, 3, 4, 5}},
                      Streak{"MatchResetsPenalties", "xxmxx", {0, -2, 0, 0, -2}},
                      Streak{"MismatchResetsRewards", "mmxmm", {0, 3, 0, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, StreakLinesCarryTheAmountAndTheCount) {
  // Amounts and increments that differ from each other and from the defaults show which field each
  // number in the log comes from. Three matches out of four pairs keep the game open.
  GameManager& g = Load({.cards = {1, 1, 2, 2, 3, 3, 4, 4}, .fields = R"("initialTimePenalty": 2.5, "penaltyIncrement": 0.5,
      "initialTimeReward": 1.5, "rewardIncrement": 0.25,)"});
  for (const char* e = "xxxmmm"; *e; ++e) *e == 'm' ? Probe::Match(g) : Probe::Mismatch(g);
  // The first mismatch writes no line because it carries no penalty, while the first match still
  // reports its pair. The reward line follows the pair line of the same event.
  EXPECT_EQ(RuleLines(), (std::vector<std::string>{
                             "Game started with 4 pairs to match, 60 seconds, and 15 attempts",
                             "Wrong match penalty: -2.5 seconds (consecutive mismatches: 2)",
                             "Wrong match penalty: -3 seconds (consecutive mismatches: 3)",
                             "Pair matched! 1/4 pairs found",
                             "Pair matched! 2/4 pairs found",
                             "Time reward: +1.5 seconds (consecutive matches: 2)",
                             "Pair matched! 3/4 pairs found",
                             "Time reward: +1.75 seconds (consecutive matches: 3)",
                         }));
  // Adds up to 57.75, so the clock moved by exactly the amounts that were logged.
  EXPECT_FLOAT_EQ(g.CurrentTime(), 60 - 2.5f - 3 + 1.5f + 1.75f);
}

// --- attempts --------------------------------------------------------------------------

struct AfterZero {
  // What happens once matches have brought the attempts to zero. The counter is not held at zero:
  // one more mismatch leaves -1, and two more matches leave -2 and still win.
  const char* name;
  const char* events;  // after three matches have used all three attempts
  int attempts;
  const char* outcome;
};

class AttemptsTest : public GameManagerTest, public ::testing::WithParamInterface<AfterZero> {};

TEST_P(AttemptsTest, MatchesMayUseThemUpButOnlyAMismatchLoses) {
  const AfterZero& c = GetParam();
  // Five pairs against three attempts: the level can be won only if matches may go on below zero.
  GameManager& g = Load({.cards = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}, .fields = R"("maxAttempts": 3,)"});
  for (int i = 0; i < 3; ++i) Probe::Match(g);
  EXPECT_EQ(g.RemainingAttempts(), 0);
  EXPECT_FALSE(g.IsGameOver()) << "a match never tests the attempts";
  const float before = g.CurrentTime();
  for (const char* e = c.events; *e; ++e) *e == 'm' ? Probe::Match(g) : Probe::Mismatch(g);
  EXPECT_EQ(g.RemainingAttempts(), c.attempts);
  EXPECT_EQ(Label("Attempts").GetText(), "Attempts: " + std::to_string(c.attempts));
  EXPECT_TRUE(Logged(c.outcome));
  if (c.events[0] == 'x') {
    EXPECT_FLOAT_EQ(g.CurrentTime(), before) << "no penalty once out of attempts";
  }
}

INSTANTIATE_TEST_SUITE_P(FivePairsThreeAttempts, AttemptsTest,
                         ::testing::Values(AfterZero{"MismatchLoses", "x", -1, "Game lost: Out of attempts!"},
                                           AfterZero{"TwoMoreMatchesWin", "mm", -2, "Game won!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second mismatch in a row would normally cost 2 seconds, but it also uses the last of two
// attempts. The attempts are tested before the penalty is applied, so the clock stays at 60, no
// penalty is logged and no feedback appears.
TEST_F(GameManagerTest, AMismatchLeavingNoAttemptLosesWithTimeLeftAndNoPenalty) {
  GameManager& g = Load({.fields = R"("maxAttempts": 2,)"});
  Probe::Mismatch(g);
  Probe::Mismatch(g);
  EXPECT_FLOAT_EQ(g.CurrentTime(), 60);
  EXPECT_EQ(RuleLines().back(), "Game lost: Out of attempts!");
  EXPECT_FALSE(h.Log().ContainsPart("Wrong match penalty"));
  EXPECT_EQ(Feedback(), nullptr);
}

// --- time running out -----------------------------------------------------------------

TEST_F(GameManagerTest, APenaltyPastZeroStopsAtExactlyZero) {
  // The first mismatch is free and the second takes 5 from 3, which would leave -2. The clock is
  // held at 0 instead, and the label shows it at once, without a frame in between.
  GameManager& g = Load({.fields = R"("startingTime": 3, "initialTimePenalty": 5,)"});
  Probe::Mismatch(g);
  Probe::Mismatch(g);
  EXPECT_EQ(g.CurrentTime(), 0.0f);
  EXPECT_EQ(Label("Timer").GetText(), "00:00");
  EXPECT_EQ(Label("Timer").GetColor(), kRed);
  EXPECT_EQ(RuleLines().back(), "Game lost: Time's up due to penalties!");
}

TEST_F(GameManagerTest, TheCountdownPassingZeroStopsAtExactlyZeroAndLosesOnce) {
  // A quarter of a second is already below the warning threshold, so the warning loop is running
  // when the loss arrives and the test can see it being stopped.
  GameManager& g = Load({.fields = R"("startingTime": 0.25,)"});
  h.Step(14);  // 0.233 s
  EXPECT_FALSE(g.IsGameOver());
  // Sixteen frames of 1/60 s make 0.267 s, which is past the 0.25 s start.
  h.Step(2);
  EXPECT_EQ(g.CurrentTime(), 0.0f);
  EXPECT_EQ(Label("Timer").GetText(), "00:00");
  EXPECT_EQ(RuleLines().back(), "Game lost: Time's up!");
  EXPECT_FALSE(g.OwnAudioSource()->IsPlaying()) << "the loss stops the warning loop it started with";
  EXPECT_FALSE(g.OwnAudioSource()->IsLooping());
  // Another half second of frames would push the clock below zero or log the loss again if the
  // countdown went on after the end.
  h.Step(30);
  EXPECT_EQ(g.CurrentTime(), 0.0f) << "the countdown stops with the game";
  const std::vector<std::string> lines = RuleLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Game lost: Time's up!"), 1);
}

TEST_F(GameManagerTest, TheRewardOfTheLastPairIsShownBeforeTheWin) {
  // With the default two pairs the second match both earns the first reward of the streak and
  // completes the level, so the reward is booked first and the end comes last.
  GameManager& g = Load();
  Probe::Match(g);
  Probe::Match(g);
  const std::vector<std::string> lines = RuleLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"Pair matched! 2/2 pairs found", "Time reward: +3 seconds (consecutive matches: 2)",
                                      "Game won!"}));
  EXPECT_FLOAT_EQ(g.CurrentTime(), 63);
  ASSERT_NE(Feedback(), nullptr);
  EXPECT_EQ(Feedback()->GetBehaviour<pf::TextLabel>()->GetText(), "+3.0s");
}

TEST_F(GameManagerTest, EventsAndTimeAfterTheEndChangeNothing) {
  GameManager& g = Load({.fields = R"("startingTime": 0.1,)"});
  // Ten frames are 0.167 s, enough to run out the 0.1 s on the clock.
  h.Step(10);
  ASSERT_TRUE(Logged("Game lost: Time's up!"));
  Probe::Match(g);
  Probe::Match(g);
  Probe::Mismatch(g);
  EXPECT_EQ(g.MatchedPairs(), 0) << "a pair after the loss neither counts nor wins";
  EXPECT_EQ(g.RemainingAttempts(), 15);
  EXPECT_FALSE(Logged("Game won!"));
  // Has to be checked before the second scene is loaded, since its matches write pair lines of
  // their own.
  EXPECT_FALSE(h.Log().ContainsPart("Pair matched"));

  GameManager& won = Load();
  Probe::Match(won);
  Probe::Match(won);
  // Sent after the win: it must not start a mismatch streak or touch the clock, which stands at 60
  // + 3.
  Probe::Mismatch(won);
  h.StepSeconds(2);
  EXPECT_FLOAT_EQ(won.CurrentTime(), 63) << "the timer stops at the win";
  EXPECT_EQ(won.ConsecutiveMismatches(), 0);
  EXPECT_FALSE(h.Log().ContainsPart("Out of attempts"));
}

// --- the warning loop ------------------------------------------------------------------

TEST_F(GameManagerTest, TheWarningLoopFollowsTheThresholdBothWays) {
  // Starts just above the 10 s threshold: three frames leave 10.05, seven leave about 9.98. The
  // third pair keeps the game open while the first two matches lift the clock.
  GameManager& g = Load({.cards = {1, 1, 2, 2, 3, 3}, .fields = R"("startingTime": 10.1,)"});
  pf::AudioSource& source = *g.OwnAudioSource();
  h.Step(3);
  EXPECT_FALSE(g.IsTimerWarning());
  EXPECT_EQ(source.GetClip(), nullptr);
  h.Step(4);  // 10.1 - 7/60 < 10
  EXPECT_TRUE(g.IsTimerWarning());
  ASSERT_NE(source.GetClip(), nullptr);
  EXPECT_EQ(source.GetClip()->Name(), "sfx_timer_warning");
  EXPECT_TRUE(source.IsLooping());
  EXPECT_TRUE(source.IsPlaying());

  Probe::Match(g);
  Probe::Match(g);  // +3 s lifts it above the threshold
  // The loop reacts to the threshold when a frame runs, not in the match itself. The clock is now
  // at about 12.97, and leaving the warning also takes the clip off the source.
  h.Step();
  EXPECT_FALSE(g.IsTimerWarning());
  EXPECT_EQ(source.GetClip(), nullptr);
  EXPECT_FALSE(source.IsLooping());
  EXPECT_FALSE(source.IsPlaying());

  // Brings 12.97 down to about 9.77, below the threshold for the second time.
  h.StepSeconds(3.2f);
  EXPECT_TRUE(g.IsTimerWarning());
  EXPECT_TRUE(source.IsPlaying()) << "falling below again starts the loop again";
  // No frame follows, so it is the win that silences the source here. That path differs from
  // rising above the threshold, which also clears the clip.
  Probe::Match(g);  // the last pair
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsLooping());
  EXPECT_NE(source.GetClip(), nullptr) << "the end stops the loop but keeps its clip";
}

TEST_F(GameManagerTest, AStartAtTheThresholdWarnsInTheFirstFrameAtTheEffectVolume) {
  // Two different volumes tell the cases apart: the effect volume alone is 0.4, multiplied by the
  // master it would be 0.2.
  pf::SaveVault::Current().SetFloat(SaveKeys::SFX_VOLUME_KEY, 0.4f);
  pf::SaveVault::Current().SetFloat(SaveKeys::MASTER_VOLUME_KEY, 0.5f);
  GameManager& g = Load({.fields = R"("startingTime": 10,)", .controller = true});
  h.Step();
  EXPECT_TRUE(g.IsTimerWarning());
  EXPECT_TRUE(g.OwnAudioSource()->IsPlaying());
  EXPECT_FLOAT_EQ(g.OwnAudioSource()->GetVolume(), 0.4f) << "the effect volume alone, not times the master";
}

TEST_F(GameManagerTest, WithoutAWarningClipOnlyTheFlagAndTheColourChange) {
  // The null stands after the usual timerWarningSound in the scene text and replaces it.
  GameManager& g = Load({.fields = R"("startingTime": 5, "timerWarningSound": null,)"});
  h.Step();
  EXPECT_TRUE(g.IsTimerWarning());
  EXPECT_FALSE(g.OwnAudioSource()->IsPlaying());
  EXPECT_EQ(Label("Timer").GetColor(), kRed);
}

// --- progress --------------------------------------------------------------------------

class WinWritesTest : public GameManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(WinWritesTest, AWinWritesTheCompletionOfItsLevelAndUnlocksTheNext) {
  const int n = GetParam();
  // The level number comes from the manager's levelId, and the next level is simply that number
  // plus one, so 12 unlocks 13.
  GameManager& g = Load({.fields = R"("levelId": )" + std::to_string(n) + ","});
  EXPECT_FALSE(g.IsLevelCompleted());
  Probe::Match(g);
  Probe::Match(g);
  const pf::SaveVault& vault = pf::SaveVault::Current();
  EXPECT_EQ(vault.GetInt(SaveKeys::LevelCompletedKey(n)), 1);
  EXPECT_EQ(vault.GetInt(SaveKeys::LevelUnlockedKey(n + 1)), 1);
  // The win saves the vault itself, so progress does not wait for a later save.
  EXPECT_FALSE(vault.HasUnsavedChanges());
  EXPECT_TRUE(g.IsLevelCompleted());
}

INSTANTIATE_TEST_SUITE_P(Levels, WinWritesTest, ::testing::Values(1, 7, 12));

TEST_F(GameManagerTest, ALossWritesNothing) {
  // The match uses the only attempt without losing, and the mismatch then ends the game. One pair
  // has been found by then, which shows that partial progress is not stored either.
  GameManager& g = Load({.fields = R"("levelId": 3, "maxAttempts": 1,)"});
  Probe::Match(g);
  Probe::Mismatch(g);
  ASSERT_TRUE(Logged("Game lost: Out of attempts!"));
  // Long enough for the lose panel to appear and fade in, so a late write would be seen too.
  h.StepSeconds(1.5f);
  EXPECT_TRUE(pf::SaveVault::Current().Entries().empty());
}

TEST_F(GameManagerTest, TheWinAsksTheGalleryOfTheSceneToUnlockThePicture) {
  // The picture number follows levelId, here 5. It is separate from the level manager's
  // galleryImageToUnlock, which is 4 in the same scene.
  GameManager& g = Load({.fields = R"("levelId": 5,)", .gallery = true});
  Probe::Match(g);
  Probe::Match(g);
  EXPECT_TRUE(Logged("Unlocking gallery image 5 - Setting Level_5_Completed"));
  // The scene text does not set this field; the manager has found the gallery in the scene by
  // itself.
  EXPECT_TRUE(g.galleryManager);
}

// Calls the unlock directly, with no pair matched. Without a gallery it gives exactly one warning
// and goes on; with one it also marks the level as completed.
TEST_F(GameManagerTest, TheStandAloneGalleryUnlockWarnsWithoutAGallery) {
  GameManager& g = Load({.fields = R"("levelId": 2,)"});
  Probe::UnlockGallery(g);
  EXPECT_EQ(h.Log().Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged("GalleryManager not found! Cannot unlock image."));
  GameManager& withGallery = Load({.fields = R"("levelId": 2,)", .gallery = true});
  Probe::UnlockGallery(withGallery);
  EXPECT_TRUE(Logged("Gallery image 2 unlocked!"));
  EXPECT_TRUE(withGallery.IsLevelCompleted());
}

// --- displays --------------------------------------------------------------------------

struct TimerCase {
  // Used as the starting time. No frame is stepped, so text and colour are those of the set-up.
  float seconds;
  const char* text;
  Color color;
};

class TimerDisplayTest : public GameManagerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerDisplayTest, ShowsMinutesAndSecondsAndTurnsRedAtTheThreshold) {
  const TimerCase& c = GetParam();
  Load({.fields = R"("startingTime": )" + pf::FormatFloat(c.seconds) + ","});
  EXPECT_EQ(Label("Timer").GetText(), c.text);
  EXPECT_EQ(Label("Timer").GetColor(), c.color);
}

INSTANTIATE_TEST_SUITE_P(Times, TimerDisplayTest,
                         ::testing::Values(TimerCase{9.5f, "00:09", kRed}, TimerCase{10.0f, "00:10", kRed},
                                           TimerCase{10.01f, "00:10", kWhite}, TimerCase{0.0f, "00:00", kRed},
                                           TimerCase{59.9f, "00:59", kWhite}, TimerCase{125.5f, "02:05", kWhite},
                                           TimerCase{6000.0f, "100:00", kWhite}));

struct AttemptsCase {
  int attempts;
  const char* text;
  Color color;
};

class AttemptsDisplayTest : public GameManagerTest, public ::testing::WithParamInterface<AttemptsCase> {};

TEST_P(AttemptsDisplayTest, TurnsRedAtThreeOrFewer) {
  const AttemptsCase& c = GetParam();
  Load({.fields = R"("maxAttempts": )" + std::to_string(c.attempts) + ","});
  EXPECT_EQ(Label("Attempts").GetText(), c.text);
  EXPECT_EQ(Label("Attempts").GetColor(), c.color);
}

// The limit is inclusive, so 3 is red and 4 is white, and a negative count is shown with its sign.
INSTANTIATE_TEST_SUITE_P(Counts, AttemptsDisplayTest,
                         ::testing::Values(AttemptsCase{4, "Attempts: 4", kWhite}, AttemptsCase{3, "Attempts: 3", kRed},
                                           AttemptsCase{-1, "Attempts: -1", kRed}));

// --- floating feedback -----------------------------------------------------------------

struct FeedbackCase {
  const char* name;
  const char* events;
  const char* text;
  Color color;
};

class FeedbackTest : public GameManagerTest, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(FeedbackTest, FloatsBesideTheTimerThenGoes) {
  const FeedbackCase& c = GetParam();
  // Three pairs, so that the two matches of the reward case do not win the level.
  GameManager& g = Load({.cards = {1, 1, 2, 2, 3, 3}});
  for (const char* e = c.events; *e; ++e) *e == 'm' ? Probe::Match(g) : Probe::Mismatch(g);
  pf::SceneNode* copy = Feedback();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), h.Find("Canvas/Hud"));
  const pf::Vec2 at = copy->GetBehaviour<pf::LayoutRect>()->AnchoredPosition();
  // Left edge of the timer 40, plus its width 200, plus a gap of 20, at the same height. The sums
  // work because timer and template share the top-left anchor and a pivot on the left edge.
  EXPECT_FLOAT_EQ(at.x, 40 + 200 + 20);
  EXPECT_FLOAT_EQ(at.y, -60);
  pf::TextLabel& label = *copy->GetBehaviour<pf::TextLabel>();
  EXPECT_EQ(label.GetText(), c.text);
  EXPECT_EQ(label.GetColor(), c.color);

  h.StepSeconds(0.6f);  // before half time it only rises
  // The copy rises 50 units over its 1.5 s, so 0.6 s gives 20. The tolerance allows for a frame or
  // two, each worth about 0.56 units.
  EXPECT_NEAR(copy->LocalPosition().y, 50 * 0.6f / 1.5f, 1.5f);
  EXPECT_FLOAT_EQ(label.GetColor().a, 1.0f);
  // Now 1.125 s of 1.5 s have passed. Fading takes the second half only, so it is (0.75 - 0.5) /
  // 0.5 = 0.5 of the way.
  h.StepSeconds(0.525f);  // three quarters through: half faded
  EXPECT_NEAR(label.GetColor().a, 0.5f, 0.05f);
  // Puts the alpha back to 1 to show that the fade leaves red, green and blue alone.
  EXPECT_EQ(label.GetColor().WithAlpha(1), c.color);
  // Passes the full 1.5 s, after which the copy is gone; the pointer and the label reference taken
  // above must not be used from here on.
  h.StepSeconds(0.5f);
  EXPECT_EQ(Feedback(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Changes, FeedbackTest,
                         ::testing::Values(FeedbackCase{"Reward", "mm", "+3.0s", kGreen},
                                           FeedbackCase{"Penalty", "xx", "-2.0s", kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, AZeroFeedbackDurationRemovesTheCopyInItsOwnFrame) {
  // The copy can still be found right after the match but is already inactive; the next frame
  // removes it.
  GameManager& g = Load({.cards = {1, 1, 2, 2, 3, 3}, .fields = R"("feedbackDuration": 0,)"});
  Probe::Match(g);
  Probe::Match(g);
  ASSERT_NE(Feedback(), nullptr);
  EXPECT_FALSE(Feedback()->ActiveSelf()) << "never drawn";
  h.Step();
  EXPECT_EQ(Feedback(), nullptr);
}

TEST_F(GameManagerTest, AFeedbackTemplateWithoutALabelStaysWhereItWasPlaced) {
  GameManager& g = Load({.cards = {1, 1, 2, 2, 3, 3}, .feedbackLabel = false});
  Probe::Mismatch(g);
  Probe::Mismatch(g);
  // Twice the usual life of a feedback. Without a label nothing moves or removes the copy, so it
  // keeps its place at 260 and has not risen.
  h.StepSeconds(3);
  ASSERT_NE(Feedback(), nullptr);
  EXPECT_FLOAT_EQ(Feedback()->GetBehaviour<pf::LayoutRect>()->AnchoredPosition().x, 260);
  EXPECT_EQ(Feedback()->LocalPosition().y, 0.0f);
}

// --- end panels and sounds ---------------------------------------------------------------

struct PanelCase {
  const char* name;
  bool win;
  bool alpha;
};

class PanelTest : public GameManagerTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, AppearsHalfASecondAfterTheEndAndFadesInWhenItCan) {
  const PanelCase& c = GetParam();
  // With a single attempt the first mismatch already loses. Both panels get or lack their alpha
  // group together, so one flag serves the win and the lose cases.
  GameManager& g = Load({.fields = c.win ? "" : R"("maxAttempts": 1,)", .winAlpha = c.alpha, .loseAlpha = c.alpha});
  if (c.win) {
    Probe::Match(g);
    Probe::Match(g);
  } else {
    Probe::Mismatch(g);
  }
  ASSERT_TRUE(g.IsGameOver());
  pf::SceneNode* panel = h.Find(c.win ? "Canvas/Win" : "Canvas/Lose");
  // The panel comes 0.5 s after the end, so it is hidden at 0.45 s and visible at 0.55 s.
  h.StepSeconds(0.45f);
  EXPECT_FALSE(panel->ActiveSelf());
  h.StepSeconds(0.1f);
  EXPECT_TRUE(panel->ActiveSelf());
  pf::AlphaGroup* group = panel->GetBehaviour<pf::AlphaGroup>();
  if (c.alpha) {
    // The fade lasts 0.5 s from the moment the panel appears: 0.05 s in gives about 0.1, 0.3 s
    // gives 0.6, and 0.6 s is past the end and must be held at exactly 1.
    EXPECT_LT(group->Alpha(), 0.2f);
    h.StepSeconds(0.25f);
    EXPECT_NEAR(group->Alpha(), 0.6f, 0.1f);
    h.StepSeconds(0.3f);
    EXPECT_EQ(group->Alpha(), 1.0f);
  } else {
    EXPECT_EQ(group, nullptr);
  }
  // This scene has no audio controller, so the sound falls back to the manager's own source. The
  // end sound is the last shot because it follows the sounds of the cards.
  const auto& shots = pf::AudioSystem::Current()->OneShots();
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(shots.back().clip->Name(), c.win ? "sfx_win" : "sfx_lose") << "a one-shot on the own source";
  EXPECT_FALSE(h.Find(c.win ? "Canvas/Lose" : "Canvas/Win")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelTest,
                         ::testing::Values(PanelCase{"WinFades", true, true}, PanelCase{"WinWithoutGroup", true, false},
                                           PanelCase{"LoseFades", false, true}, PanelCase{"LoseWithoutGroup", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, TheWinPanelStartsTheUnlockAnimationAndTheLevelsOwnCompletion) {
  GameManager& g = Load();
  Probe::Match(g);
  Probe::Match(g);
  // The panel has been open for 0.05 s, so the 0.2 s shake is still running and the lock must be
  // visible.
  h.StepSeconds(0.55f);
  EXPECT_TRUE(Logged("Level completed! Gallery image unlocked: 4"));
  EXPECT_TRUE(h.Find("Canvas/Win/Unlock/Locked")->ActiveSelf());
  // At 0.85 s the shake, which ends at about 0.7 s, is over and the two pictures have changed
  // places.
  h.StepSeconds(0.3f);
  EXPECT_FALSE(h.Find("Canvas/Win/Unlock/Locked")->ActiveSelf());
  EXPECT_TRUE(h.Find("Canvas/Win/Unlock/Unlocked")->ActiveSelf());
}

TEST_F(GameManagerTest, WithoutAWinPanelNeitherTheAnimationNorTheLevelCompletionRuns) {
  // Leaves the node out of the scene and sets the field to null. One second is well past the panel
  // delay, so a missing line is not just a late one.
  GameManager& g = Load({.winPanel = false});
  Probe::Match(g);
  Probe::Match(g);
  h.StepSeconds(1);
  EXPECT_FALSE(h.Log().ContainsPart("Level completed!"));
  EXPECT_EQ(pf::AudioSystem::Current()->OneShots().back().clip->Name(), "sfx_win") << "the sound still plays";
}

TEST_F(GameManagerTest, ThePublicSoundsNeedTheController) {
  GameManager& alone = Load();
  // Taken after loading, so only shots fired by the two calls below would count.
  const std::size_t before = pf::AudioSystem::Current()->OneShots().size();
  alone.PlayWinSound();
  alone.PlayTimerWarningSound();
  EXPECT_EQ(pf::AudioSystem::Current()->OneShots().size(), before) << "no fall-back to the own source";
  EXPECT_FALSE(h.Log().ContainsPart("Playing SFX"));

  GameManager& g = Load({.controller = true});
  g.PlayWinSound();
  g.PlayMatchSound();
  g.PlayMismatchSound();
  g.PlayLoseSound();
  g.PlayTimerWarningSound();
  for (const char* clip : {"sfx_win", "sfx_match", "sfx_mismatch", "sfx_lose", "sfx_timer_warning"})
    EXPECT_TRUE(h.Log().ContainsPart(std::string("[GlobalAudioController] Playing SFX: ") + clip)) << clip;
  // Played through the controller as a single effect, the warning sound does not occupy the source
  // that carries the loop.
  EXPECT_FALSE(g.OwnAudioSource()->IsPlaying()) << "a single play, not the warning loop";
}

TEST_F(GameManagerTest, GameSoundsGoThroughTheControllerWhenThereIsOne) {
  GameManager& g = Load({.controller = true});
  // Goes through the event handlers, not the public sound methods, to show that the rules also
  // prefer the controller.
  Probe::Mismatch(g);
  Probe::Match(g);
  EXPECT_TRUE(h.Log().ContainsPart("[GlobalAudioController] Playing SFX: sfx_mismatch"));
  EXPECT_TRUE(h.Log().ContainsPart("[GlobalAudioController] Playing SFX: sfx_match"));
}

// --- with real cards ---------------------------------------------------------------------

TEST_F(GameManagerTest, ListensToTheCardsOnlyWhileEnabled) {
  // The default cards make Card0 and Card1 one pair and Card2 and Card3 the other, so the second
  // half of the test would win if the manager were still listening.
  GameManager& g = Load();
  h.StepSeconds(0.6f);  // taps count from half a second into the game
  ASSERT_TRUE(h.Click("Canvas/Grid/Card0"));
  // Gives the first card time to turn before the second is tapped; the longer wait after that lets
  // the pair be compared and reported.
  h.StepSeconds(0.6f);
  ASSERT_TRUE(h.Click("Canvas/Grid/Card1"));
  h.StepSeconds(1.2f);
  EXPECT_TRUE(Logged("Pair matched! 1/2 pairs found"));
  EXPECT_EQ(g.RemainingAttempts(), 14);

  // The cards go on taking clicks, as the asserts below show; only the manager stops receiving
  // their events.
  g.SetEnabled(false);
  h.StepSeconds(0.5f);
  ASSERT_TRUE(h.Click("Canvas/Grid/Card2"));
  h.StepSeconds(0.6f);
  ASSERT_TRUE(h.Click("Canvas/Grid/Card3"));
  h.StepSeconds(1.2f);
  EXPECT_EQ(g.MatchedPairs(), 1) << "a disabled manager hears nothing";
  EXPECT_FALSE(Logged("Game won!"));
}

}  // namespace
}  // namespace game
