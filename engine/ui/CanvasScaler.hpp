#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/FieldCodec.hpp"

namespace pf {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct FieldCodec<CanvasScaleMode> {
  static bool Read(const nlohmann::json& j, CanvasScaleMode& out, LoadContext& ctx);
};

// Sets how many pixels a canvas unit covers on the canvas of its node. Scaling with the
// screen size (the default) makes the reference resolution fill the screen, blending the
// width and height ratios in log space:
//   scale = exp(lerp(log(w / refW), log(h / refH), matchWidthOrHeight))
// A constant pixel size uses scaleFactor as it is.
class CanvasScaler : public Behaviour {
  PF_BEHAVIOUR(CanvasScaler, Behaviour)

 public:
  CanvasScaleMode ScaleMode() const { return uiScaleMode; }
  void SetScaleMode(CanvasScaleMode mode);
  Vec2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(Vec2 resolution);
  // 0 matches the width, 1 the height; clamped to 0..1 when used.
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match);
  float ConstantScaleFactor() const { return scaleFactor; }
  void SetConstantScaleFactor(float factor);

  // Pixels per canvas unit on a screen of this size; always above 0.
  float ScaleFor(int screenWidth, int screenHeight) const;

 private:
  void Changed();

  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;
  Vec2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;
};

}  // namespace pf
