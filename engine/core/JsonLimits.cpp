/*
 * Checks a JSON text's size and bracket depth in one pass without parsing it. It does not check
 * that the JSON is well formed: bracket kinds are not matched and unclosed ones pass.
 */
#include "engine/core/JsonLimits.hpp"

namespace pf {

bool JsonShapeWithinLimits(std::string_view text, std::size_t maxBytes, int maxDepth, std::string* why) {
  if (text.size() > maxBytes) {
    if (why != nullptr) {
      *why = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(text.size()) + ")";
    }
    return false;
  }
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    // Brackets inside strings do not count, and an escaped quote does not end the string.
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        if (why != nullptr) *why = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace pf
