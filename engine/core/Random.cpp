#include "engine/core/Random.hpp"

#include <random>

namespace pf {
namespace {

// Value() draws one of 2^24 + 1 evenly spaced steps, so 0 and 1 are both reachable and every
// step is exactly representable as a float.
constexpr std::uint32_t kValueSteps = 1u << 24;
constexpr std::uint32_t kValueMask = (1u << 25) - 1;

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// The mapping from raw draws is our own rather than std::uniform_*_distribution, whose
// results differ between standard libraries: a seed gives the same run natively and in the
// browser build.
std::uint32_t Draw() { return static_cast<std::uint32_t>(Generator()()); }

// Uniform in [0, span) for 1 <= span <= 2^32, by rejection.
std::uint64_t Below(std::uint64_t span) {
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t limit = range - range % span;
  for (;;) {
    const std::uint64_t v = Draw();
    if (v < limit) return v % span;
  }
}

}  // namespace

float Random::Value() {
  for (;;) {
    const std::uint32_t v = Draw() & kValueMask;
    if (v <= kValueSteps) return static_cast<float>(v) / static_cast<float>(kValueSteps);
  }
}

float Random::Range(float min, float max) {
  const float t = Value();
  if (t >= 1.0f) return max;
  const float v = min + (max - min) * t;
  // Rounding may step just past a bound; keep the promise of the closed range.
  const float low = min < max ? min : max;
  const float high = min < max ? max : min;
  return v < low ? low : (v > high ? high : v);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min);
  const std::uint64_t pick = Below(static_cast<std::uint64_t>(span));
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace pf
