#pragma once

#include "platform/math/Vector3.h"

class Collider;

// What a ray cast found: the first collider along the ray.
struct RaycastHit {
  Vector3 point;          // where the ray enters the collider
  Vector3 normal;         // unit surface normal there, facing the ray's origin side
  float distance = 0.0f;  // from the ray's origin to point
  Collider* collider = nullptr;
};
