/*
 * Fills composite patterns such as "{0,6:0.0}" and gives numbers their text form. FormatArgs
 * copies literal text and hands each braced item to RenderItem, which parses index, width and
 * format; RenderValue then picks the rendering by the argument's kind. Floating-point values pass
 * through the "%e" output of snprintf into a Decimal, which RenderGeneral lays out in the shortest
 * form and RenderFixed rounds to a zero pattern. A bad item comes back as false, and FormatArgs
 * then copies it unchanged.
 */
#include "engine/core/Format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pf {
namespace {

constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

// Digits a float / double needs at most to read back; the shortest form switches to
// scientific notation only beyond this many integer digits.
constexpr int kFloatRoundTripDigits = 9;
constexpr int kDoubleRoundTripDigits = 17;
// Significant digits a number is taken to before a "0.00" style pattern rounds it.
constexpr int kFloatPatternDigits = 7;
constexpr int kDoublePatternDigits = 15;
// Guards against absurd widths in a pattern ("{0,100000000}").
constexpr std::size_t kMaxWidth = 1024;
// Applies to each side of the point separately; a longer pattern is refused.
constexpr int kMaxPatternZeros = 64;

// value = 0.d1d2d3... * 10^scale; digits has no leading or trailing zeros (empty = zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  // 67.5 is digits "675" with scale 2; 0.05 is "5" with scale -1.
  int scale = 0;
};

// Reads the output of "%.Ne" without assuming the locale's decimal point.
Decimal ParseScientific(const char* text) {
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  // Skipping whatever is not a digit drops the decimal point, be it '.' or ','.
  while (*p != '\0' && *p != 'e' && *p != 'E') {
    if (*p >= '0' && *p <= '9') d.digits += *p;
    ++p;
  }
  int exponent = 0;
  // atoi takes the sign and leading zeros: "6.75e+01" gives exponent 1, hence scale 2.
  if (*p != '\0') exponent = std::atoi(p + 1);
  const std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return d;
  }
  // "%e" always writes one digit before the point, never a leading zero unless the value is 0.
  d.scale = exponent + 1;
  const std::size_t last = d.digits.find_last_not_of('0');
  d.digits = d.digits.substr(0, last + 1);
  return d;
}

Decimal ToDecimal(double v, int significantDigits) {
  char buffer[64];
  // "%e" prints one digit before the point, so the precision is one less than the significant
  // digits.
  std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, v);
  return ParseScientific(buffer);
}

// C#'s general form of a shortest round-trip digit string.
std::string RenderGeneral(const Decimal& d, int roundTripDigits) {
  if (d.digits.empty()) return "0";
  std::string out;
  if (d.negative) out += '-';
  const int count = static_cast<int>(d.digits.size());
  const int limit = count > roundTripDigits ? count : roundTripDigits;
  // With a limit of 9, 10^9 has scale 10 and becomes "1E+09". 0.0001 has scale -3 and stays plain,
  // while 0.00001 has scale -4 and becomes "1E-05".
  if (d.scale > limit || d.scale < -3) {
    out += d.digits[0];
    if (count > 1) {
      out += '.';
      out.append(d.digits, 1, std::string::npos);
    }
    // One less than scale, because the first digit now stands before the point.
    const int exponent = d.scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (d.scale <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.scale), '0');
    out += d.digits;
  } else if (d.scale >= count) {
    // 60 is digits "6" with scale 2, so one zero is appended.
    out += d.digits;
    out.append(static_cast<std::size_t>(d.scale - count), '0');
  } else {
    out.append(d.digits, 0, static_cast<std::size_t>(d.scale));
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(d.scale), std::string::npos);
  }
  return out;
}

// Writes to out only when it returns true. It has to run before ToDecimal, since "nan" and "inf"
// contain no digits and would parse as zero.
bool NonFinite(double v, std::string* out) {
  if (std::isnan(v)) {
    *out = kNaN;
    return true;
  }
  if (std::isinf(v)) {
    *out = v < 0 ? kNegativeInfinity : kInfinity;
    return true;
  }
  return false;
}

// Rounds half away from zero to `fractionDigits` decimals, then lays out the pattern.
std::string RenderFixed(Decimal d, int integerZeros, int fractionDigits) {
  // The number of leading digits that survive: 67.5 with pattern "0" keeps 2 of "675", and the
  // dropped 5 rounds it up to 68.
  const int keep = d.scale + fractionDigits;
  const int count = static_cast<int>(d.digits.size());
  // The value is below a tenth of the last decimal place, so it rounds to zero. At keep == 0 the
  // first digit still decides: 0.5 with "0" gives "1".
  if (keep < 0) {
    d.digits.clear();
  } else if (keep < count) {
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      // All kept digits were nines, so the carry adds a place: 9.96 with "0.0" goes from "99" to
      // "100" and scale 2, printed as "10.0".
      if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.scale;
      } else {
        ++d.digits[static_cast<std::size_t>(i)];
      }
    }
    // Restores the rule of no trailing zeros. Empty digits now mean the value rounded to zero,
    // which also drops the sign: -0.04 with "0.0" gives "0.0".
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last == std::string::npos ? 0 : last + 1);
  }
  // Positions outside the stored digits read as '0', which supplies the zeros after the point in
  // 0.05 as well as those past the last digit.
  const auto digitAt = [&d](int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
  };
  std::string integer;
  if (!d.digits.empty()) {
    for (int i = 0; i < d.scale; ++i) integer += digitAt(i);
  }
  std::string out;
  if (d.negative && !d.digits.empty()) out += '-';
  if (static_cast<int>(integer.size()) < integerZeros) {
    out.append(static_cast<std::size_t>(integerZeros) - integer.size(), '0');
  }
  out += integer;
  if (fractionDigits > 0) {
    out += '.';
    for (int i = 0; i < fractionDigits; ++i) out += digitAt(d.scale + i);
  }
  return out;
}

