#pragma once
#include "engine/scene/FieldCodec.hpp"
#include "engine/ui/NamedEnum.hpp"

namespace pf {

// Where content sits inside a rectangle: text in its label, cells in their grid.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
float HorizontalFraction(TextAnchor anchor);
// 0 top, 0.5 middle, 1 bottom (measured down from the top edge).
float VerticalFractionFromTop(TextAnchor anchor);

template <>
struct FieldCodec<TextAnchor> {
  static bool Read(const nlohmann::json& j, TextAnchor& out, LoadContext& ctx);
};

}  // namespace pf
