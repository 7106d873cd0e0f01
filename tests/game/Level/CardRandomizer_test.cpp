/*
 * Checks that CardRandomizer shuffles its listed cards and moves them to the front of their parent
 * grid, with unlisted siblings behind them. GridScene writes the scene text, the harness loads it,
 * and Order() reads the result back as a string such as "OABC". The shuffle on start happens in
 * the first step after the load, so those tests step before they look; the others call
 * RandomizeCards themselves or expect no change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/Scripts/Level/CardRandomizer.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

using pf::LogLevel;

// A grid holding an unlisted node first, then the listed cards A, B, C (or fewer).
std::string GridScene(const std::vector<std::string>& cards, bool onStart) {
  std::string children = R"({"name": "Other"})";
  std::string refs;
  for (const std::string& c : cards) {
    children += R"(, {"name": ")" + c + R"(", "id": ")" + c + R"("})";
    // Cards A and B give the list "@A", "@B"; no cards leave it empty, which is valid scene text
    // for the empty-list test.
    refs += std::string(refs.empty() ? "" : ", ") + "\"@" + c + "\"";
  }
  return R"({"nodes": [{"name": "Grid", "children": [)" + children + R"(]},
    {"name": "Shuffler", "components": [{"type": "CardRandomizer", "fields": {
      "randomizeOnStart": )" + std::string(onStart ? "true" : "false") + R"(, "cardObjects": [)" + refs + "]}}]}]}";
}

class CardRandomizerTest : public ::testing::Test {
 protected:
  // One letter stands for each child, so card names must differ in their first letter and must not
  // start with the O of "Other".
  std::string Order() {
    std::string out;
    for (pf::SceneNode* c : h.Find("Grid")->Children()) out += c->Name().substr(0, 1);
    return out;
  }
  CardRandomizer& Shuffler() { return *h.Find("Shuffler")->GetBehaviour<CardRandomizer>(); }
  pf::test::EngineHarness h;
};

TEST_F(CardRandomizerTest, ListedCardsComeFirstInShuffledOrderAndOthersFollow) {
  // Seeded before the load, so that the shuffle on start is repeatable.
  pf::Random::Seed(7);
  ASSERT_TRUE(h.LoadText("Grid", GridScene({"A", "B", "C"}, true)));
  h.Step();
  const std::string order = Order();
  EXPECT_EQ(order.back(), 'O') << order;
  std::string cards = order.substr(0, 3);
  std::sort(cards.begin(), cards.end());
  EXPECT_EQ(cards, "ABC");
  EXPECT_TRUE(h.Log().Contains("Randomized 3 cards in the grid."));
  // The list itself holds the shuffled order the siblings now show.
  std::string listed;
  for (const auto& c : Shuffler().cardObjects) listed += c->Name();
  EXPECT_EQ(listed, order.substr(0, 3));
}

TEST_F(CardRandomizerTest, EveryOrderOfThreeCardsIsAboutEquallyLikely) {
  pf::Random::Seed(11);
  ASSERT_TRUE(h.LoadText("Grid", GridScene({"A", "B", "C"}, false)));
  std::map<std::string, int> seen;
  constexpr int kRuns = 12000;  // 2000 expected each; a naive swap-with-any shuffle gives 1778 or 2222
  for (int i = 0; i < kRuns; ++i) {
    // Each run begins with the order the last one left in cardObjects; a fair shuffle gives every
    // order one chance in six from any start.
    Shuffler().RandomizeCards();
    ++seen[Order().substr(0, 3)];
  }
  ASSERT_EQ(seen.size(), 6u) << "a biased shuffle never reaches some orders";
  // For a fair shuffle the standard deviation is the square root of 12000 * 1/6 * 5/6, about 41,
  // so the limits of 150 either way leave more than three deviations.
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 1850) << order;
    EXPECT_LT(count, 2150) << order;
  }
}

TEST_F(CardRandomizerTest, WithoutShuffleOnStartTheSceneOrderStays) {
  ASSERT_TRUE(h.LoadText("Grid", GridScene({"A", "B", "C"}, false)));
  h.Step(3);
  EXPECT_EQ(Order(), "OABC");
  EXPECT_FALSE(h.Log().ContainsPart("Randomized"));
}

// "Other" starts in front, so "AO" shows that the card is moved even when there is nothing to
// shuffle.
TEST_F(CardRandomizerTest, ASingleCardTakesIndexZero) {
  ASSERT_TRUE(h.LoadText("Grid", GridScene({"A"}, true)));
  h.Step();
  EXPECT_EQ(Order(), "AO");
  EXPECT_TRUE(h.Log().Contains("Randomized 1 cards in the grid."));
}

TEST_F(CardRandomizerTest, AnEmptyListWarnsAndChangesNothing) {
  ASSERT_TRUE(h.LoadText("Grid", GridScene({}, true)));
  h.Step();
  EXPECT_EQ(h.Log().Messages(LogLevel::Warning), std::vector<std::string>{"No cards assigned to randomize!"});
}

// Both cards are root nodes. The scene leaves out randomizeOnStart, so the error after one step
// also relies on that field being on by default.
TEST_F(CardRandomizerTest, CardsWithoutAGridParentAreAnErrorAndStayPut) {
  ASSERT_TRUE(h.LoadText("Loose", R"({"nodes": [{"name": "A", "id": "A"}, {"name": "B", "id": "B"},
    {"name": "Shuffler", "components": [{"type": "CardRandomizer", "fields": {"cardObjects": ["@A", "@B"]}}]}]})"));
  h.Step();
  EXPECT_EQ(h.Log().Messages(LogLevel::Error), std::vector<std::string>{"Cards must have a parent transform (grid)!"});
  // Sibling order and list order must both be unchanged, which means the parent is checked before
  // the list is shuffled.
  EXPECT_EQ(h.Find("A")->SiblingIndex(), 0);
  EXPECT_EQ(Shuffler().cardObjects.front()->Name(), "A");
}

}  // namespace
}  // namespace game