// Works on the decimal digits directly, so large 64-bit values stay exact. 7 with "000.00" gives
// "007.00"; zero has no digits of its own and shows only the pattern's zeros.
std::string RenderFixedInteger(bool negative, std::uint64_t magnitude, int integerZeros, int fractionDigits) {
  std::string digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
  std::string out;
  if (negative && magnitude != 0) out += '-';
  if (static_cast<int>(digits.size()) < integerZeros) {
    out.append(static_cast<std::size_t>(integerZeros) - digits.size(), '0');
  }
  out += digits;
  if (fractionDigits > 0) {
    out += '.';
    out.append(static_cast<std::size_t>(fractionDigits), '0');
  }
  return out;
}

// "00", "0.0", "000.00", ".0": zeros, optionally a point and more zeros.
bool ParseZeroPattern(std::string_view pattern, int* integerZeros, int* fractionDigits) {
  int before = 0;
  int after = 0;
  bool point = false;
  for (char c : pattern) {
    if (c == '0') {
      (point ? after : before) += 1;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (before + after == 0 || before > kMaxPatternZeros || after > kMaxPatternZeros) return false;
  *integerZeros = before;
  *fractionDigits = after;
  return true;
}

// Returns false when a number gets a format that is not a zero pattern. Bool, char and text ignore
// the format.
bool RenderValue(const FormatArg& arg, std::string_view pattern, std::string* out) {
  int integerZeros = 0;
  int fractionDigits = 0;
  const bool numeric = arg.kind() == FormatArg::Kind::Signed || arg.kind() == FormatArg::Kind::Unsigned ||
                       arg.kind() == FormatArg::Kind::Float || arg.kind() == FormatArg::Kind::Double;
  const bool patterned = numeric && !pattern.empty();
  if (patterned && !ParseZeroPattern(pattern, &integerZeros, &fractionDigits)) return false;
  switch (arg.kind()) {
    case FormatArg::Kind::Signed: {
      const std::int64_t v = arg.signedValue();
      if (!patterned) {
        *out = std::to_string(v);
      } else {
        // Negated as unsigned, because the lowest int64 has no positive counterpart in the signed
        // type.
        const std::uint64_t magnitude =
            v < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        *out = RenderFixedInteger(v < 0, magnitude, integerZeros, fractionDigits);
      }
      return true;
    }
    case FormatArg::Kind::Unsigned:
      *out = patterned ? RenderFixedInteger(false, arg.unsignedValue(), integerZeros, fractionDigits)
                       : std::to_string(arg.unsignedValue());
      return true;
    case FormatArg::Kind::Float:
      // With a pattern, NaN and infinities still print as their names: NonFinite has then filled
      // out already.
      if (!patterned) {
        *out = FormatFloat(arg.floatValue());
      } else if (!NonFinite(arg.floatValue(), out)) {
        *out = RenderFixed(ToDecimal(arg.floatValue(), kFloatPatternDigits), integerZeros, fractionDigits);
      }
      return true;
    case FormatArg::Kind::Double:
      if (!patterned) {
        *out = FormatDouble(arg.doubleValue());
      } else if (!NonFinite(arg.doubleValue(), out)) {
        *out = RenderFixed(ToDecimal(arg.doubleValue(), kDoublePatternDigits), integerZeros, fractionDigits);
      }
      return true;
    case FormatArg::Kind::Bool:
      *out = FormatBool(arg.boolValue());
      return true;
    case FormatArg::Kind::Char:
      *out = std::string(1, arg.charValue());
      return true;
    case FormatArg::Kind::Text:
      *out = std::string(arg.text());
      return true;
  }
  return false;
}

bool ParseNumber(std::string_view text, std::size_t* pos, std::size_t* value) {
  const std::size_t start = *pos;
  std::size_t v = 0;
  while (*pos < text.size() && text[*pos] >= '0' && text[*pos] <= '9') {
    v = v * 10 + static_cast<std::size_t>(text[*pos] - '0');
    // Checked after each digit, so a long run of digits is refused well before v can overflow.
    if (v > kMaxWidth * 1000) return false;
    ++*pos;
  }
  *value = v;
  return *pos > start;
}

void SkipSpaces(std::string_view text, std::size_t* pos) {
  while (*pos < text.size() && text[*pos] == ' ') ++*pos;
}

// item is the text between the braces: index[,width][:format]
bool RenderItem(std::string_view item, const FormatArg* args, std::size_t count, std::string* out) {
  std::size_t pos = 0;
  std::size_t index = 0;
  // An index without an argument fails here, before args is read. Nothing is appended to out until
  // the whole item has succeeded, so the caller can copy it literally after a failure.
  if (!ParseNumber(item, &pos, &index) || index >= count) return false;
  SkipSpaces(item, &pos);
  bool leftAlign = false;
  std::size_t width = 0;
  if (pos < item.size() && item[pos] == ',') {
    ++pos;
    SkipSpaces(item, &pos);
    if (pos < item.size() && item[pos] == '-') {
      leftAlign = true;
      ++pos;
    }
    if (!ParseNumber(item, &pos, &width) || width > kMaxWidth) return false;
    SkipSpaces(item, &pos);
  }
  std::string_view pattern;
  if (pos < item.size()) {
    // Only a format may follow the index and width; other leftover text makes the item malformed.
    if (item[pos] != ':') return false;
    pattern = item.substr(pos + 1);
  }
  std::string value;
  if (!RenderValue(args[index], pattern, &value)) return false;
  // Width is a minimum counted in bytes: "67.5" in "{0,6}" gets two spaces in front, and a longer
  // value is not cut.
  if (value.size() < width) {
    const std::string pad(width - value.size(), ' ');
    value = leftAlign ? value + pad : pad + value;
  }
  *out += value;
  return true;
}

template <typename Real>
std::string Shortest(Real v, int maxDigits) {
  std::string special;
  if (NonFinite(static_cast<double>(v), &special)) return special;
  // Negative zero compares equal to 0 as well, so it loses its sign here.
  if (v == 0) return "0";
  char buffer[64];
  // Tries ever more digits until the text reads back as v. 67.5 fails as 7e+01 and 6.8e+01 and
  // stops at 6.75e+01.
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(v));
    Real back;
    // A float is read back with strtof, as going through double and narrowing would round twice.
    if constexpr (std::is_same_v<Real, float>) {
      back = std::strtof(buffer, nullptr);
    } else {
      back = std::strtod(buffer, nullptr);
    }
    if (back == v) break;
  }
  return RenderGeneral(ParseScientific(buffer), maxDigits);
}

}  // namespace

