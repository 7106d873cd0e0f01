#include "game/Scripts/Level/Flipper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIImage.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

using pf::test::EngineHarness;

constexpr float kDt = EngineHarness::kDelta;
constexpr int kFramesPerSecond = 60;

struct CardSpec {
  std::string name;
  int cardID;
  float flipDuration = 0.5f;
};

// A canvas of cards made from one template; each card shows card_back face down and its
// own face picture face up.
std::string CardScene(const std::vector<CardSpec>& cards) {
  std::string children;
  float x = -500.0f;
  for (const CardSpec& c : cards) {
    if (!children.empty()) children += ",\n";
    char face[32];
    std::snprintf(face, sizeof face, "card_face_%02d", c.cardID);
    children += R"({"template": "Card", "name": ")" + c.name + R"(", "rect": {"anchoredPosition": [)" +
                std::to_string(x) + R"(, 0]}, "overrides": {"Flipper": {"cardID": )" + std::to_string(c.cardID) +
                R"(, "backSprite": ")" + face + R"(", "flipDuration": )" + std::to_string(c.flipDuration) + "}}}";
    x += 110.0f;
  }
  return R"({"templates": {"Card": {"name": "Card", "rect": {"sizeDelta": [100, 140]}, "components": [
             {"type": "UIImage"}, {"type": "Button"},
             {"type": "Flipper", "fields": {"frontSprite": "card_back"}}]}},
           "nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         children + "]}]}";
}

const std::vector<CardSpec> kPairs = {{"1a", 1}, {"1b", 1}, {"2a", 2}, {"2b", 2},
                                      {"3a", 3}, {"3b", 3}, {"4a", 4}, {"4b", 4}};

// Everything the three card events said during a test.
class EventRecord {
 public:
  EventRecord() {
    flippedId_ = Flipper::SubscribeCardFlipped([this](int id) { flipped.push_back(id); });
    matchedId_ = Flipper::SubscribeCardsMatched([this](int id) { matched.push_back(id); });
    mismatchId_ = Flipper::SubscribeMismatch([this](int a, int b) { mismatches.emplace_back(a, b); });
  }
  ~EventRecord() {
    Flipper::UnsubscribeCardFlipped(flippedId_);
    Flipper::UnsubscribeCardsMatched(matchedId_);
    Flipper::UnsubscribeMismatch(mismatchId_);
  }
  EventRecord(const EventRecord&) = delete;
  EventRecord& operator=(const EventRecord&) = delete;

  std::vector<int> flipped;
  std::vector<int> matched;
  std::vector<std::pair<int, int>> mismatches;

 private:
  pf::SubscriptionId flippedId_ = 0, matchedId_ = 0, mismatchId_ = 0;
};

class FlipperTest : public ::testing::Test {
 public:
  void SetUp() override {
    Flipper::SetClickDelay(0.5f);
    Flipper::ToggleClickDelay(true);
    Load("Level", kPairs);
  }
  void TearDown() override {
    Flipper::SetClickDelay(0.5f);
    Flipper::ToggleClickDelay(true);
  }

  // Loads a scene of cards and lets a second of game time pass, so the first tap is never
  // inside the click-delay window that starts at game time 0.
  void Load(const std::string& name, const std::vector<CardSpec>& cards) {
    ASSERT_TRUE(engine_.LoadText(name, CardScene(cards)));
    engine_.StepSeconds(1.0f);
  }

  pf::SceneNode& NodeOf(const std::string& card) {
    pf::SceneNode* node = engine_.Find("Canvas/" + card);
    EXPECT_NE(node, nullptr) << "no card " << card;
    return *node;
  }
  Flipper& CardOf(const std::string& card) { return *NodeOf(card).GetBehaviour<Flipper>(); }
  pf::UIImage& ImageOf(const std::string& card) { return *NodeOf(card).GetBehaviour<pf::UIImage>(); }

