/*
 * Projects a capsule onto the plane as a circle when nearly upright, otherwise as a box with a
 * circle at each end. Setters refresh the physics at once.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"
#include "platform/physics/PlaneGeometry.h"

namespace {
// A capsule whose axis leans less than this share of its radius over the plane stays a circle.
constexpr float kUprightLean = 0.01f;
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  _radius = NonNegative(radius, "radius");
  Refresh();
}

void CapsuleCollider::SetHeight(float height) {
  _height = NonNegative(height, "height");
  Refresh();
}

void CapsuleCollider::SetCenter(Vector3 center) {
  _center = center;
  Refresh();
}

void CapsuleCollider::SetDirection(Direction direction) {
  _direction = direction;
  Refresh();
}

ColliderShape CapsuleCollider::ComputeShape() const {
  const Transform* t = transform();
  Vector3 s = t->lossyScale();
  float scale[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  Vector3 localAxis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  int axis = static_cast<int>(_direction);
  // The modulo picks the two axes other than the capsule's own: Y (1) gives 2 and 0.
  float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float r = _radius * radial;
  // Distance from the centre to each cap's centre. Radius 0.5 and height 2 at scale 1 give 0.5; a
  // height below the diameter gives 0, a sphere.
  float halfSegment = std::max(_height * scale[axis] * 0.5f - r, 0.0f);

  Vector3 c = t->TransformPoint(_center);
  Vector3 a = t->rotation() * localAxis[axis];
  Vector2 lean = Vector2{a.x, a.z} * halfSegment;
  float leanLength = lean.magnitude();
  float reach = std::fabs(a.y) * halfSegment + r;

  ColliderShape shape;
  shape.center = PlaneGeometry::ToPlane(c);
  shape.bottom = c.y - reach;
  shape.top = c.y + reach;
  // With radius 0.5 a lean up to 0.005 counts as upright. The floor keeps the limit above zero for
  // a zero radius.
  if (leanLength <= kUprightLean * std::max(r, ColliderShape::kMinExtent)) {
    shape.AddCircle({}, r);
    return shape;
  }
  // Turning the frame along the lean puts both cap centres on its x axis.
  shape.angle = std::atan2(lean.y, lean.x);
  shape.AddBox({}, {leanLength, r});
  shape.AddCircle({-leanLength, 0.0f}, r);
  shape.AddCircle({leanLength, 0.0f}, r);
  return shape;
}
