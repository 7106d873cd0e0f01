#pragma once
#include <functional>

#include "engine/scene/Object.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/tween/Ease.hpp"

namespace pf::tween_detail {

// Float deltas summed over frames land a hair either side of a duration; times this close
// count as reached.
inline constexpr double kTimeEpsilon = 1e-6;

// What a single tween and a sequence share: the delay, the ease, the target, the end
// callback and the run state. Handles (Tween, Sequence) and the Tweens manager own these
// through shared pointers, so a core stays valid while a callback discards everything.
class TweenCore {
 public:
  enum class State { Waiting, Running, Completed, Killed };

  TweenCore(const Object* target, Ease ease);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- configuration --------------------------------------------------------------
  void SetEase(Ease ease) { ease_ = ease; }
  Ease GetEase() const { return ease_; }
  // Ignored once the tween has moved or sits in a sequence (its place there is fixed).
  void SetDelay(double seconds);
  double Delay() const { return delay_; }
  void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
  // The object this tween animates (nullptr: none). Once that object is destroyed the
  // tween ends silently, without its callbacks.
  void SetTarget(const Object* target);

  // --- state ------------------------------------------------------------------------
  State GetState() const { return state_; }
  bool IsFinished() const { return state_ == State::Completed || state_ == State::Killed; }
  bool HasMoved() const { return moved_; }
  bool IsNested() const { return nested_; }
  void MarkNested() { nested_ = true; }
  // Length without the delay, and with it.
  virtual double Duration() const = 0;
  double TotalDuration() const { return delay_ + Duration(); }

  // --- running ----------------------------------------------------------------------
  // A top-level tween moves on by the frame's delta.
  void Advance(double delta);
  // Moves to time t since this tween was placed (its delay included). The first move past
  // the delay reads the start values; reaching the end applies the exact end values and
  // runs the end callback. False when the run stops here: killed (also from one of its own
  // callbacks) or the target is gone.
  bool MoveTo(double t);
  // Stops at once, silently, with everything nested in it. A finished tween stays as it is.
  virtual void Kill();
  // Jumps to the end: end values applied, the callbacks still due run in order. Called
  // from inside one of this tween's own callbacks, the jump happens when that returns.
  void Complete();
  // This tween, or something nested in it, animates target (which is still alive).
  virtual bool Targets(const Object* target) const;

 protected:
  // The tween has reached its start (after the delay): read start values here.
  virtual void OnStart() {}
  // Applies local time 0..Duration() (un-eased; the core applies its own ease). False
  // when the run stops.
  virtual bool Apply(double local) = 0;
  bool JumpRequested() const { return jumpToEnd_; }
  bool TargetGone() const { return hasTarget_ && !target_; }
  bool IsKilled() const { return state_ == State::Killed; }

  Ease ease_;

 private:
  Ref<const Object> target_;
  const Object* targetKey_ = nullptr;
  bool hasTarget_ = false;
  double delay_ = 0.0;
  double elapsed_ = 0.0;
  State state_ = State::Waiting;
  bool nested_ = false;
  bool moved_ = false;
  int busy_ = 0;
  bool jumpToEnd_ = false;
  std::function<void()> onComplete_;
};

}  // namespace pf::tween_detail
