#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

namespace pf {

class Object;
namespace tween_detail {
class SequenceCore;
}

// A handle to a timeline of tweens and callbacks, made by Tweens::NewSequence(). It starts
// playing by itself in the next tween phase; build it in the same frame. Once it has
// started it cannot be changed (changes are ignored with a warning).
//   seq.Append(a).Join(b)          a and b start together at the current end
//      .AppendCallback(fn)         fn runs when the timeline reaches the end of a and b
//      .Append(c)                  c starts after a and b
//      .SetEase(Ease::InOutQuad)   eases the whole timeline; a, b, c keep their own eases
// Only fresh tweens can be added: never played, not finished, not in another sequence.
// Each nested tween reads its start value when the timeline reaches it. Callbacks at the
// same time as tweens run after the tweens added before them and before those added after.
class Sequence {
 public:
  Sequence() = default;  // empty: refers to no sequence

  // At the current end of the timeline.
  Sequence& Append(const Tween& tween);
  Sequence& Append(const Sequence& sequence);
  // At the start of whatever was added last (tween, callback or interval).
  Sequence& Join(const Tween& tween);
  Sequence& Join(const Sequence& sequence);
  // At a time (seconds) on the timeline.
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  // Empty time at the end.
  Sequence& AppendInterval(float seconds);

  // Eases the whole timeline; Linear unless set.
  Sequence& SetEase(Ease ease);
  Sequence& SetDelay(float seconds);
  // The sequence counts as a tween of target for Tweens::Kill, and ends silently once the
  // target is destroyed; pass the behaviour whose members the callbacks touch. A sequence
  // also counts as a tween of every target of the tweens nested in it.
  Sequence& SetTarget(const Object* target);
  Sequence& OnComplete(std::function<void()> fn);
  // As Tween::Kill: with complete, every remaining tween jumps to its end and every
  // callback still due runs, in timeline order.
  void Kill(bool complete = false);

  explicit operator bool() const { return core_ != nullptr; }
  bool IsActive() const;
  bool IsComplete() const;
  // The timeline's length in seconds, without the delay.
  float Duration() const;

 private:
  friend class Tweens;
  explicit Sequence(std::shared_ptr<tween_detail::SequenceCore> core) : core_(std::move(core)) {}
  bool Check(bool accepted);
  std::shared_ptr<tween_detail::SequenceCore> core_;
};

}  // namespace pf
