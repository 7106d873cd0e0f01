#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/scene/World.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"

namespace pf {

// The tween facility: plays every tween and sequence once per frame, in the world's tween
// phase (after timed routines), by that frame's delta of game time, so tweens stand still
// while the game is paused.
//
// It starts on first use (Init, or any call that makes a tween) and attaches itself to the
// current World. When that world is destroyed it discards everything without callbacks,
// forgets the world and goes back to its default settings; the next use attaches it to
// whichever world is current then.
//
// Timing: a tween or sequence made in frame N first moves in frame N's tween phase, by
// frame N's delta (so its first frame already shows progress); one made during the tween
// phase itself (in a callback) first moves in the next frame. After its delay it reads its
// start value; at its end it sets exactly the end value, then runs OnComplete.
//
// Everything may be called from inside a tween's callback, Clear included.
class Tweens final : public FrameSystem {
 public:
  // Idempotent. Attaches to World::Current() if there is one.
  static void Init();
  // Attached to a world, so tweens will play.
  static bool IsInitialised();

  // A tween of a value through getter and setter. target (may be nullptr) is the object the
  // tween animates: Kill(target) finds it by that, and once target is destroyed the tween
  // ends silently; getter and setter are never called after that. Eased by DefaultEase().
  static Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration);
  static Tween To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                  float duration);
  static Tween To(const Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                  float duration);
  static Sequence NewSequence();

  // Stops every tween and sequence on target (for a sequence: its own target or that of a
  // tween nested in it). Without complete they stop where they are and no callback runs;
  // with complete they jump to their end values and run their remaining callbacks.
  // Returns how many top-level tweens and sequences were stopped.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Discards every tween and sequence at once, without callbacks. The facility stays ready.
  static void Clear();

  // The ease of tweens made from now on; OutQuad unless changed.
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();

  // Top-level tweens and sequences not yet finished.
  static int ActiveCount();
  static bool IsTweening(const Object* target);

  ~Tweens() override;
  void OnTweenPhase(float delta) override;
  void OnWorldDestroyed() override;

 private:
  Tweens() = default;
  static Tweens& Instance();
  template <typename T>
  static Tween Make(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T to,
                    float duration);
  void Attach();
  void Add(std::shared_ptr<tween_detail::TweenCore> core);
  int Stop(const Object* target, bool all, bool complete);
  void DiscardAll();

  World* world_ = nullptr;
  std::vector<std::shared_ptr<tween_detail::TweenCore>> playing_;
  std::vector<std::shared_ptr<tween_detail::TweenCore>> fresh_;  // made since the last tween phase began
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace pf
