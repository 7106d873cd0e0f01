#pragma once
#include <cmath>

#include "engine/core/Vec3.hpp"

namespace pf {

// Rotation as a unit quaternion. A 2D game mostly tilts about z, so the helpers favour that.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat Identity() { return {}; }

  static Quat FromEulerDegrees(Vec3 e) {
    const float k = 3.14159265358979f / 360.0f;
    const float cx = std::cos(e.x * k), sx = std::sin(e.x * k);
    const float cy = std::cos(e.y * k), sy = std::sin(e.y * k);
    const float cz = std::cos(e.z * k), sz = std::sin(e.z * k);
    // z, then x, then y, as the editor convention the scene data follows.
    Quat q;
    q.w = cx * cy * cz + sx * sy * sz;
    q.x = sx * cy * cz + cx * sy * sz;
    q.y = cx * sy * cz - sx * cy * sz;
    q.z = cx * cy * sz - sx * sy * cz;
    return q;
  }
  static Quat FromZDegrees(float degrees) { return FromEulerDegrees({0.0f, 0.0f, degrees}); }

  // Angle about z in degrees, in (-180, 180]; exact for pure z rotations.
  float ZDegrees() const {
    const float siny = 2.0f * (w * z + x * y);
    const float cosy = 1.0f - 2.0f * (y * y + z * z);
    return std::atan2(siny, cosy) * 57.2957795131f;
  }

  Quat operator*(const Quat& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }
};

}  // namespace pf
