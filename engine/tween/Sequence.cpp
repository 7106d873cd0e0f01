/*
 * Passes each building and control call to the shared core behind the handle and returns the
 * handle so that calls chain. An empty handle ignores them all. Timeline changes go through Check,
 * which turns a refusal into a log warning, while ease, delay and target are handed straight to
 * the core.
 */
#include "engine/tween/Sequence.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/TweenMessages.hpp"

namespace pf {

// The text is picked after the attempt, which works because a refused change leaves the core as it
// was. If the core can still change, the added tween was at fault; otherwise the sequence has
// moved, finished or been nested.
bool Sequence::Check(bool accepted) {
  if (!accepted && core_) Log::Warning(core_->CanChange() ? tween_text::kNestRefused : tween_text::kSequenceLocked);
  return accepted;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (core_) Check(core_->Append(tween.core_));
  return *this;
}

Sequence& Sequence::Append(const Sequence& sequence) {
  if (core_) Check(core_->Append(sequence.core_));
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core_) Check(core_->Join(tween.core_));
  return *this;
}

Sequence& Sequence::Join(const Sequence& sequence) {
  if (core_) Check(core_->Join(sequence.core_));
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (core_) Check(core_->Insert(atSeconds, tween.core_));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // The core's method returns nothing, so CanChange is asked first to get the warning.
  if (core_ && Check(core_->CanChange())) core_->AppendCallback(std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (core_ && Check(core_->CanChange())) core_->InsertCallback(atSeconds, std::move(fn));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_ && Check(core_->CanChange())) core_->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
  if (core_) core_->SetEase(ease);
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  if (core_) core_->SetDelay(seconds);
  return *this;
}

Sequence& Sequence::SetTarget(const Object* target) {
  if (core_) core_->SetTarget(target);
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
  // A finished core never runs its end callback again; storing one would only keep its captures
  // alive.
  if (core_ && !core_->IsFinished()) core_->SetOnComplete(std::move(fn));
  return *this;
}

void Sequence::Kill(bool complete) {
  if (!core_ || core_->IsNested()) return;
  if (complete)
    core_->Complete();
  else
    core_->Kill();
}

bool Sequence::IsActive() const { return core_ && !core_->IsFinished(); }

bool Sequence::IsComplete() const {
  return core_ && core_->GetState() == tween_detail::TweenCore::State::Completed;
}

float Sequence::Duration() const { return core_ ? static_cast<float>(core_->Duration()) : 0.0f; }

}  // namespace pf
