/*
 * Takes a tween from waiting through running to completed or killed. Advance adds up frame deltas
 * for a top-level core, while a sequence calls MoveTo with times of its own; both then share one
 * path through delay, OnStart, Apply and the end callback. User code may run inside that path, so
 * the state is checked again after each step.
 */
#include "engine/tween/TweenCore.hpp"

#include <algorithm>
#include <cmath>

namespace pf::tween_detail {

namespace {
// Counts a core as busy while its own code (and so its callbacks) runs.
struct BusyScope {
  explicit BusyScope(int& n) : n_(n) { ++n_; }
  ~BusyScope() { --n_; }
  int& n_;
};
}  // namespace

TweenCore::TweenCore(const Object* target, Ease ease) : ease_(ease) { SetTarget(target); }

void TweenCore::SetDelay(double seconds) {
  if (moved_ || nested_) return;
  delay_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void TweenCore::SetTarget(const Object* target) {
  target_ = Ref<const Object>(target);
  targetKey_ = target;
  hasTarget_ = target != nullptr;
}

void TweenCore::Advance(double delta) {
  if (IsFinished()) return;
  elapsed_ = std::min(elapsed_ + std::max(0.0, delta), TotalDuration());
  MoveTo(elapsed_);
}

bool TweenCore::MoveTo(double t) {
  if (state_ == State::Killed) return false;
  if (state_ == State::Completed) return true;
  moved_ = true;
  // Tested before the delay, so a tween whose target is gone ends without waiting the delay out.
  if (TargetGone()) {
    Kill();
    return false;
  }
  if (!jumpToEnd_ && t < delay_ - kTimeEpsilon) return true;
  BusyScope busy(busy_);
  if (state_ == State::Waiting) {
    state_ = State::Running;
    OnStart();
    if (IsKilled()) return false;
  }
  const double duration = Duration();
  // With a delay of 0.5 and a duration of 1, t = 0.75 gives local 0.25.
  double local = std::clamp(t - delay_, 0.0, duration);
  if (jumpToEnd_) local = duration;
  if (!Apply(local) || IsKilled()) {
    Kill();
    return false;
  }
  if (!jumpToEnd_ && local < duration - kTimeEpsilon) return true;
  // Set before the callback runs, so a Kill or Complete made from inside it does nothing.
  state_ = State::Completed;
  if (onComplete_) {
    std::function<void()> fn = std::move(onComplete_);
    onComplete_ = nullptr;
    fn();
  }
  return true;
}

void TweenCore::Kill() {
  if (state_ == State::Completed) return;
  state_ = State::Killed;
  onComplete_ = nullptr;
}

void TweenCore::Complete() {
  if (IsFinished()) return;
  jumpToEnd_ = true;
  if (busy_ > 0) return;  // the running MoveTo sees the request when the callback returns
  MoveTo(TotalDuration());
  if (!IsFinished()) Kill();
}

bool TweenCore::Targets(const Object* target) const {
  return hasTarget_ && target != nullptr && targetKey_ == target && target_;
}

}  // namespace pf::tween_detail
