#pragma once
#include "engine/core/Color.hpp"
#include "engine/scene/Behaviour.hpp"

namespace pf {

// Something a canvas draws in its node's rectangle: an image, a raw image or a text. A
// graphic that is a raycast target catches the pointer (even where it is transparent);
// one that is not lets it through to whatever lies below. A node that gets a graphic
// without a LayoutRect gets a default one (100 x 100 at the parent's centre) with it.
class Graphic : public Behaviour {
  PF_BEHAVIOUR(Graphic, Behaviour)

 public:
  enum class Kind { Image, RawImage, Text };
  virtual Kind GraphicKind() const = 0;

  Color GetColor() const { return color; }
  void SetColor(Color c);
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool target) { raycastTarget = target; }

  // The tint a button or slider lays over the colour for its state (white when none);
  // the colour itself stays what the game set.
  Color TransitionTint() const { return transitionTint_; }
  void SetTransitionTint(Color tint);
  // Colour times transition tint: what is drawn, before the alpha groups above apply.
  Color DrawColor() const;

 protected:
  void OnCreate() override;
  void MarkChanged();

 private:
  Color color = Color::White();
  bool raycastTarget = true;
  Color transitionTint_ = Color::White();
};

}  // namespace pf
