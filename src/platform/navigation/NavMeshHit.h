#pragma once

#include <limits>

#include "platform/math/Vector3.h"

// The result of a point query on the navigation mesh.
struct NavMeshHit {
  Vector3 position;  // the point found on the mesh
  Vector3 normal;    // for edge queries and ray casts: the wall's normal
  float distance = std::numeric_limits<float>::infinity();
  int mask = 0;  // area mask of the polygon found (one bit)
  bool hit = false;
};
