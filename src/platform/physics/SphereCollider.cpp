/*
 * Flattens a sphere into a circle on the plane plus a height range, and calls Refresh after each
 * change of radius or centre.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"
#include "platform/physics/PlaneGeometry.h"

void SphereCollider::SetRadius(float radius) {
  _radius = NonNegative(radius, "radius");
  Refresh();
}

void SphereCollider::SetCenter(Vector3 center) {
  _center = center;
  Refresh();
}

ColliderShape SphereCollider::ComputeShape() const {
  const Transform* t = transform();
  Vector3 s = t->lossyScale();
  // Absolute values keep a mirrored axis from shrinking the result: radius 0.5 under scale (1, -3,
  // 2) gives 1.5.
  float r = _radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  Vector3 c = t->TransformPoint(_center);
  ColliderShape shape;
  shape.center = PlaneGeometry::ToPlane(c);
  shape.AddCircle({}, r);
  shape.bottom = c.y - r;
  shape.top = c.y + r;
  return shape;
}
