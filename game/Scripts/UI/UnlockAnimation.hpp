#pragma once

#include "engine/core/Quat.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

// Shows something being unlocked: the locked object shakes for shakeDuration seconds,
// returns exactly to its pose, and is replaced by the unlocked object. Knows nothing of
// what the two objects show.
class UnlockAnimation : public pf::Behaviour {
  PF_BEHAVIOUR(UnlockAnimation, pf::Behaviour)
 public:
  // Scene-configured, in this order. The locked object must be a UI rectangle.
  pf::Ref<pf::SceneNode> lockedObject;
  pf::Ref<pf::SceneNode> unlockedObject;
  float shakeDuration = 1.0f;
  // Largest offset on x and on y in one frame, in local units; z never moves.
  float shakeIntensity = 10.0f;
  // Kept for scene data; the switch itself is instant.
  float fadeOutDuration = 0.8f;

  // Starts the shake-then-switch sequence. A sequence already running is stopped first
  // (its object put back in place). Does nothing when the objects were not set up.
  void PlayUnlockAnimation();

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  pf::Routine AnimationSequence();
  pf::Routine ShakeLocked();
  void SwitchToUnlocked();
  // Puts the locked object back where the running shake found it.
  void RestorePose();

  bool ready_ = false;
  bool shaking_ = false;
  pf::Vec3 restPosition_;
  pf::Quat restRotation_;
  pf::RoutineHandle sequence_;
  pf::RoutineHandle shake_;
};

}  // namespace game
