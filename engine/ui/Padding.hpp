#pragma once
#include "engine/scene/FieldCodec.hpp"

namespace pf {

// Space kept free inside a rectangle's edges, in canvas units. Scene data writes it as
// [left, right, top, bottom].
struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  constexpr bool operator==(const Padding&) const = default;
};

template <>
struct FieldCodec<Padding> {
  static bool Read(const nlohmann::json& j, Padding& out, LoadContext& ctx) {
    float v[4];
    if (!detail::ReadFloats(j, v, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
};

}  // namespace pf
