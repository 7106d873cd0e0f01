#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace pf {

// Number forms as the game's messages show them.
// The shortest text that reads back as the same float: 60, 67.5, 0.1, 0.8f -> "0.8".
// Scientific form ("1E-05", "1E+10") below 0.0001 and from 10^9 (or more digits than
// that) upwards. Negative zero prints "0"; NaN and infinities print "NaN", "Infinity",
// "-Infinity".
std::string FormatFloat(float v);
// As FormatFloat, reading back as the same double; scientific from 10^17 upwards.
std::string FormatDouble(double v);
std::string FormatBool(bool v);  // "True" / "False"

// One argument of Format, referring to (not copying) the caller's value.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, Text };

  static FormatArg Signed(std::int64_t v);
  static FormatArg Unsigned(std::uint64_t v);
  static FormatArg Float(float v);
  static FormatArg Double(double v);
  static FormatArg Bool(bool v);
  static FormatArg Char(char v);
  static FormatArg Text(std::string_view v);

  Kind kind() const { return kind_; }
  std::int64_t signedValue() const { return signed_; }
  std::uint64_t unsignedValue() const { return unsigned_; }
  float floatValue() const { return float_; }
  double doubleValue() const { return double_; }
  bool boolValue() const { return bool_; }
  char charValue() const { return char_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_ = Kind::Text;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  float float_ = 0.0f;
  double double_ = 0.0;
  bool bool_ = false;
  char char_ = 0;
  std::string_view text_;
};

namespace format_detail {
template <typename>
inline constexpr bool kUnsupported = false;

template <typename T>
FormatArg MakeArg(const T& value) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return FormatArg::Bool(value);
  } else if constexpr (std::is_same_v<U, char>) {
    return FormatArg::Char(value);
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    return FormatArg::Signed(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<U>) {
    return FormatArg::Unsigned(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<U, float>) {
    return FormatArg::Float(value);
  } else if constexpr (std::is_floating_point_v<U>) {
    return FormatArg::Double(static_cast<double>(value));
  } else if constexpr (std::is_array_v<U>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>, "Format: only char arrays are text");
    return FormatArg::Text(std::string_view(value));
  } else if constexpr (std::is_pointer_v<U> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, char>) {
    return FormatArg::Text(value == nullptr ? std::string_view() : std::string_view(value));
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    return FormatArg::Text(std::string_view(value));
  } else {
    static_assert(kUnsupported<U>, "Format: argument type not supported (integers, float, double, bool, text)");
    return FormatArg::Text({});
  }
}
}  // namespace format_detail

// Composite formatting: "{0}" is replaced by the first argument, "{1}" by the second and so
// on; "{{" and "}}" are literal braces. Integers print in decimal, float and double in the
// shortest forms above, bool as True/False, char as the character, text as is.
// "{0,6}" / "{0,-6}" pad to a width (right / left aligned).
// "{0:00}" rounds a number to an integer (half away from zero) and zero-pads the integer
// part to two digits; "{0:0.0}" keeps one decimal, "{0:000.00}" pads to three integer digits
// and keeps two decimals, and so on. A float is first taken to 7 significant digits and a
// double to 15, as the game's messages always did, so 0.15f with "0.0" gives "0.2".
// An item that is malformed, names an argument that is not there or has a format the
// argument cannot take is copied literally. Never fails.
std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(pattern, nullptr, 0);
  } else {
    const FormatArg list[] = {format_detail::MakeArg(args)...};
    return FormatArgs(pattern, list, sizeof...(Args));
  }
}

}  // namespace pf
