/*
 * Evaluates a keyed curve: the constructor sorts the keys by time, and Evaluate relies on that
 * order to find the two keys around a time by binary search.
 */
#include "engine/core/EasingCurve.hpp"

#include <algorithm>

namespace pf {

EasingCurve::EasingCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // Stable, so keys with equal times keep their authored order.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

EasingCurve EasingCurve::EaseInOut() { return EasingCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

EasingCurve EasingCurve::Linear() { return EasingCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

float EasingCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly later than time; the end checks above ensure it has a predecessor.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  // Tangents are slopes per unit of time, hence the factor span. EaseInOut at 0.25 gives 0.15625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace pf
