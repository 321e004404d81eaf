/*
 * Flattens a scaled, rotated box into a plane rectangle and a height range. Changing size or
 * centre refreshes the physics at once.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/object/Transform.h"
#include "platform/physics/PlaneGeometry.h"

void BoxCollider::SetSize(Vector3 size) {
  _size = {NonNegative(size.x, "size.x"), NonNegative(size.y, "size.y"), NonNegative(size.z, "size.z")};
  Refresh();
}

void BoxCollider::SetCenter(Vector3 center) {
  _center = center;
  Refresh();
}

ColliderShape BoxCollider::ComputeShape() const {
  const Transform* t = transform();
  Vector3 s = t->lossyScale();
  // Absolute values keep the half extents positive under a mirroring scale.
  Vector3 half = Vector3::Scale(_size * 0.5f, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  Quaternion q = t->rotation();
  Vector3 axes[3] = {q * Vector3{half.x, 0, 0}, q * Vector3{0, half.y, 0}, q * Vector3{0, 0, half.z}};

  ColliderShape shape;
  Vector3 c = t->TransformPoint(_center);
  shape.center = PlaneGeometry::ToPlane(c);
  shape.angle = PlaneGeometry::AngleOf(q);
  Vector2 u{std::cos(shape.angle), std::sin(shape.angle)};
  Vector2 v{-u.y, u.x};
  Vector2 extent;
  float vertical = 0.0f;
  for (const Vector3& a : axes) {
    // Summing the absolute projections of the three half edges gives the furthest reach along u
    // and v. Unrotated half extents (1, 0.5, 2) give extent (1, 2) and vertical 0.5.
    extent.x += std::fabs(a.x * u.x + a.z * u.y);
    extent.y += std::fabs(a.x * v.x + a.z * v.y);
    vertical += std::fabs(a.y);
  }
  shape.AddBox({}, extent);
  shape.bottom = c.y - vertical;
  shape.top = c.y + vertical;
  return shape;
}
