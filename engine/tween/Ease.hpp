#pragma once

namespace pf {

// Easing of a tween's progress. Every ease maps 0 to 0 and 1 to exactly 1.
enum class Ease {
  Linear,
  InQuad,     // t^2: starts slow
  OutQuad,    // 1 - (1 - t)^2: ends slow; the default of single tweens
  InOutQuad,  // slow at both ends, half way at t = 0.5
};

// The eased progress for t in 0..1 (t is clamped).
float EaseValue(Ease ease, float t);
double EaseValue(Ease ease, double t);

}  // namespace pf
