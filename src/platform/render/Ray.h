#pragma once

#include "platform/math/Vector3.h"

// A half-line from an origin along a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction;

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
