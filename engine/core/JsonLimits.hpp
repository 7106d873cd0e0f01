#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace pf {

// A cheap scan to run before handing untrusted text to a JSON parser: false when the text
// is longer than maxBytes or opens arrays/objects deeper than maxDepth (outside strings).
// It does not check that the text is valid JSON; the parser does that. On false, *why (when
// given) says which limit was broken.
bool JsonShapeWithinLimits(std::string_view text, std::size_t maxBytes, int maxDepth, std::string* why);

}  // namespace pf
