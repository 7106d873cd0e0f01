/*
 * Stores a rectangle as a corner and a size, and derives the far corner and the containment test
 * from them.
 */
#pragma once
#include "engine/core/Vec2.hpp"

namespace pf {

// Axis-aligned rectangle; x, y is its minimum corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool operator==(const Rect&) const = default;
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  // All four edges count as inside, so a point on the edge shared by two touching rectangles is in
  // both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

}  // namespace pf
