#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.hpp"

namespace pf {

namespace tween_detail {
class TweenCore;
}

// A handle to a single tween made by Tweens::To (or a UI helper). Copies refer to the same
// tween; a handle stays safe to use after its tween has finished or was discarded (every
// call is then ignored). Settings return the handle so they chain:
//   Tweens::To(...).SetEase(Ease::InQuad).SetDelay(0.2f).OnComplete([this] { ... });
// A tween starts playing by itself in the next tween phase of the frame loop; put it into a
// Sequence before then if it should play there instead.
class Tween {
 public:
  Tween() = default;  // empty: refers to no tween

  Tween& SetEase(Ease ease);
  // Seconds of game time before the tween starts (and reads its start value). Only before
  // it has started and while it is not inside a sequence.
  Tween& SetDelay(float seconds);
  // Runs once when the tween reaches its end (not when it is killed without completing).
  Tween& OnComplete(std::function<void()> fn);
  // Stops this tween; with complete, it first jumps to its end value and runs OnComplete.
  // Ignored for a tween inside a sequence: control the sequence instead.
  void Kill(bool complete = false);

  explicit operator bool() const { return core_ != nullptr; }
  // Not yet finished: waiting, in its delay or running.
  bool IsActive() const;
  // Reached its end (by playing or by a completing kill).
  bool IsComplete() const;
  float Duration() const;

 private:
  friend class Tweens;
  friend class Sequence;
  explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<tween_detail::TweenCore> core_;
};

}  // namespace pf