// Each factory sets the kind and the one matching field; the others keep their defaults, so a
// reader must go by kind().
FormatArg FormatArg::Signed(std::int64_t v) {
  FormatArg a;
  a.kind_ = Kind::Signed;
  a.signed_ = v;
  return a;
}
FormatArg FormatArg::Unsigned(std::uint64_t v) {
  FormatArg a;
  a.kind_ = Kind::Unsigned;
  a.unsigned_ = v;
  return a;
}
FormatArg FormatArg::Float(float v) {
  FormatArg a;
  a.kind_ = Kind::Float;
  a.float_ = v;
  return a;
}
FormatArg FormatArg::Double(double v) {
  FormatArg a;
  a.kind_ = Kind::Double;
  a.double_ = v;
  return a;
}
FormatArg FormatArg::Bool(bool v) {
  FormatArg a;
  a.kind_ = Kind::Bool;
  a.bool_ = v;
  return a;
}
FormatArg FormatArg::Char(char v) {
  FormatArg a;
  a.kind_ = Kind::Char;
  a.char_ = v;
  return a;
}
FormatArg FormatArg::Text(std::string_view v) {
  FormatArg a;
  a.kind_ = Kind::Text;
  // Only the view is kept, so the characters must outlive the argument.
  a.text_ = v;
  return a;
}

std::string FormatFloat(float v) { return Shortest(v, kFloatRoundTripDigits); }

std::string FormatDouble(double v) { return Shortest(v, kDoubleRoundTripDigits); }

std::string FormatBool(bool v) { return std::string(v ? kTrue : kFalse); }

std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16 * count);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Doubled braces are tested before items, so "{{0}}" prints "{0}" and not the argument.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
    } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      i += 2;
    } else if (c == '{') {
      // Stops at either brace, since an item cannot contain one: "{x{0}" keeps "{x" and then
      // formats "{0}".
      const std::size_t close = pattern.find_first_of("{}", i + 1);
      if (close == std::string_view::npos || pattern[close] == '{') {
        // No item here: keep the brace and carry on from the next character.
        out += c;
        ++i;
        continue;
      }
      const std::string_view item = pattern.substr(i + 1, close - i - 1);
      // With two arguments "{5}" fails and is copied with its braces.
      if (!RenderItem(item, args, count, &out)) out.append(pattern.substr(i, close - i + 1));
      i = close + 1;
    } else {
      // A single '}' outside an item also ends up here and is kept.
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace pf
