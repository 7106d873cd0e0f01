/*
 * Holds a number in a range and maps it to anchors and back. Pointer, keys and setters meet in
 * Set, which clamps, stores, moves the fill and handle, and then notifies. Pointer input goes the
 * other way, from a pixel through the parent rectangle to a 0 to 1 fraction. Direction is reduced
 * to an axis and a reversed flag, which drawing, dragging and keys all have to apply alike.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/Input.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/NamedEnum.hpp"
#include "engine/ui/PointerSystem.hpp"
#include "engine/ui/UiTree.hpp"

namespace pf {

namespace {
// In the order of SliderDirection, because Read casts the index straight to the enum.
constexpr const char* kDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
constexpr float kKeyStepFraction = 0.1f;
}  // namespace

bool FieldCodec<SliderDirection>::Read(const nlohmann::json& j, SliderDirection& out, LoadContext& ctx) {
  int v = 0;
  if (!detail::ReadNamedEnum(j, kDirectionNames, 4, v, ctx)) return false;
  out = static_cast<SliderDirection>(v);
  return true;
}

PF_DEFINE_BEHAVIOUR(Slider) {
  type.Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Method("SetValue", &Slider::SetValue);
}

float Slider::Clamped(float v) const {
  // The min and max calls keep the bounds ordered, which std::clamp requires, even if minValue is
  // above maxValue.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  return v;
}

// Rounds again because a value loaded from scene data may not have passed through Clamped yet.
float Slider::Value() const { return wholeNumbers ? std::round(value) : value; }

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float next = Clamped(v);
  // Besides saving work, this ends feedback: two sliders that set each other through listeners
  // stop once the values agree.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  Node().OwnerWorld().MarkVisualChange();
  // Comes last, so listeners already see the stored value and the moved handle.
  if (notify) onValueChanged.Invoke(next);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero below. Otherwise 12.5 in 10 to 20 gives 0.25.
  if (minValue == maxValue) return 0.0f;
  return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
  if (minValue == v) return;
  minValue = v;
  Set(value, true);
  // Needed although Set also does it, since Set returns early when the value stays. With value 5,
  // raising the maximum from 10 to 20 keeps the value but moves the handle from 0.5 to 0.25.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (maxValue == v) return;
  maxValue = v;
  Set(value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  if (wholeNumbers == whole) return;
  wholeNumbers = whole;
  Set(value, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
  if (direction == d) return;
  direction = d;
  UpdateVisuals();
}

void Slider::SetFillRect(LayoutRect* rect) {
  fillRect = Ref<LayoutRect>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(LayoutRect* rect) {
  handleRect = Ref<LayoutRect>(rect);
  UpdateVisuals();
}

float Slider::StepSize() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * kKeyStepFraction; }

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const int axis = Axis();
  // Anchors run from left and bottom, so reversed directions mirror the fraction: 0.25 in
  // RightToLeft puts the handle at 0.75 and the fill from 0.75 to 1.
  const float at = Reversed() ? 1.0f - t : t;
  if (LayoutRect* fill = fillRect.Get()) {
    Vec2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
    // The fill stays attached to the edge where the value starts, and only its other edge moves.
    float& moving = Reversed() ? (axis == 0 ? min.x : min.y) : (axis == 0 ? max.x : max.y);
    moving = at;
    fill->SetAnchors(min, max);
  }
  if (LayoutRect* handle = handleRect.Get()) {
    Vec2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
    if (axis == 0) min.x = max.x = at;
    else min.y = max.y = at;
    handle->SetAnchors(min, max);
  }
}

void Slider::OnEnable() {
  // The base call sets the tint. The clamp after it writes value directly, so enabling does not
  // notify listeners.
  Selectable::OnEnable();
  // The value from scene data may lie outside the range.
  value = Clamped(value);
  UpdateVisuals();
}

void Slider::OnUpdate() {
  PointerSystem* pointer = PointerSystem::CurrentOrNull();
  if (pointer == nullptr || pointer->Selected() != this || !IsInteractable()) return;
  const bool horizontal = Axis() == 0;
  const bool less = Input::GetKeyDown(horizontal ? Key::Left : Key::Down);
  const bool more = Input::GetKeyDown(horizontal ? Key::Right : Key::Up);
  // The sign makes keys follow the screen: in RightToLeft over 0 to 1 the step is -0.1, so Left
  // raises the value by 0.1, moving the handle left.
  const float step = StepSize() * (Reversed() ? -1.0f : 1.0f);
  if (less) SetValue(Value() - step);
  if (more) SetValue(Value() + step);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  // The value jumps to the pointer at once, without waiting for a drag.
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::FollowPointer(Vec2 pixel) {
  const LayoutRect* moving = handleRect ? handleRect.Get() : fillRect.Get();
  // Measures against the parent, because the handle or fill itself moves with the value.
  const SceneNode* area = moving && moving->Node().Parent() ? moving->Node().Parent() : &Node();
  const UiPlacement place = UiTree::Resolve(*area);
  Affine2 inverse;
  // A placement squashed to zero scale has no inverse, so the value is left alone.
  if (!place.toScreen.Inverse(inverse)) return;
  const Vec2 local = inverse.Apply(pixel);
  const int axis = Axis();
  const float extent = axis == 0 ? place.rect.width : place.rect.height;
  if (extent <= 0.0f) return;
  // With rect.x -100, width 200 and local.x 50, t is 0.75, or 0.25 when reversed. A pointer beyond
  // the ends is clamped by SetNormalizedValue.
  float t = ((axis == 0 ? local.x - place.rect.x : local.y - place.rect.y)) / extent;
  if (Reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

}  // namespace pf
