#pragma once

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Conversions between the 3D world and the ground plane of the physics (see ColliderShape).
namespace PlaneGeometry {

inline Vector2 ToPlane(Vector3 p) { return {p.x, p.z}; }

// The turn of an orientation about the vertical, as a plane angle. Read from the rotated right
// axis, or from the forward axis when the right axis points (nearly) straight up or down.
inline float AngleOf(Quaternion q) {
  Vector3 r = q * Vector3::right();
  Vector3 f = q * Vector3::forward();
  if (r.x * r.x + r.z * r.z >= f.x * f.x + f.z * f.z) return std::atan2(r.z, r.x);
  return std::atan2(f.z, f.x) - 1.57079632679489661923f;
}

// A plane turn as a yaw in degrees about the vertical.
inline float YawDegrees(float planeAngle) { return -planeAngle * Mathf::Rad2Deg; }

}  // namespace PlaneGeometry
