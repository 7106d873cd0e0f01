#pragma once

#include <cstdint>

namespace pfgen {

// SplitMix64: a fixed, portable generator so every run scatters stars, leaves and noise
// identically. Never seed it from the clock.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // Uniform in [-1, 1).
  double signedUnit() { return uniform() * 2.0 - 1.0; }

 private:
  std::uint64_t state_;
};

}  // namespace pfgen
