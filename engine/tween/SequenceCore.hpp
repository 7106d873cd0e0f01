#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace pf::tween_detail {

// A timeline of nested tweens and callbacks. The sequence's own ease maps its elapsed time
// onto the timeline; each nested tween then applies its own ease within its span.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() : TweenCore(nullptr, Ease::Linear) {}

  double Duration() const override { return duration_; }
  // Places a fresh tween at a time on the timeline. False when the tween cannot be nested.
  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  void AppendCallback(std::function<void()> fn);
  void InsertCallback(double at, std::function<void()> fn);
  void AppendInterval(double seconds);
  // Changes are refused (false) once the sequence has started to move.
  bool CanChange() const { return !HasMoved() && !IsFinished() && !IsNested(); }
  bool Accepts(const std::shared_ptr<TweenCore>& tween) const;

  void Kill() override;
  bool Targets(const Object* target) const override;

 protected:
  bool Apply(double local) override;

 private:
  struct Item {
    double start = 0.0;
    std::shared_ptr<TweenCore> tween;  // or else a callback
    std::function<void()> callback;
    bool fired = false;
  };
  void Place(Item item);
  bool RunTo(double s);

  std::vector<Item> items_;  // by start time, then in the order they were added
  double duration_ = 0.0;
  double lastInsert_ = 0.0;
};

}  // namespace pf::tween_detail
