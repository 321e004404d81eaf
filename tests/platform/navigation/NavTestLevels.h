#pragma once

#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMeshBuildInput.h"

// Small level layouts for the navigation tests. Ground tops are at y = 0.
namespace NavTestLevels {

inline NavMeshBox Box(Vector3 center, Vector3 size, float yawDegrees = 0.0f) {
  NavMeshBox box;
  box.center = center;
  box.size = size;
  box.rotation = Quaternion::Euler(0.0f, yawDegrees, 0.0f);
  return box;
}

// A 40 x 40 slab of ground around the origin.
inline NavMeshBuildInput OpenGround() {
  NavMeshBuildInput input;
  input.ground.push_back(Box({0, -0.5f, 0}, {40, 1, 40}));
  return input;
}

// A wall along z = 0 from x = -20 to x = 12; the way from south to north is the gap at x > 12.
inline NavMeshBuildInput WallWithGap() {
  NavMeshBuildInput input = OpenGround();
  input.solids.push_back(Box({-4, 1.5f, 0}, {32, 3, 1}));
  return input;
}

// Ground x in [-20, 20], z in [-10, 10] with a block over x in [-10, 10], z in [-6, 6]: a short
// corridor in the north (z 6..10) and a long way round through the south (z -10..-6).
inline NavMeshBuildInput TwoCorridors() {
  NavMeshBuildInput input;
  input.ground.push_back(Box({0, -0.5f, 0}, {40, 1, 20}));
  input.solids.push_back(Box({0, 2, 0}, {20, 4, 12}));
  return input;
}

}  // namespace NavTestLevels
