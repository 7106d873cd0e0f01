/*
 * Checks number and text formatting in two ways. A table pins the exact output for single cases,
 * from integer limits to malformed items, and two loops feed random bit patterns to FormatFloat
 * and FormatDouble. The loops require the text to read back as the same value and to carry the
 * same significant digits as std::to_chars. Their seeds are fixed, so a failure comes back on the
 * next run with the same values.
 */
#include "engine/core/Format.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pf {
namespace {

// One row of the table: a name, the text Format gave and the text it should have given.
struct FormatCase {
  const char* name;
  // Filled while the table is being built, before any test body runs. A crash inside Format
  // therefore stops the whole program instead of failing one case.
  std::string actual;
  std::string expected;
};

// Shows just the case name when GoogleTest prints a parameter.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// Without a pattern, numbers use their shortest digits, filled up with zeros in plain notation:
// 123456792.0f needs only 12345679 to read back, so it prints as 123456790. Floats stay plain at
// 1e8 and switch to an exponent at 1e9; doubles stay plain at 1e16 and switch at 1e17. On the
// small side 0.0001 is plain and 1e-5 becomes 1E-05, with at least two exponent digits.
class FormatTable : public ::testing::TestWithParam<FormatCase> {};

// Patterns round the decimal digits, not the binary value. The double 2.675 is stored slightly
// below that number, yet "0.00" must give 2.68, and 0.15 with "0.0" must give 0.2. Halves move
// away from zero, so -2.5 with "00" gives -03, and a result that rounds to zero loses its sign:
// -0.04 gives 0.0.
TEST_P(FormatTable, GivesTheGameNumberForms) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// Typed as const char* so that the null case goes through the C string handling; a bare nullptr
// would have a type of its own.
const char* const kNullText = nullptr;

// The last group fixes what happens to bad input: an item that cannot be used is copied to the
// output unchanged, braces included, and nothing is thrown. So "{0} {1}" with one argument gives
// "1 {1}", and a width of 100000 is refused instead of producing that many spaces. Inserted text
// is not scanned again, which is why the argument "{1}" comes out as it is.
INSTANTIATE_TEST_SUITE_P(
    Format, FormatTable,
    ::testing::Values(
        FormatCase{"mixed", Format("a {0} b {1}", 3, 0.5f), "a 3 b 0.5"},
        FormatCase{"reordered_and_repeated", Format("{1}{0}{1}", "x", "y"), "yxy"},
        FormatCase{"no_items", Format("plain text"), "plain text"},
        // integers of every width and sign
        FormatCase{"int8", Format("{0}", std::int8_t{-5}), "-5"},
        FormatCase{"uint8", Format("{0}", std::uint8_t{200}), "200"},
        FormatCase{"int16", Format("{0}", std::int16_t{-32768}), "-32768"},
        FormatCase{"int64_min", Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        FormatCase{"uint64_max", Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        FormatCase{"size_t", Format("{0}", std::size_t{42}), "42"},
        FormatCase{"char_is_a_character", Format("{0}", 'x'), "x"},
        // floats: shortest text that reads back as the same float
        FormatCase{"float_60", Format("{0}", 60.0f), "60"},
        FormatCase{"float_67_5", Format("{0}", 67.5f), "67.5"},
        FormatCase{"float_0_1", Format("{0}", 0.1f), "0.1"},
        FormatCase{"float_0_8", Format("{0}", 0.8f), "0.8"},
        FormatCase{"float_third", Format("{0}", 1.0f / 3.0f), "0.33333334"},
        FormatCase{"float_negative", Format("{0}", -2.25f), "-2.25"},
        FormatCase{"float_negative_zero", Format("{0}", -0.0f), "0"},
        FormatCase{"float_small_plain", Format("{0}", 0.0001f), "0.0001"},
        FormatCase{"float_1e-5", Format("{0}", 1e-5f), "1E-05"},
        FormatCase{"float_negative_small", Format("{0}", -1.5e-7f), "-1.5E-07"},
        FormatCase{"float_1e8_plain", Format("{0}", 1e8f), "100000000"},
        FormatCase{"float_1e9", Format("{0}", 1e9f), "1E+09"},
        FormatCase{"float_nine_digits", Format("{0}", 123456792.0f), "123456790"},
        FormatCase{"float_max", Format("{0}", FLT_MAX), "3.4028235E+38"},
        FormatCase{"float_denormal", Format("{0}", std::numeric_limits<float>::denorm_min()), "1E-45"},
        FormatCase{"float_nan", Format("{0}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
        FormatCase{"float_infinity", Format("{0}", -std::numeric_limits<float>::infinity()), "-Infinity"},
        FormatCase{"float_helper", FormatFloat(0.8f), "0.8"},
        // doubles: shortest text that reads back as the same double
        FormatCase{"double_0_1", Format("{0}", 0.1), "0.1"},
        FormatCase{"double_float_widened", Format("{0}", static_cast<double>(0.8f)), "0.800000011920929"},
        FormatCase{"double_third", Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
        FormatCase{"double_1e16_plain", Format("{0}", 1e16), "10000000000000000"},
        FormatCase{"double_1e17", Format("{0}", 1e17), "1E+17"},
        FormatCase{"double_tiny", Format("{0}", 2.5e-300), "2.5E-300"},
        FormatCase{"double_helper", FormatDouble(-67.5), "-67.5"},
        // booleans and text
        FormatCase{"bool_true", Format("{0}", true), "True"},
        FormatCase{"bool_false", Format("{0}", false), "False"},
        FormatCase{"bool_helper", FormatBool(true), "True"},
        FormatCase{"c_string", Format("[{0}]", "hi"), "[hi]"},
        FormatCase{"null_c_string", Format("[{0}]", kNullText), "[]"},
        FormatCase{"std_string", Format("[{0}]", std::string("str")), "[str]"},
        FormatCase{"string_view", Format("[{0}]", std::string_view("view")), "[view]"},
        FormatCase{"text_keeps_braces", Format("{0}", "{1}"), "{1}"},
        // "00": rounded to an integer, integer part padded
        FormatCase{"00_int", Format("{0:00}", 5), "05"},
        FormatCase{"00_int_wide", Format("{0:00}", 123), "123"},
        FormatCase{"00_int_negative", Format("{0:00}", -5), "-05"},
        FormatCase{"00_unsigned", Format("{0:000}", 7u), "007"},
        FormatCase{"00_float_rounds_half_up", Format("{0:00}", 7.5f), "08"},
        FormatCase{"00_float_half_away_from_zero", Format("{0:00}", -2.5f), "-03"},
        FormatCase{"00_float_down", Format("{0:00}", 67.4f), "67"},
        FormatCase{"00_minutes_seconds", Format("{0:00}:{1:00}", 3, 9.2f), "03:09"},
        // "0.0" and wider: fixed decimals, half away from zero on the 7-digit float value
        FormatCase{"0.0_quarter", Format("{0:0.0}", 0.25f), "0.3"},
        FormatCase{"0.0_float_0_15", Format("{0:0.0}", 0.15f), "0.2"},
        FormatCase{"0.0_double_0_15", Format("{0:0.0}", 0.15), "0.2"},
        FormatCase{"0.0_carry", Format("{0:0.0}", 9.96f), "10.0"},
        FormatCase{"0.0_small_negative_is_zero", Format("{0:0.0}", -0.04f), "0.0"},
        FormatCase{"0.0_negative", Format("{0:0.0}", -1.25f), "-1.3"},
        FormatCase{"0.0_int", Format("{0:0.0}", 5), "5.0"},
        FormatCase{"0.0_large", Format("{0:0.0}", 1234567.0f), "1234567.0"},
        FormatCase{"0.00", Format("{0:0.00}", 3.14159f), "3.14"},
        FormatCase{"0.00_double", Format("{0:0.00}", 2.675), "2.68"},
        FormatCase{"00.00", Format("{0:00.00}", 3.5f), "03.50"},
        FormatCase{"point_only", Format("{0:.0}", 0.5f), ".5"},
        FormatCase{"pattern_nan", Format("{0:0.0}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
        FormatCase{"pattern_ignored_for_text", Format("{0:00}", "abc"), "abc"},
        // widths
        FormatCase{"width_right", Format("[{0,4}]", 7), "[   7]"},
        FormatCase{"width_left", Format("[{0,-4}]", 7), "[7   ]"},
        FormatCase{"width_and_pattern", Format("[{0,5:0.0}]", 2.0f), "[  2.0]"},
        // escapes and bad items stay literal
        FormatCase{"escaped_braces", Format("{{0}} {0}", 1), "{0} 1"},
        FormatCase{"index_out_of_range", Format("{0} {1}", 1), "1 {1}"},
        FormatCase{"no_args", Format("{0}"), "{0}"},
        FormatCase{"not_a_number", Format("{x}", 1), "{x}"},
        FormatCase{"empty_item", Format("{}", 1), "{}"},
        FormatCase{"negative_index", Format("{-1}", 1), "{-1}"},
        FormatCase{"huge_index", Format("{99999999999999999999}", 1), "{99999999999999999999}"},
        FormatCase{"unclosed", Format("a {0", 1), "a {0"},
        FormatCase{"brace_inside_item", Format("{ {0}", 3), "{ 3"},
        FormatCase{"lone_close", Format("a } b", 1), "a } b"},
        FormatCase{"unknown_pattern", Format("{0:abc}", 5), "{0:abc}"},
        FormatCase{"pattern_with_two_points", Format("{0:0.0.0}", 5.0f), "{0:0.0.0}"},
        FormatCase{"bad_width", Format("{0,x}", 5), "{0,x}"},
        FormatCase{"absurd_width", Format("{0,100000}", 5), "{0,100000}"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
      // Test names may hold only letters, digits and underscores, so "0.0_quarter" becomes
      // "0_0_quarter". Two rows must not become equal after this replacement, because GoogleTest
      // requires unique names.
      std::string name = info.param.name;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// The significant digits of a number's text: "-0.00120" and "1.2E-03" both give "12".
std::string SignificantDigits(const std::string& text) {
  std::string digits;
  // Stops before the exponent so that its digits are not counted. Without an exponent,
  // find_first_of gives npos and the whole text is used.
  for (char c : text.substr(0, text.find_first_of("eE"))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  // Zero has no leading digit to keep, so each spelling of it, such as "0" and "0e+00", becomes
  // "0".
  if (first == std::string::npos) return "0";
  digits = digits.substr(first);
  // Trailing zeros go as well, so "100000000" and "1e+08" both give "1". For "-0.00120" the steps
  // are 000120, then 120, then 12.
  return digits.substr(0, digits.find_last_not_of('0') + 1);
}

// Without a precision argument, to_chars writes the shortest digits that read back exactly. It
// adds no terminating zero, so the string ends at result.ptr. The longest such text of a double is
// 24 characters, well within the buffer.
template <typename Real>
std::string ReferenceShortestDigits(Real v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  return SignificantDigits(std::string(buffer, result.ptr));
}

// Every float, whatever its bits, prints in a form that reads back as itself, with exactly
// the digits of the standard library's shortest form (native builds have it; the browser's
// library does not, which is why Format searches for the digits itself).
TEST(FormatFloat, ShortestTextReadsBackExactly) {
  std::mt19937 bits(7);
  for (int i = 0; i < 20000; ++i) {
    // The generator's result type may be wider than 32 bits, hence the cast.
    const std::uint32_t raw = static_cast<std::uint32_t>(bits());
    float v;
    // Copying the bits reaches every kind of float, including tiny denormals, which evenly spread
    // values would hardly ever hit.
    std::memcpy(&v, &raw, sizeof v);
    // Infinities and NaN have no digits to compare. About 1 pattern in 256 is dropped here.
    if (!std::isfinite(v)) continue;
    const std::string text = FormatFloat(v);
    // Read with strtof, since the promise is about the nearest float. The comparison treats -0 and
    // 0 as equal, which is needed because negative zero prints as "0".
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    // Reading back alone would also accept text with too many digits; this check demands the
    // shortest.
    ASSERT_EQ(SignificantDigits(text), ReferenceShortestDigits(v)) << text;
  }
}

// The same check for doubles, with a 64-bit generator so that one draw fills the whole value, and
// with strtod for reading back.
TEST(FormatDouble, ShortestTextReadsBackExactly) {
  std::mt19937_64 bits(11);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t raw = bits();
    double v;
    std::memcpy(&v, &raw, sizeof v);
    if (!std::isfinite(v)) continue;
    const std::string text = FormatDouble(v);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    ASSERT_EQ(SignificantDigits(text), ReferenceShortestDigits(v)) << text;
  }
}

}  // namespace
}  // namespace pf
