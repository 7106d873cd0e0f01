#pragma once

#include <cstdint>

namespace pfgen {

// An opaque colour with channels in 0..1. Pictures derive shades by mixing so that one
// palette entry yields its highlights and shadows consistently.
struct Rgb {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;

  static constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
  }
  constexpr Rgb mix(Rgb o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
  constexpr Rgb lighter(double t) const { return mix({1.0, 1.0, 1.0}, t); }
  constexpr Rgb darker(double t) const { return mix({0.0, 0.0, 0.0}, t); }
  // Rec. 709 relative luminance of the (gamma-encoded) channels; good enough to pick a
  // contrasting ink for a fill.
  constexpr double luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

}  // namespace pfgen
