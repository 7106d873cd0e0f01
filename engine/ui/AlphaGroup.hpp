#pragma once
#include "engine/scene/Behaviour.hpp"

namespace pf {

// Fades and gates everything at and below its node. alpha (0..1) multiplies the colour of
// every graphic below, groups nested in groups multiply. blocksRaycasts false lets the
// pointer pass through the whole group; interactable false keeps the buttons and sliders
// below from reacting, while they still catch the pointer.
class AlphaGroup : public Behaviour {
  PF_BEHAVIOUR(AlphaGroup, Behaviour)

 public:
  float Alpha() const { return alpha; }
  // Clamped to 0..1.
  void SetAlpha(float value);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value);

 private:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace pf
