/*
 * Turns a map of typed values into JSON text and back. Encode sorts the values into one section
 * per type, so the section, not the look of a number, decides the type when Decode reads it.
 * Decode goes from cheap checks to costly ones: limits, parsing, version, then each entry. The
 * first problem discards everything read so far and returns only a reason.
 */
#include "engine/save/VaultCodec.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/JsonLimits.hpp"
#include "engine/save/VaultConstants.hpp"

namespace pf {
namespace {

// float as the number type, so values are written in their shortest float form (0.1, not
// 0.10000000149011612) and parsed straight back to the same float.
using VaultJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Starts from a fresh result, so ok is false and no half-read entries reach the caller.
VaultDecodeResult Fail(std::string why) {
  VaultDecodeResult result;
  result.why = std::move(why);
  return result;
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// A value as it appears in the file, cut short so a warning stays one readable line.
std::string Shown(const VaultJson& value) {
  constexpr std::size_t kMaxShown = 40;
  std::string text = value.dump(-1, ' ', false, VaultJson::error_handler_t::replace);
  // The limit counts bytes of the JSON form, quotes included: a 60-byte value shows its first 40
  // and then the dots.
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

bool ReadInt(const VaultJson& value, std::int32_t* out) {
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    *out = static_cast<std::int32_t>(v);
    return true;
  }
  if (!value.is_number_integer()) return false;
  const auto v = value.get<std::int64_t>();
  // Negative numbers arrive here: -2147483648 is accepted, -2147483649 is not.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  *out = static_cast<std::int32_t>(v);
  return true;
}

bool ReadFloat(const VaultJson& value, float* out) {
  if (value.is_number_float()) {
    *out = value.get<float>();
    return true;
  }
  // Whole numbers are fine in the float section, so a 3 typed by hand reads as 3.0. Beyond 2^24
  // they round to the nearest float: 16777217 becomes 16777216.
  if (value.is_number_unsigned()) {
    *out = static_cast<float>(value.get<std::uint64_t>());
    return true;
  }
  if (value.is_number_integer()) {
    *out = static_cast<float>(value.get<std::int64_t>());
    return true;
  }
  // Only the three texts that FloatToJson writes are accepted, with exact case.
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == vault::kNaNText) {
      *out = std::numeric_limits<float>::quiet_NaN();
    } else if (text == vault::kInfinityText) {
      *out = std::numeric_limits<float>::infinity();
    } else if (text == vault::kNegativeInfinityText) {
      *out = -std::numeric_limits<float>::infinity();
    } else {
      return false;
    }
    return true;
  }
  return false;
}

VaultJson FloatToJson(float v) {
  // Left as numbers, these would be dumped as null, which ReadFloat refuses, and the whole store
  // would be rejected on the next load.
  if (std::isnan(v)) return vault::kNaNText;
  if (std::isinf(v)) return v < 0 ? vault::kNegativeInfinityText : vault::kInfinityText;
  return v;
}

}  // namespace

VaultDecodeResult VaultCodec::Decode(std::string_view text) {
  std::string why;
  if (!JsonShapeWithinLimits(text, vault::kMaxBytes, vault::kMaxDepth, &why)) return Fail(why);
  // Blank text would fail to parse anyway; testing it here gives the clearer reason.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Fail(std::string(vault::kReasonEmpty));
  // With exceptions off, a syntax error yields a discarded value instead of a throw.
  const VaultJson root = VaultJson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Fail(std::string(vault::kReasonNotJson));
  if (!root.is_object()) return Fail(std::string(vault::kReasonNotObject));
  const auto version = root.find(vault::kVersionMember);
  if (version == root.end()) return Fail(std::string(vault::kReasonNoVersion));
  // The type is tested first because get would throw on a string. A version written as 1.0 is a
  // float and is refused.
  if (!version->is_number_integer() || version->get<std::int64_t>() != vault::kFormatVersion) {
    return Fail(std::string(vault::kReasonBadVersion));
  }

  VaultDecodeResult result;
  // Sections may be missing: a store holding just the version decodes to an empty vault.
  for (auto member = root.begin(); member != root.end(); ++member) {
    const std::string& name = member.key();
    if (name == vault::kVersionMember) continue;
    const bool isInt = name == vault::kIntMember;
    const bool isFloat = name == vault::kFloatMember;
    const bool isString = name == vault::kStringMember;
    if (!isInt && !isFloat && !isString) return Fail(std::string(vault::kReasonUnknownMember) + Quoted(name));
    if (!member->is_object()) return Fail(Quoted(name) + std::string(vault::kReasonSectionNotObject));
    for (auto entry = member->begin(); entry != member->end(); ++entry) {
      const std::string& key = entry.key();
      VaultValue value;
      if (isInt) {
        std::int32_t v = 0;
        if (!ReadInt(*entry, &v)) return Fail(name + "." + Quoted(key) + std::string(vault::kReasonNotInt) + Shown(*entry));
        value = v;
      } else if (isFloat) {
        float v = 0.0f;
        if (!ReadFloat(*entry, &v)) {
          return Fail(name + "." + Quoted(key) + std::string(vault::kReasonNotFloat) + Shown(*entry));
        }
        value = v;
      } else {
        if (!entry->is_string()) {
          return Fail(name + "." + Quoted(key) + std::string(vault::kReasonNotString) + Shown(*entry));
        }
        value = entry->get<std::string>();
      }
      // Sections share one map, so emplace fails when an earlier section already held the key, as
      // with "k" under both int and string.
      if (!result.entries.emplace(key, std::move(value)).second) {
        return Fail(std::string(vault::kReasonTwoTypes) + Quoted(key));
      }
    }
  }
  result.ok = true;
  return result;
}

std::string VaultCodec::Encode(const VaultEntries& entries) {
  // Made as objects up front, so a section without entries is written as {} rather than null.
  VaultJson ints = VaultJson::object();
  VaultJson floats = VaultJson::object();
  VaultJson strings = VaultJson::object();
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      ints[key] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      floats[key] = FloatToJson(*f);
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  VaultJson root = VaultJson::object();
  root[vault::kVersionMember] = vault::kFormatVersion;
  root[vault::kIntMember] = std::move(ints);
  root[vault::kFloatMember] = std::move(floats);
  root[vault::kStringMember] = std::move(strings);
  // Both the entries and the JSON objects are sorted maps, so equal vaults give identical text.
  std::string text = root.dump(2, ' ', false, VaultJson::error_handler_t::replace);
  text += '\n';
  return text;
}

}  // namespace pf
