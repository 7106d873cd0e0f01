#pragma once
#include <cstdint>

namespace pf {

// The one shared generator of the game (std::mt19937), seeded from std::random_device when
// first used. Tests call Seed to make a run repeatable.
class Random {
 public:
  // Uniform in [min, max], both bounds included. With min > max the range is [max, min].
  static float Range(float min, float max);
  // Uniform in [min, maxExclusive); returns min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  // Uniform in [0, 1], both bounds included.
  static float Value();
  static void Seed(std::uint32_t seed);
};

}  // namespace pf
