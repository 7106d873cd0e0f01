/*
 * Shakes the locked object, then swaps it for the unlocked one. PlayUnlockAnimation starts
 * AnimationSequence, which starts ShakeLocked as a second routine, waits for it and makes the
 * switch. The two share the rest pose and the shaking_ flag with RestorePose, which puts the
 * object back when a shake ends, is restarted or is cut off by disabling.
 */
#include "game/Scripts/UI/UnlockAnimation.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/LayoutRect.hpp"

namespace game {

namespace {
constexpr float kMaxTiltDegrees = 5.0f;
constexpr const char* kObjectsMissing = "Locked or Unlocked objects not assigned in UnlockAnimation script!";
constexpr const char* kNoRect = "Locked object must have a LayoutRect component!";
}  // namespace

PF_DEFINE_BEHAVIOUR(UnlockAnimation) {
  type.Field("lockedObject", &UnlockAnimation::lockedObject);
  type.Field("unlockedObject", &UnlockAnimation::unlockedObject);
  type.Field("shakeDuration", &UnlockAnimation::shakeDuration);
  type.Field("shakeIntensity", &UnlockAnimation::shakeIntensity);
  type.Field("fadeOutDuration", &UnlockAnimation::fadeOutDuration);
  type.Method("PlayUnlockAnimation", &UnlockAnimation::PlayUnlockAnimation);
}

void UnlockAnimation::OnCreate() {
  if (!lockedObject || !unlockedObject) {
    pf::Log::Error(kObjectsMissing);
    return;
  }
  if (lockedObject->GetBehaviour<pf::LayoutRect>() == nullptr) {
    pf::Log::Error(kNoRect);
    return;
  }
  // Set only after both checks have passed; PlayUnlockAnimation does nothing without it.
  ready_ = true;
  lockedObject->SetActive(true);
  unlockedObject->SetActive(false);
}

void UnlockAnimation::OnDisable() {
  // Routines stop with the behaviour; never leave the object mid-shake.
  RestorePose();
}

void UnlockAnimation::PlayUnlockAnimation() {
  if (!ready_) return;
  // The shake is a routine of its own, so stopping the sequence alone would leave it running. The
  // pose must be restored before the new start, or the next shake would record a displaced
  // position as its rest pose.
  StopRoutine(sequence_);
  StopRoutine(shake_);
  RestorePose();
  sequence_ = StartRoutine(AnimationSequence());
}

pf::Routine UnlockAnimation::AnimationSequence() {
  shake_ = StartRoutine(ShakeLocked());
  // A shake of no length has already finished; switch in this same frame.
  if (shake_ && pf::World::Current().Routines().IsRunning(shake_)) co_await pf::WaitFor(shake_);
  SwitchToUnlocked();
}

pf::Routine UnlockAnimation::ShakeLocked() {
  pf::SceneNode* target = lockedObject.Get();
  if (target == nullptr) co_return;
  restPosition_ = target->LocalPosition();
  restRotation_ = target->LocalRotation();
  shaking_ = true;
  float elapsed = 0.0f;
  // With shakeDuration 0.5 and frames of 0.25 s, elapsed goes 0, 0.25, 0.5, so two shaken poses
  // are set before the loop ends.
  while (elapsed < shakeDuration) {
    const float rx = pf::Random::Range(-1.0f, 1.0f);
    const float ry = pf::Random::Range(-1.0f, 1.0f);
    const float rz = pf::Random::Range(-kMaxTiltDegrees, kMaxTiltDegrees);
    // Resolved again after each wait, because the node may have gone since the last frame.
    if (pf::SceneNode* node = lockedObject.Get()) {
      // Offsets start from the rest pose, not from the last frame, so they never add up. With
      // shakeIntensity 10 and rx 0.5, x is 5 units from rest.
      node->SetLocalPosition(restPosition_ + pf::Vec3(rx * shakeIntensity, ry * shakeIntensity, 0.0f));
      node->SetLocalRotation(restRotation_ * pf::Quat::FromZDegrees(rz));
    }
    elapsed += pf::Time::DeltaTime();
    co_await pf::NextFrame();
  }
  RestorePose();
}

void UnlockAnimation::SwitchToUnlocked() {
  if (pf::SceneNode* locked = lockedObject.Get()) locked->SetActive(false);
  if (pf::SceneNode* unlocked = unlockedObject.Get()) unlocked->SetActive(true);
}

void UnlockAnimation::RestorePose() {
  // Outside a shake the stored pose may be out of date, so it must not be applied. Clearing the
  // flag also makes a second call do nothing.
  if (!shaking_) return;
  shaking_ = false;
  if (pf::SceneNode* node = lockedObject.Get()) {
    node->SetLocalPosition(restPosition_);
    node->SetLocalRotation(restRotation_);
  }
}

}  // namespace game
