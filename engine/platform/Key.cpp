/*
 * Converts between keys and their lower-case names through one table indexed by the enum's value.
 */
#include "engine/platform/Key.hpp"

#include <array>

namespace pf {

namespace {
// The order must match Key: a name left out in the middle would shift all the later ones.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "none", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "return", "escape", "backspace", "tab", "left", "right", "up", "down", "f11"};
}  // namespace

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < static_cast<int>(Key::Count) ? kNames[i] : "none";
}

Key KeyFromName(std::string_view name) {
  // Compares exactly, so "A" is not found while "a" gives Key::A. The search starts past
  // Key::None, which is the fallback anyway.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

}  // namespace pf
