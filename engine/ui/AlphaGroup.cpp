/*
 * Publishes the group's fields and its setters to scene data, and turns a real change of alpha or
 * interactability into a redraw request on the owning world.
 */
#include "engine/ui/AlphaGroup.hpp"

#include <algorithm>

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(AlphaGroup) {
  type.Field("alpha", &AlphaGroup::alpha)
      .Field("interactable", &AlphaGroup::interactable)
      .Field("blocksRaycasts", &AlphaGroup::blocksRaycasts)
      .Method("SetAlpha", &AlphaGroup::SetAlpha)
      .Method("SetInteractable", &AlphaGroup::SetInteractable);
}

void AlphaGroup::SetAlpha(float value) {
  // Clamping comes before the comparison, so setting 1.5 on a group already at 1 counts as no
  // change.
  value = std::clamp(value, 0.0f, 1.0f);
  if (alpha == value) return;
  alpha = value;
  Node().OwnerWorld().MarkVisualChange();
}

void AlphaGroup::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  // The selectables below change their tint on the next UI refresh.
  Node().OwnerWorld().MarkVisualChange();
}

// No visual change is marked, since this flag alters what the pointer hits and not what is drawn.
void AlphaGroup::SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

}  // namespace pf
