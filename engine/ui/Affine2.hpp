#pragma once
#include "engine/core/Vec2.hpp"

namespace pf {

// A 2D affine map p' = (a x + c y + tx, b x + d y + ty): the columns (a, b) and (c, d) are
// where the unit axes go. Composes node-local units down to screen pixels.
struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after o: (this * o)(p) == this(o(p)).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  // False (and out untouched) when the map squashes everything onto a line or a point.
  bool Inverse(Affine2& out) const {
    const float det = Determinant();
    if (det > -1e-12f && det < 1e-12f) return false;
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace pf
