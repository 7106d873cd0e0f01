/*
 * Tests a scan that limits JSON text by size and by nesting depth, using rows at each limit and
 * just past it. Each row is scanned with and without a place for the reason, and both calls must
 * agree. Some accepted texts, such as plain spaces, are not valid JSON: the scan judges shape, not
 * syntax.
 */
#include "engine/core/JsonLimits.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pf {
namespace {

// Nested(3) gives "[[[]]]"; depth must not be negative.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

struct LimitCase {
  const char* name;
  std::string text;
  std::size_t maxBytes;
  int maxDepth;
  bool within;
  // Looked for in the reason only when the row should be refused.
  const char* whyPart;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class JsonLimitsTable : public ::testing::TestWithParam<LimitCase> {};

TEST_P(JsonLimitsTable, AcceptsOrNamesTheBrokenLimit) {
  const LimitCase& c = GetParam();
  std::string why;
  EXPECT_EQ(JsonShapeWithinLimits(c.text, c.maxBytes, c.maxDepth, &why), c.within);
  if (!c.within) {
    EXPECT_NE(why.find(c.whyPart), std::string::npos) << why;
  }
  EXPECT_EQ(JsonShapeWithinLimits(c.text, c.maxBytes, c.maxDepth, nullptr), c.within);
}

// In the stray closers row the depth must not fall below zero: from -4, two openers would reach
// only -2 and pass a limit of 1.
INSTANTIATE_TEST_SUITE_P(
    Scan, JsonLimitsTable,
    ::testing::Values(
        LimitCase{"flat_object", R"({"a": 1, "b": [1, 2]})", 100, 2, true, ""},
        LimitCase{"exactly_at_depth", Nested(64), 1000, 64, true, ""},
        LimitCase{"one_too_deep", Nested(65), 1000, 64, false, "deeper than 64"},
        LimitCase{"depth_counts_objects_too", R"({"a": {"b": [ {} ]}})", 100, 3, false, "deeper"},
        LimitCase{"siblings_do_not_add_up", "[[],[],[],[]]", 100, 2, true, ""},
        LimitCase{"brackets_inside_strings_ignored", R"(["[[[[{{{{"])", 100, 1, true, ""},
        LimitCase{"escaped_quote_keeps_string_open", R"(["\"[[[[", 1])", 100, 1, true, ""},
        LimitCase{"escaped_backslash_closes_string", R"(["\\", [[1]]])", 100, 2, false, "deeper"},
        LimitCase{"exactly_max_bytes", std::string(10, ' '), 10, 1, true, ""},
        LimitCase{"one_byte_over", std::string(11, ' '), 10, 1, false, "larger than 10 bytes"},
        LimitCase{"stray_closers_do_not_hide_depth", "]]]][[", 100, 1, false, "deeper"},
        LimitCase{"empty", "", 10, 1, true, ""}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pf
