#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace pf {

using VaultValue = std::variant<std::int32_t, float, std::string>;
using VaultEntries = std::map<std::string, VaultValue, std::less<>>;

struct VaultDecodeResult {
  bool ok = false;
  VaultEntries entries;
  std::string why;  // when !ok
};

// The text form of a vault:
//   {"version": 1, "int": {"k": 3}, "float": {"f": 0.5}, "string": {"s": "x"}}
// Floats are written in their shortest exact form and read back bit for bit (NaN and
// infinities as the strings "NaN", "Infinity", "-Infinity").
class VaultCodec {
 public:
  // Rejects (ok = false) text over 1 MiB or nested deeper than 64 before parsing, then
  // anything that is not exactly that shape: not an object, a missing or other version, an
  // unknown member, a value of the wrong type, an int outside 32 bits, a key in two sections.
  [[nodiscard]] static VaultDecodeResult Decode(std::string_view text);

  // Invalid UTF-8 in keys or strings is replaced (U+FFFD) rather than failing.
  static std::string Encode(const VaultEntries& entries);
};

}  // namespace pf
