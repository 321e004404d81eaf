#pragma once

#include <vector>

#include "platform/math/Vector3.h"

enum class NavMeshPathStatus {
  Complete,  // reaches the destination
  Partial,   // ends at the reachable point closest to the destination
  Invalid,   // no path (a point is off the mesh, or no mesh)
};

// A path as the corners an agent walks through, start and end included.
struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  std::vector<Vector3> corners;

  void Clear() {
    status = NavMeshPathStatus::Invalid;
    corners.clear();
  }
  // Length along the corners.
  float Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
  }
};
