#pragma once
#include "engine/scene/ListenerList.hpp"
#include "engine/ui/Selectable.hpp"

namespace pf {

// A control that calls its click listeners when it is clicked while it is interactable
// (its own flag set and no alpha group above forbidding it).
class Button : public Selectable {
  PF_BEHAVIOUR(Button, Selectable)

 public:
  // Scene-authored listeners run first, then those added by code.
  ListenerList<> onClick;

  // What a click does: the listeners, when the button is active, enabled and interactable.
  // Returns whether they ran.
  bool Press();

 protected:
  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace pf
