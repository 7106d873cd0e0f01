/*
 * Holds a graphic's own colour apart from its state tint and multiplies the two only when
 * DrawColor is asked, so a tint can change or go without losing the colour.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/LayoutRect.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(Graphic) {
  type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::OnCreate() {
  // A LayoutRect already on the node is kept as it is.
  if (GetBehaviour<LayoutRect>() == nullptr) Node().AddBehaviour<LayoutRect>();
}

void Graphic::MarkChanged() { Node().OwnerWorld().MarkVisualChange(); }

void Graphic::SetColor(Color c) {
  if (color == c) return;
  color = c;
  MarkChanged();
}

void Graphic::SetTransitionTint(Color tint) {
  if (transitionTint_ == tint) return;
  transitionTint_ = tint;
  MarkChanged();
}

Color Graphic::DrawColor() const {
  // Multiplied channel by channel: a red of 0.8 under a tint of 0.5 draws as 0.4.
  return {color.r * transitionTint_.r, color.g * transitionTint_.g, color.b * transitionTint_.b,
          color.a * transitionTint_.a};
}

}  // namespace pf
