#pragma once
#include <string_view>

namespace pf {

// A plain name: letters, digits and '_', not starting with a digit, at most 64 long.
// Scene and asset names must be identifiers before they go anywhere near a file path.
inline bool IsIdentifier(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  if (s.front() >= '0' && s.front() <= '9') return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace pf