  void Tap(const std::string& card) { EXPECT_TRUE(engine_.Click("Canvas/" + card)) << card; }
  bool FaceUp(const std::string& card) { return ImageOf(card).GetSprite() == CardOf(card).backSprite; }
  bool FaceDown(const std::string& card) { return ImageOf(card).GetSprite() == CardOf(card).frontSprite; }
  pf::Vec3 Scale(const std::string& card) { return NodeOf(card).LocalScale(); }
  float Alpha(const std::string& card) { return ImageOf(card).GetColor().a; }
  bool Interactable(const std::string& card) { return NodeOf(card).GetBehaviour<pf::Button>()->Interactable(); }
  // Face up at full width: a turn up has ended (mid-turn the width is below 1).
  bool RestingFaceUp(const std::string& card) { return FaceUp(card) && Scale(card) == pf::Vec3::One(); }
  bool RestingFaceDown(const std::string& card) { return FaceDown(card) && Scale(card) == pf::Vec3::One(); }

  // Steps one frame at a time until done() holds; returns the frames stepped.
  int StepUntil(const std::function<bool()>& done, int maxFrames = 10 * kFramesPerSecond) {
    for (int frames = 1; frames <= maxFrames; ++frames) {
      engine_.Step();
      if (done()) return frames;
    }
    ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
    return -1;
  }

  // Taps a pair the way a player does: the second card once the first is resting face up
  // and the click delay has passed. Returns with the second card's turn just ended.
  void TapPair(const std::string& first, const std::string& second) {
    Tap(first);
    StepUntil([&] { return RestingFaceUp(first); });
    engine_.StepSeconds(0.1f);
    Tap(second);
    StepUntil([&] { return RestingFaceUp(second); });
  }

  // Frames until a tap on `card`, repeated every frame, is accepted.
  int FramesUntilAccepted(const std::string& card, int maxFrames = 5 * kFramesPerSecond) {
    const std::size_t before = events_.flipped.size();
    for (int frames = 1; frames <= maxFrames; ++frames) {
      engine_.Step();
      Tap(card);
      if (events_.flipped.size() > before) return frames;
    }
    ADD_FAILURE() << "tap on " << card << " never accepted";
    return -1;
  }

  EngineHarness engine_;
  EventRecord events_;
};

// --- the click delay ------------------------------------------------------------------------

