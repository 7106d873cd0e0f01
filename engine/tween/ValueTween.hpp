#pragma once
#include <functional>
#include <utility>

#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/tween/TweenCore.hpp"

namespace pf::tween_detail {

inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Color Interpolate(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// Animates one value through a getter and a setter, from the value read at its start to
// a fixed end value. The getter and setter are only called while the target is alive.
template <typename T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, double duration, Ease ease)
      : TweenCore(target, ease), get_(std::move(get)), set_(std::move(set)), to_(to), duration_(duration) {}

  double Duration() const override { return duration_; }

 protected:
  void OnStart() override {
    if (get_) from_ = get_();
  }
  bool Apply(double local) override {
    if (TargetGone()) return false;
    if (!set_) return true;
    if (duration_ <= 0.0 || local >= duration_ - kTimeEpsilon) {
      set_(to_);  // exact, not a lerp that may land one ulp short
    } else {
      set_(Interpolate(from_, to_, static_cast<float>(EaseValue(ease_, local / duration_))));
    }
    return true;
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_{};
  T to_;
  double duration_;
};

}  // namespace pf::tween_detail
