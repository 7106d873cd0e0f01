/*
 * Keeps the items sorted by start time and, on each move, walks them from the top up to the
 * current timeline time. The base class's MoveTo calls Apply, which eases the elapsed time and
 * hands it to RunTo; a false result travels back and kills the whole sequence. Building stops at
 * the first move, so items_ cannot grow while RunTo holds a reference into it.
 */
#include "engine/tween/SequenceCore.hpp"

#include <algorithm>
#include <cmath>

namespace pf::tween_detail {

namespace {
double NonNegative(double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; }
}  // namespace

// A nested sequence cannot change, so two sequences can never end up inside each other.
bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
  return CanChange() && tween && tween.get() != this && !tween->HasMoved() && !tween->IsFinished() &&
         !tween->IsNested();
}

void SequenceCore::Place(Item item) {
  // upper_bound lands behind items with an equal start, which keeps those in the order they were
  // added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double start, const Item& i) { return start < i.start; });
  // Worked out before item is moved from. The nested delay counts: a 1 s tween with a 0.5 s delay
  // placed at 2 ends at 3.5.
  const double end = item.start + (item.tween ? item.tween->TotalDuration() : 0.0);
  items_.insert(at, std::move(item));
  duration_ = std::max(duration_, end);
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration_, tween); }

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastInsert_, tween); }

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  if (!Accepts(tween)) return false;
  at = NonNegative(at);
  tween->MarkNested();
  lastInsert_ = at;
  Place({at, tween, {}, false});
  return true;
}

void SequenceCore::AppendCallback(std::function<void()> fn) { InsertCallback(duration_, std::move(fn)); }

void SequenceCore::InsertCallback(double at, std::function<void()> fn) {
  if (!CanChange()) return;
  at = NonNegative(at);
  lastInsert_ = at;
  Place({at, nullptr, std::move(fn), false});
}

void SequenceCore::AppendInterval(double seconds) {
  if (!CanChange()) return;
  // The gap's own start: after a 1 s tween and a 2 s interval, Join places at 1 and Append at 3.
  lastInsert_ = duration_;
  duration_ += NonNegative(seconds);
}

void SequenceCore::Kill() {
  if (GetState() == State::Completed) return;
  TweenCore::Kill();
  for (Item& i : items_) {
    if (i.tween) i.tween->Kill();
    i.callback = nullptr;
  }
}

bool SequenceCore::Targets(const Object* target) const {
  if (TweenCore::Targets(target)) return true;
  for (const Item& i : items_)
    if (i.tween && !i.tween->IsFinished() && i.tween->Targets(target)) return true;
  return false;
}

bool SequenceCore::Apply(double local) {
  double s = duration_;
  // With a 4 s timeline, InQuad and local 2, s is 4 * 0.25 = 1. The end skips the ease, so s is
  // then exactly duration_.
  if (duration_ > 0.0 && local < duration_ - kTimeEpsilon && !JumpRequested())
    s = duration_ * EaseValue(ease_, local / duration_);
  // A callback may ask for the jump to the end: run again from the top to the end, so
  // tweens that were passed part way also reach their end values.
  while (true) {
    const bool jumping = JumpRequested();
    if (!RunTo(s)) return false;
    // The jump request is never withdrawn, so there is at most one extra pass.
    if (JumpRequested() == jumping) return true;
    s = duration_;
  }
}

bool SequenceCore::RunTo(double s) {
  const bool jumping = JumpRequested();
  for (std::size_t n = 0; n < items_.size(); ++n) {
    Item& item = items_[n];
    if (item.start > s + kTimeEpsilon) break;
    if (item.tween) {
      if (!item.tween->MoveTo(s - item.start)) return false;
    } else if (!item.fired) {
      // Marked before the call, so a second pass from the top does not run it again.
      item.fired = true;
      std::function<void()> fn = std::move(item.callback);
      item.callback = nullptr;
      if (fn) fn();
    }
    if (IsKilled()) return false;
    if (JumpRequested() != jumping) return true;
  }
  return true;
}

}  // namespace pf::tween_detail
