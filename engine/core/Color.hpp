/*
 * A plain colour value with per-channel arithmetic, usable in constant expressions except for
 * Lerp. Nothing clamps, so sums and differences can leave 0..1.
 */
#pragma once

namespace pf {

// Linear RGBA, each channel 0..1, as scene data authors it.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Alpha is blended too, and t outside 0..1 extrapolates: from 0 to 1, t = 1.5 gives 1.5.
  static Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
};

}  // namespace pf
