/*
 * Passes calls on a tween handle to the shared core; an empty handle ignores them and reports
 * inactive, incomplete and zero length.
 */
#include "engine/tween/Tween.hpp"

#include "engine/tween/TweenCore.hpp"

namespace pf {

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->SetEase(ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->SetDelay(seconds);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_ && !core_->IsFinished()) core_->SetOnComplete(std::move(fn));
  return *this;
}

void Tween::Kill(bool complete) {
  // A nested core killed alone would fail its next MoveTo and so stop the whole sequence around
  // it.
  if (!core_ || core_->IsNested()) return;
  if (complete)
    core_->Complete();
  else
    core_->Kill();
}

bool Tween::IsActive() const { return core_ && !core_->IsFinished(); }

bool Tween::IsComplete() const { return core_ && core_->GetState() == tween_detail::TweenCore::State::Completed; }

float Tween::Duration() const { return core_ ? static_cast<float>(core_->Duration()) : 0.0f; }

}  // namespace pf
