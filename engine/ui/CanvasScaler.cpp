/*
 * Turns the screen size and the scaler's settings into pixels per canvas unit. The setters store a
 * value and mark a visual change when it differs; the scale itself is computed afresh in ScaleFor,
 * so no cached result needs updating.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/NamedEnum.hpp"

namespace pf {

namespace {
// The order must match CanvasScaleMode, because the index of the name found is cast straight to
// the enum.
constexpr const char* kModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
// Keeps the scale above 0, since Canvas::Size divides by it.
constexpr float kMinScale = 1e-4f;
}  // namespace

bool FieldCodec<CanvasScaleMode>::Read(const nlohmann::json& j, CanvasScaleMode& out, LoadContext& ctx) {
  int v = 0;
  if (!detail::ReadNamedEnum(j, kModeNames, 2, v, ctx)) return false;
  out = static_cast<CanvasScaleMode>(v);
  return true;
}

PF_DEFINE_BEHAVIOUR(CanvasScaler) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

void CanvasScaler::Changed() { Node().OwnerWorld().MarkVisualChange(); }

void CanvasScaler::SetScaleMode(CanvasScaleMode mode) {
  if (uiScaleMode == mode) return;
  uiScaleMode = mode;
  Changed();
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
  if (referenceResolution == resolution) return;
  referenceResolution = resolution;
  Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  // The raw value is compared and stored, so going from 1 to 3 marks a change although both scale
  // alike.
  if (matchWidthOrHeight == match) return;
  matchWidthOrHeight = match;
  Changed();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
  if (scaleFactor == factor) return;
  scaleFactor = factor;
  Changed();
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, kMinScale);
  // The logarithms below need positive ratios; an empty screen or reference falls back to one
  // pixel per unit.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0)
    return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log(static_cast<float>(screenWidth) / referenceResolution.x);
  const float logH = std::log(static_cast<float>(screenHeight) / referenceResolution.y);
  // For a 1600 x 600 screen and an 800 x 600 reference the ratios are 2 and 1, and a match of 0.5
  // gives about 1.41. In log space a doubled width and a halved height cancel out to 1.
  return std::max(std::exp(logW + (logH - logW) * match), kMinScale);
}

}  // namespace pf
