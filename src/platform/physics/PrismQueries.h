#pragma once

#include <box2d/box2d.h>

#include "platform/math/Vector3.h"

// Geometry of a fixture extruded over a height range (a prism: the fixture's circle or convex
// polygon on the plane, times [bottom, top]).
namespace PrismQueries {

// A ray from `origin` along the unit `direction`, `length` long.
struct Ray3 {
  Vector3 origin;
  Vector3 direction;
  float length;
};

// Where the ray enters the prism: distance along the ray and the outward unit normal there.
// False when the ray misses it within its length or starts inside it.
bool RayEnter(const b2Fixture& fixture, float bottom, float top, const Ray3& ray, float& distance,
              Vector3& normal);

// Distance on the plane from a point to the fixture's shape, 0 inside it.
float PlanarDistance(const b2Fixture& fixture, b2Vec2 point);

}  // namespace PrismQueries
