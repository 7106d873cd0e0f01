/*
 * Maps progress to an eased value, clamping it to 0..1 first, so overshoot ends exactly at 1.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>

namespace pf {

double EaseValue(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad: {
      if (t < 0.5) return 2.0 * t * t;
      // Mirrors the first half: t = 0.75 gives u = 0.5 and 0.875.
      const double u = 2.0 - 2.0 * t;
      return 1.0 - u * u / 2.0;
    }
  }
  return t;
}

float EaseValue(Ease ease, float t) { return static_cast<float>(EaseValue(ease, static_cast<double>(t))); }

}  // namespace pf
