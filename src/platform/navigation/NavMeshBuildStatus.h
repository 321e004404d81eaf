#pragma once

#include <string>

enum class NavMeshBuildResult {
  Success,
  NoEngine,           // no engine is running to hold the mesh
  InvalidSettings,    // a setting is out of its range
  EmptyInput,         // no ground to walk on
  InvalidInput,       // a box is malformed (not finite, negative size, unknown area)
  TooLarge,           // the level needs more tiles than a mesh can address
  BuildFailed,        // Recast or Detour refused a step (out of memory, ...)
  NoWalkableSurface,  // the build ran but left no polygon to walk on
};

// The outcome of a build; `reason` says what failed in words fit for the log.
struct [[nodiscard]] NavMeshBuildStatus {
  NavMeshBuildResult result = NavMeshBuildResult::Success;
  std::string reason;
  int tileCount = 0;
  int polygonCount = 0;

  bool ok() const { return result == NavMeshBuildResult::Success; }
};
