#pragma once
#include <vector>

namespace pf {

// A curve of keys joined by cubic Hermite segments. Scene data may author any keys, so
// values outside 0..1 can occur; callers clamp where they need to.
class EasingCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  EasingCurve() = default;  // no keys: evaluates to 0
  explicit EasingCurve(std::vector<Key> keys);

  // From (0, 0) to (1, 1) with zero slope at both ends: 3t^2 - 2t^3.
  static EasingCurve EaseInOut();
  static EasingCurve Linear();

  // Before the first key the first value holds, after the last key the last value holds.
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace pf
