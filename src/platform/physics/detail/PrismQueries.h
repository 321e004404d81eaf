#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"

// Geometry of a collider as queries see it: the pieces of its shape, placed by its body's
// transform, extruded over its height range. Queries use the whole shape rather than the
// fixtures, which may cut a large piece into tiles.
namespace PrismQueries {

// A ray from `origin` along the unit `direction`, `length` long.
struct Ray3 {
  Vector3 origin;
  Vector3 direction;
  float length;
};

// The rotation by a plane angle, as b2Rot(angle) gives it; an angle of +0, the usual one, costs
// no trigonometry.
inline b2Rot TurnOf(float angle) {
  if (angle != 0.0f || std::signbit(angle)) return b2Rot(angle);
  b2Rot identity;
  identity.SetIdentity();
  return identity;
}

// Where the ray enters the collider: distance along the ray and the outward unit normal there.
// False when it misses within its length or starts inside the collider.
bool RayEnter(const ColliderShape& shape, const b2Transform& body, const Ray3& ray, float& distance, Vector3& normal);

// Whether a plane point lies in the collider's footprint.
bool Contains(const ColliderShape& shape, const b2Transform& body, b2Vec2 point);

// Distance on the plane from a point to the footprint, 0 inside it.
float PlanarDistance(const ColliderShape& shape, const b2Transform& body, b2Vec2 point);

// Whether the footprints of two colliders overlap, as the simulation's sensors test them: boxes
// carry the simulation's skin of b2_polygonRadius, so a box counts as touching a little before
// its faces meet.
bool Overlaps(const ColliderShape& a, const b2Transform& bodyA, const ColliderShape& b, const b2Transform& bodyB);
// Two pieces overlap when the distance between their cores, less their radii, is below the
// tolerance of b2TestOverlap; the core of a box is the box itself, its radius the skin.
inline constexpr float kOverlapTolerance = 10.0f * b2_epsilon;
// The same test for two circles given by their centres on the plane.
inline bool CirclesOverlap(b2Vec2 centreA, float radiusA, b2Vec2 centreB, float radiusB) {
  return (centreB - centreA).Length() - radiusA - radiusB < kOverlapTolerance;
}

// Bounds of the footprint on the plane, with a margin (1 mm) that keeps box tests against them
// conservative under rounding.
b2AABB BoundsOf(const ColliderShape& shape, const b2Transform& body);

}  // namespace PrismQueries
