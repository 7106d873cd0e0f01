/*
 * Turns a JSON integer in range, or a name matched exactly including case, into an enum index.
 * Other input is reported to the load context with the accepted names, and out stays untouched.
 */
#include "engine/ui/NamedEnum.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/LoadContext.hpp"

namespace pf::detail {

bool ReadNamedEnum(const nlohmann::json& j, const char* const* names, int count, int& out, LoadContext& ctx) {
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    // An integer out of range falls through to the same error as an unknown name.
    if (v >= 0 && v < count) return out = v, true;
  } else if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (int i = 0; i < count; ++i)
      if (s == names[i]) return out = i, true;
  }
  std::string expected = "expected one of";
  for (int i = 0; i < count; ++i) expected += std::string(i ? ", " : " ") + names[i];
  ctx.Fail(expected);
  return false;
}

}  // namespace pf::detail
