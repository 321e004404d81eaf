#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshArea.h"

// An oriented box: full extents along its own axes, turned by `rotation` about its centre.
// A ground box of height 0 is a plane.
struct NavMeshBox {
  Vector3 center;
  Vector3 size{1.0f, 1.0f, 1.0f};
  Quaternion rotation;
  // The area the top of a ground box belongs to (ignored for solids).
  int area = NavMeshArea::kWalkable;
};

// The geometry of a level: ground whose tops can be walked on, and solids (buildings, walls)
// whose inside and top are never walkable.
struct NavMeshBuildInput {
  std::vector<NavMeshBox> ground;
  std::vector<NavMeshBox> solids;
};
