/*
 * Keeps the hovered and pressed flags from pointer hooks and turns them, together with the enabled
 * state, the own flag and the alpha groups above, into one tint on the target graphic. Nearly
 * every state change ends in UpdateTransition, which recomputes the tint from scratch. The colour
 * setters only store, so a new colour shows at the next update.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/AlphaGroup.hpp"
#include "engine/ui/UIImage.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(Selectable) {
  type.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const { return interactable && GroupsAllow(); }

bool Selectable::GroupsAllow() const {
  // Starts at the control's own node. One enabled group that forbids interaction is enough; a
  // nearer group cannot allow it again.
  for (const SceneNode* n = &Node(); n != nullptr; n = n->Parent()) {
    const AlphaGroup* g = n->GetBehaviour<AlphaGroup>();
    if (g != nullptr && g->Enabled() && !g->Interactable()) return false;
  }
  return true;
}

void Selectable::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  // Drops a press in progress, so enabling the control again does not bring back the pressed tint.
  if (!value) pressed_ = false;
  UpdateTransition(GroupsAllow());
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  if (UIImage* image = GetBehaviour<UIImage>()) return image;
  return GetBehaviour<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  Graphic* old = TargetGraphic();
  targetGraphic = Ref<Graphic>(graphic);
  // Resets the graphic that is no longer tinted. The target is resolved again because a null
  // argument falls back to a graphic on the node, which may be the old one.
  if (old != nullptr && old != TargetGraphic()) old->SetTransitionTint(Color::White());
  UpdateTransition(GroupsAllow());
}

void Selectable::UpdateTransition(bool groupsAllow) {
  Graphic* target = TargetGraphic();
  if (target == nullptr) return;
  Color tint = normalColor;
  // The first match wins: a control both pressed and hovered shows pressedColor, and a disabled
  // one shows disabledColor even under the pointer. White leaves the graphic's own colour
  // unchanged.
  if (!IsActiveAndEnabled())
    tint = Color::White();
  else if (!interactable || !groupsAllow)
    tint = disabledColor;
  else if (pressed_)
    tint = pressedColor;
  else if (hovered_)
    tint = highlightedColor;
  target->SetTransitionTint(tint);
}

void Selectable::OnEnable() { UpdateTransition(GroupsAllow()); }

void Selectable::OnDisable() {
  hovered_ = false;
  pressed_ = false;
  UpdateTransition(GroupsAllow());
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  UpdateTransition(GroupsAllow());
}

void Selectable::OnPointerLeave(const PointerEvent&) {
  // The pressed flag stays, so a press dragged off the control keeps its tint until the release.
  hovered_ = false;
  UpdateTransition(GroupsAllow());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateTransition(GroupsAllow());
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  UpdateTransition(GroupsAllow());
}

}  // namespace pf