struct DelayCase {
  const char* name;
  float requested;
  float stored;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class FlipperClickDelay : public ::testing::TestWithParam<DelayCase> {
 protected:
  void TearDown() override { Flipper::SetClickDelay(0.5f); }
};

TEST_P(FlipperClickDelay, NeverGoesBelowTheFloor) {
  Flipper::SetClickDelay(GetParam().requested);
  EXPECT_EQ(Flipper::clickDelay, GetParam().stored);
}

const DelayCase kDelayCases[] = {
    {"Zero", 0.0f, 0.05f},
    {"Two", 2.0f, 2.0f},
    {"AtFloor", 0.05f, 0.05f},
    {"JustBelowFloor", 0.049f, 0.05f},
    {"Negative", -1.0f, 0.05f},
    {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.05f},
};
INSTANTIATE_TEST_SUITE_P(Floor, FlipperClickDelay, ::testing::ValuesIn(kDelayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlipperTest, TapWithinTheDelayIsIgnoredWhereverItLands) {
  Tap("1a");
  engine_.StepSeconds(0.45f);
  Tap("2a");
  EXPECT_EQ(events_.flipped, std::vector<int>{1});
  engine_.Step();
  EXPECT_TRUE(RestingFaceDown("2a"));
  engine_.StepSeconds(0.1f);
  Tap("2a");
  EXPECT_EQ(events_.flipped, (std::vector<int>{1, 2}));
}

TEST_F(FlipperTest, WithoutTheDelayQuickTapsAreAccepted) {
  Flipper::ToggleClickDelay(false);
  Tap("1a");
  engine_.Step();
  Tap("2a");
  EXPECT_EQ(events_.flipped, (std::vector<int>{1, 2}));
}

// --- taps that are ignored ------------------------------------------------------------------

TEST_F(FlipperTest, ThirdTapDuringAComparisonIsIgnoredAndLeavesTheDelayWindowAlone) {
  TapPair("1a", "1b");
  // Just before the selection is freed (1 s after the second card's turn ended).
  engine_.StepSeconds(0.95f);
  Tap("2a");
  EXPECT_EQ(events_.flipped, (std::vector<int>{1, 1}));
  EXPECT_TRUE(RestingFaceDown("2a"));
  // Had that tap restarted the window, this one 0.1 s later would be refused.
  engine_.StepSeconds(0.1f);
  Tap("2a");
  EXPECT_EQ(events_.flipped, (std::vector<int>{1, 1, 2}));
}

// A tap on a busy card passes the click-delay test, so it restarts the window even though
// the card ignores it.
struct BusyCase {
  const char* name;
  // Leaves `busy` in its busy state and the selection able to take `fresh` apart from the
  // delay window; the last counted tap is at least the delay ago.
  std::function<void(FlipperTest&)> setup;
  const char* busy;
  // From the busy tap to the moment a tap on `fresh` would otherwise be accepted.
  std::function<void(FlipperTest&)> toProbe;
  const char* fresh;
};
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class FlipperBusyCard : public FlipperTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(FlipperBusyCard, TapIsIgnoredButRestartsTheDelayWindow) {
  const BusyCase& c = GetParam();
  c.setup(*this);
  const std::size_t accepted = events_.flipped.size();
  const pf::Vec3 busyScale = Scale(c.busy);
  const bool busyUp = FaceUp(c.busy);
  const double busyTapTime = engine_.GetWorld().GameTime();
  Tap(c.busy);
  EXPECT_EQ(events_.flipped.size(), accepted) << "the busy card took the tap";
  EXPECT_EQ(Scale(c.busy), busyScale);
  EXPECT_EQ(FaceUp(c.busy), busyUp);

  c.toProbe(*this);
  ASSERT_LT(engine_.GetWorld().GameTime() - busyTapTime, 0.45);
  Tap(c.fresh);
  EXPECT_EQ(events_.flipped.size(), accepted) << "the window was not restarted by the busy tap";

  engine_.StepSeconds(static_cast<float>(0.5 - (engine_.GetWorld().GameTime() - busyTapTime)) + kDt);
  Tap(c.fresh);
  EXPECT_EQ(events_.flipped.size(), accepted + 1) << "the fresh card should now be accepted";
}

const BusyCase kBusyCases[] = {
    {"FaceUpFirstCard",
     [](FlipperTest& t) {
       t.Tap("1a");
       t.engine_.StepSeconds(1.0f);
     },
     "1a", [](FlipperTest& t) { t.engine_.StepSeconds(0.25f); }, "2a"},
    {"TurningCard",
     [](FlipperTest& t) {
       t.Load("Slow", {{"slow", 5, 3.0f}, {"2a", 2}});
       t.Tap("slow");
       t.engine_.StepSeconds(1.0f);
     },
     "slow", [](FlipperTest& t) { t.engine_.StepSeconds(0.25f); }, "2a"},
    // Two quick taps (no lock: the first card was still turning) form a pair whose fade
    // can be tapped; the probe comes right after the selection is freed.
    {"FadingCard",
     [](FlipperTest& t) {
       Flipper::ToggleClickDelay(false);
       t.Tap("1a");
       t.engine_.StepSeconds(0.1f);
       t.Tap("1b");
       Flipper::ToggleClickDelay(true);
       t.StepUntil([&] { return t.Alpha("1a") < 1.0f; });
       t.engine_.StepSeconds(0.25f);
     },
     "1a", [](FlipperTest& t) { t.StepUntil([&] { return t.Alpha("1a") == 0.0f; }); }, "2a"},
};
INSTANTIATE_TEST_SUITE_P(Busy, FlipperBusyCard, ::testing::ValuesIn(kBusyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlipperTest, MatchedCardNoLongerTakesTapsAfterItsFade) {
  TapPair("1a", "1b");
  engine_.StepSeconds(1.1f);
  EXPECT_FALSE(Interactable("1a"));
  EXPECT_FALSE(Interactable("1b"));
  Tap("1a");
  EXPECT_EQ(events_.flipped, (std::vector<int>{1, 1}));
}

// --- turns ----------------------------------------------------------------------------------

struct ScaleCase {
  const char* name;
  pf::Vec3 start;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class FlipperTurnScale : public FlipperTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FlipperTurnScale, TurnSqueezesTheWidthShowsTheFaceAtTheMiddleAndEndsAtPlainSize) {
  const pf::Vec3 start = GetParam().start;
  NodeOf("2a").SetLocalScale(start);
  Tap("2a");
  // The first step applies progress 0.
  EXPECT_EQ(Scale("2a"), start);
  EXPECT_TRUE(FaceDown("2a"));
  float narrowest = start.x;
  int frames = 0;
  bool sawBack = false;
  while (!(FaceUp("2a") && Scale("2a") == pf::Vec3::One()) && frames < 2 * kFramesPerSecond) {
    engine_.Step();
    ++frames;
    const pf::Vec3 s = Scale("2a");
    if (s == pf::Vec3::One()) break;
    EXPECT_FLOAT_EQ(s.y, start.y) << "only the width changes";
    if (!sawBack && FaceUp("2a")) {
      sawBack = true;
      EXPECT_LT(s.x, 0.05f * std::max(start.x, 1.0f)) << "the face shows when the card is edge-on";
    }
    narrowest = std::min(narrowest, s.x);
  }
  EXPECT_TRUE(sawBack);
  EXPECT_LT(narrowest, 0.05f);
  EXPECT_EQ(Scale("2a"), pf::Vec3::One());
  EXPECT_TRUE(FaceUp("2a"));
  EXPECT_NEAR(frames, 30, 1) << "a whole turn takes flipDuration";
}

const ScaleCase kScaleCases[] = {
    {"Plain", {1.0f, 1.0f, 1.0f}},
    {"Enlarged", {1.12f, 1.12f, 1.12f}},
    {"Uneven", {0.9f, 1.2f, 1.0f}},
};
INSTANTIATE_TEST_SUITE_P(Start, FlipperTurnScale, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- comparisons and their timeline ---------------------------------------------------------

TEST_F(FlipperTest, PairFollowsItsTimeline) {
  TapPair("2a", "2b");  // T: the second card's turn has just ended
  EXPECT_TRUE(events_.matched.empty());
  const int toMatched = StepUntil([&] { return !events_.matched.empty(); });
  EXPECT_NEAR(toMatched, 30, 1);
  EXPECT_EQ(events_.matched, std::vector<int>{2}) << "the pair's ID, once";
  // The fades start with this frame at progress 0 and show from the next one.
  EXPECT_EQ(Alpha("2a"), 1.0f);
  engine_.Step();
  EXPECT_LT(Alpha("2a"), 1.0f);
  EXPECT_LT(Alpha("2b"), 1.0f);
  EXPECT_TRUE(Interactable("2b"));

  const int toReset = FramesUntilAccepted("3a");
  EXPECT_NEAR(toMatched + 1 + toReset, 60, 1) << "the selection is freed 1 s after T";
  EXPECT_EQ(Alpha("2a"), 0.0f);
  EXPECT_EQ(Alpha("2b"), 0.0f);
  EXPECT_FALSE(Interactable("2a"));
  EXPECT_FALSE(Interactable("2b"));
  EXPECT_EQ(events_.matched, std::vector<int>{2});
  EXPECT_TRUE(events_.mismatches.empty());
  // Only the picture fades; the card's node stays.
  EXPECT_TRUE(NodeOf("2a").ActiveInHierarchy());
}

TEST_F(FlipperTest, WrongPairFollowsItsTimeline) {
  TapPair("1a", "2a");
  int frame = 0;
  int turnBackStart = -1;
  int turnBackEnd = -1;
  // Tapped every frame: refused while the pair is compared, accepted once it is freed.
  const std::size_t before = events_.flipped.size();
  while (events_.flipped.size() == before && frame < 3 * kFramesPerSecond) {
    engine_.Step();
    ++frame;
    if (turnBackStart < 0 && Scale("2a").x < 1.0f) turnBackStart = frame;
    if (turnBackStart > 0 && turnBackEnd < 0 && RestingFaceDown("1a") && RestingFaceDown("2a")) turnBackEnd = frame;
    Tap("3a");
  }
  // The turn starts at T + 1 s with progress 0, so the width first shrinks a frame later.
  EXPECT_NEAR(turnBackStart, 61, 1) << "both cards start turning down 1 s after T";
  EXPECT_NEAR(turnBackEnd, 90, 1) << "and are face down 0.5 s later";
  EXPECT_NEAR(frame, 96, 1) << "the selection is freed 1.6 s after T";
  EXPECT_TRUE(events_.matched.empty());
  EXPECT_TRUE(events_.mismatches.empty()) << "neither card had been compared before";
}

struct LaterPairCase {
  const char* name;
  const char* first;
  const char* second;
  std::vector<std::pair<int, int>> reported;
};
void PrintTo(const LaterPairCase& c, std::ostream* os) { *os << c.name; }

class FlipperMismatchReport : public FlipperTest, public ::testing::WithParamInterface<LaterPairCase> {};

TEST_P(FlipperMismatchReport, OnlyPairsWithASeenCardAreReported) {
  TapPair("1a", "2a");  // two unseen cards: not reported
  EXPECT_TRUE(events_.mismatches.empty());
  StepUntil([&] { return RestingFaceDown("1a") && RestingFaceDown("2a"); });
  engine_.StepSeconds(0.2f);

  const LaterPairCase& c = GetParam();
  Tap(c.first);
  StepUntil([&] { return RestingFaceUp(c.first); });
  engine_.StepSeconds(0.1f);
  Tap(c.second);
  // Reported in the very frame the second card's turn ends.
  StepUntil([&] { return RestingFaceUp(c.second); });
  EXPECT_EQ(events_.mismatches, c.reported);
  engine_.StepSeconds(2.0f);
  EXPECT_EQ(events_.mismatches, c.reported) << "at most once per wrong pair";
}

const LaterPairCase kLaterPairCases[] = {
    {"SeenCardFirst", "1a", "3a", {{1, 3}}},
    {"SeenCardSecond", "3a", "2a", {{3, 2}}},
    {"BothSeen", "2a", "1a", {{2, 1}}},
    {"NeitherSeen", "3a", "4a", {}},
};
INSTANTIATE_TEST_SUITE_P(LaterPair, FlipperMismatchReport, ::testing::ValuesIn(kLaterPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlipperTest, WholeLevelCanBePlayedPairByPair) {
  for (const char* id : {"1", "2", "3", "4"}) {
    TapPair(std::string(id) + "a", std::string(id) + "b");
    engine_.StepSeconds(1.1f);
  }
  EXPECT_EQ(events_.matched, (std::vector<int>{1, 2, 3, 4}));
  for (const CardSpec& c : kPairs) EXPECT_EQ(Alpha(c.name), 0.0f) << c.name;
}

// A card whose turn ends while a pair is already being compared takes no part in it and
// turns straight back down; the level can still be finished.
TEST_F(FlipperTest, CardArrivingWhileBothSlotsAreTakenTurnsBackAndTheLevelStaysWinnable) {
  Flipper::ToggleClickDelay(false);
  Tap("1a");
  engine_.Step();
  Tap("2a");  // 1a is still turning, so no lock is set
  engine_.Step();
  Tap("1b");
  EXPECT_EQ(events_.flipped, (std::vector<int>{1, 2, 1}));
  // 1a and 2a are compared; 1b arrives third.
  StepUntil([&] { return RestingFaceUp("1b"); });
  const int down = StepUntil([&] { return RestingFaceDown("1b"); });
  EXPECT_NEAR(down, 30, 1) << "turned down at once, as a whole turn";
  EXPECT_TRUE(RestingFaceUp("1a")) << "the compared pair is still showing";
  EXPECT_TRUE(events_.matched.empty());
  EXPECT_TRUE(events_.mismatches.empty());

  StepUntil([&] { return RestingFaceDown("1a") && RestingFaceDown("2a"); });
  Flipper::ToggleClickDelay(true);
  engine_.StepSeconds(0.5f);
  for (const char* id : {"1", "2", "3", "4"}) {
    TapPair(std::string(id) + "a", std::string(id) + "b");
    engine_.StepSeconds(1.1f);
  }
  EXPECT_EQ(events_.matched, (std::vector<int>{1, 2, 3, 4}));
  // 1b never took part in a comparison before its own pair, so the wrong pair 1a/2a was
  // not reported and nothing after it was wrong.
  EXPECT_TRUE(events_.mismatches.empty());
}

// --- the selection across destruction and scene loads --------------------------------------

struct LeaveCase {
  const char* name;
  const char* second;            // partner of 1a
  float secondsAfterSecondTap;   // when the level is left
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class FlipperLeaveLevel : public FlipperTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(FlipperLeaveLevel, NextLevelStartsWithAnIdleSelection) {
  const LeaveCase& c = GetParam();
  Tap("1a");
  StepUntil([&] { return RestingFaceUp("1a"); });
  engine_.StepSeconds(0.1f);
  Tap(c.second);
  engine_.StepSeconds(c.secondsAfterSecondTap);
  const std::vector<int> matchedBefore = events_.matched;

  ASSERT_TRUE(engine_.LoadText("Next", CardScene(kPairs)));
  engine_.Step();
  // At once: no lock, no comparison and no delay window carried over.
  Tap("3a");
  EXPECT_EQ(events_.flipped.back(), 3);
  StepUntil([&] { return RestingFaceUp("3a"); });
  engine_.StepSeconds(0.1f);
  Tap("3b");
  StepUntil([&] { return RestingFaceUp("3b"); });
  engine_.StepSeconds(1.1f);
  std::vector<int> expected = matchedBefore;
  expected.push_back(3);
  EXPECT_EQ(events_.matched, expected) << "the old pair's routines ended with its cards";
  EXPECT_TRUE(events_.mismatches.empty());
}

const LeaveCase kLeaveCases[] = {
    {"WhileSecondCardTurns", "1b", 0.25f},
    {"WhilePairWaits", "1b", 0.8f},
    {"WhilePairFades", "1b", 1.2f},
    {"WhileWrongPairShows", "2a", 1.0f},
    {"WhileWrongPairTurnsBack", "2a", 1.8f},
};
INSTANTIATE_TEST_SUITE_P(Leave, FlipperLeaveLevel, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlipperTest, DestroyedFirstCardCountsAsEmpty) {
  Tap("1a");
  StepUntil([&] { return RestingFaceUp("1a"); });
  engine_.GetWorld().Destroy(&NodeOf("1a"));
  engine_.Step();
  ASSERT_EQ(engine_.Find("Canvas/1a"), nullptr);

  engine_.StepSeconds(0.2f);
  Tap("2a");
  StepUntil([&] { return RestingFaceUp("2a"); });
  engine_.StepSeconds(2.0f);
  // 2a became the first card: nothing was compared with the destroyed one.
  EXPECT_TRUE(RestingFaceUp("2a"));
  EXPECT_TRUE(events_.mismatches.empty());
  Tap("2b");
  StepUntil([&] { return RestingFaceUp("2b"); });
  engine_.StepSeconds(1.1f);
  EXPECT_EQ(events_.matched, std::vector<int>{2});
}

TEST_F(FlipperTest, DestroyingACardOfAComparisonFreesTheSelection) {
  TapPair("1a", "2a");
  engine_.StepSeconds(0.3f);
  engine_.GetWorld().Destroy(&NodeOf("1a"));
  engine_.Step();
  // The comparison ran on 2a and goes on without its partner; the selection is free.
  engine_.StepSeconds(2.0f);
  EXPECT_TRUE(RestingFaceDown("2a"));
  TapPair("3a", "3b");
  engine_.StepSeconds(1.1f);
  EXPECT_EQ(events_.matched, std::vector<int>{3});
}

}  // namespace
}  // namespace game
