#pragma once
#include "engine/core/Color.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PressHandler.hpp"

namespace pf {

// Base of the controls the pointer presses (Button, Slider). It tints its target graphic
// for its state: normal, highlighted (pointer over it), pressed, disabled. The tint
// multiplies the graphic's own colour, which stays as the game set it. The target is the
// targetGraphic field, else the UIImage on the node, else any graphic on it.
class Selectable : public Behaviour, public PressHandler {
  PF_BEHAVIOUR(Selectable, Behaviour)

 public:
  // The control's own flag.
  bool Interactable() const { return interactable; }
  // The own flag, and no alpha group above forbids interaction: whether it reacts now.
  bool IsInteractable() const;
  void SetInteractable(bool value);

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  Color NormalColor() const { return normalColor; }
  Color HighlightedColor() const { return highlightedColor; }
  Color PressedColor() const { return pressedColor; }
  Color DisabledColor() const { return disabledColor; }
  void SetNormalColor(Color c) { normalColor = c; }
  void SetHighlightedColor(Color c) { highlightedColor = c; }
  void SetPressedColor(Color c) { pressedColor = c; }
  void SetDisabledColor(Color c) { disabledColor = c; }

  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return pressed_; }

  // Brings the target's tint in line with the state. The UI refresh calls it before every
  // hit test and every drawing, with what the alpha groups above allow.
  void UpdateTransition(bool groupsAllow);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerLeave(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 private:
  bool GroupsAllow() const;

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace pf
