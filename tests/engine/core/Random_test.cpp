/*
 * Checks the shared random source by drawing from it: int ranges leave out their upper bound,
 * float ranges include both ends, and a seed fixes the whole sequence. The generator is reached
 * through static calls, so its state carries over from one test to the next. Tests whose outcome
 * depends on the draws therefore call Seed first and see the same numbers on each run.
 */
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace pf {
namespace {

// Seeds whose first draw of Value() is exactly 0 or exactly 1 (found by search): they show
// that both closed ends of the float ranges are produced, not merely allowed.
constexpr std::uint32_t kSeedFirstValueZero = 24368689;
constexpr std::uint32_t kSeedFirstValueOne = 5528393;

TEST(Random, IntRangeExcludesTheUpperBoundAndReachesEveryOtherValue) {
  Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-1, 3);
    ASSERT_GE(v, -1);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
}

TEST(Random, IntRangeWithoutRoomReturnsMin) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // Only 7 fits here, because the upper bound 8 is excluded.
  EXPECT_EQ(Random::Range(7, 8), 7);
}

TEST(Random, IntRangeSpanningAllIntsDoesNotOverflow) {
  Random::Seed(2);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 200; ++i) {
    // INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int, so a width computed in int
    // would overflow.
    const int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, IntRangeIsEvenlySpread) {
  Random::Seed(3);
  std::vector<int> counts(6, 0);
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 6))];
  for (int count : counts) {
    // 60000 draws over six values give 10000 expected each; the integer limits work out as 9000
    // and 11000.
    EXPECT_GT(count, draws / 6 * 9 / 10);
    EXPECT_LT(count, draws / 6 * 11 / 10);
  }
}

TEST(Random, FloatValuesStayInsideClosedRanges) {
  Random::Seed(4);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::Range(-2.5f, 0.1f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 0.1f);
    const float reversed = Random::Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, FloatRangesReachBothBounds) {
  // The found seeds fix only the first draw, so the test seeds again before each check.
  Random::Seed(kSeedFirstValueZero);
  EXPECT_EQ(Random::Value(), 0.0f);
  Random::Seed(kSeedFirstValueOne);
  EXPECT_EQ(Random::Value(), 1.0f);
  Random::Seed(kSeedFirstValueZero);
  EXPECT_EQ(Random::Range(-0.3f, 0.7f), -0.3f);
  Random::Seed(kSeedFirstValueOne);
  EXPECT_EQ(Random::Range(-0.3f, 0.7f), 0.7f);
}

TEST(Random, SeedMakesARunRepeatable) {
  const auto run = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(Random::Value());
      out.push_back(Random::Range(-10.0f, 10.0f));
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
    }
    return out;
  };
  Random::Seed(12345);
  const std::vector<float> first = run();
  Random::Seed(12345);
  EXPECT_EQ(run(), first);
  Random::Seed(54321);
  EXPECT_NE(run(), first);
}

}  // namespace
}  // namespace pf
