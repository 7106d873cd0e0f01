#pragma once
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/ListenerList.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/Selectable.hpp"

namespace pf {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct FieldCodec<SliderDirection> {
  static bool Read(const nlohmann::json& j, SliderDirection& out, LoadContext& ctx);
};

// A value between minValue and maxValue, shown by a fill rectangle and a handle that the
// slider anchors along its direction. The pointer sets it by pressing and dragging inside
// the handle's (else the fill's, else the slider's own) parent rectangle; the arrow keys
// along its direction step it while it is the selected control (the one pressed last):
// by 1 for whole numbers, else by a tenth of the range.
class Slider : public Selectable {
  PF_BEHAVIOUR(Slider, Selectable)

 public:
  // Called with the new value whenever it changes, except through SetValueWithoutNotify.
  ListenerList<float> onValueChanged;

  float Value() const;
  // Clamps to the range, rounds when whole numbers are set; notifies when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  bool WholeNumbers() const { return wholeNumbers; }
  SliderDirection Direction() const { return direction; }
  // These keep the value inside the new range, and notify when that changes it.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);
  void SetDirection(SliderDirection d);

  LayoutRect* FillRect() const { return fillRect.Get(); }
  LayoutRect* HandleRect() const { return handleRect.Get(); }
  void SetFillRect(LayoutRect* rect);
  void SetHandleRect(LayoutRect* rect);

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  float StepSize() const;
  bool Reversed() const;
  int Axis() const;
  void UpdateVisuals();
  void FollowPointer(Vec2 pixel);

  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  Ref<LayoutRect> fillRect;
  Ref<LayoutRect> handleRect;
};

}  // namespace pf
