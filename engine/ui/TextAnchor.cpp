/*
 * Treats the anchor as an index into a three by three grid, row by row from the top, so the enum's
 * order must not change. MiddleRight is 5: 5 % 3 gives 1.0 across, 5 / 3 gives 0.5 down.
 */
#include "engine/ui/TextAnchor.hpp"

namespace pf {

namespace {
// Must match the enum's order, as Read casts the index.
constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}  // namespace

float HorizontalFraction(TextAnchor anchor) { return 0.5f * static_cast<float>(static_cast<int>(anchor) % 3); }

float VerticalFractionFromTop(TextAnchor anchor) { return 0.5f * static_cast<float>(static_cast<int>(anchor) / 3); }

bool FieldCodec<TextAnchor>::Read(const nlohmann::json& j, TextAnchor& out, LoadContext& ctx) {
  int v = 0;
  if (!detail::ReadNamedEnum(j, kNames, 9, v, ctx)) return false;
  out = static_cast<TextAnchor>(v);
  return true;
}

}  // namespace pf
