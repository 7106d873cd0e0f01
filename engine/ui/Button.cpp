/*
 * Exposes onClick to scene data and sends pointer clicks through Press, so both routes obey the
 * same checks.
 */
#include "engine/ui/Button.hpp"

#include "engine/scene/TypeBuilder.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(Button) { type.Field("onClick", &Button::onClick); }

bool Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace pf
