#pragma once
#include <nlohmann/json_fwd.hpp>

namespace pf {

class LoadContext;

namespace detail {
// Scene data may spell a UI enum by name ("MiddleCenter") or by its number. Reports a bad
// value through the context and returns false.
bool ReadNamedEnum(const nlohmann::json& j, const char* const* names, int count, int& out, LoadContext& ctx);
}  // namespace detail

}  // namespace pf
