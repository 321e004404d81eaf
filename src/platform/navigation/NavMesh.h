#pragma once

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshArea.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuildStatus.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

class NavMeshData;

// The current navigation mesh of the running engine and the queries on it. There is one mesh at
// a time: building one (when a level layout loads) replaces the last. Every query fails
// cleanly (false, an empty hit) while there is no mesh.
class NavMesh {
 public:
  static constexpr int AllAreas = NavMeshArea::kAllAreas;

  static NavMeshBuildStatus Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings = {});
  static NavMeshData* Current();
  static void Clear();

  // The nearest mesh point within maxDistance of source, on a polygon of the masked areas.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
  // The corners of a path between two points near the mesh (true for complete or partial).
  static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
  // True when a wall stops a straight walk from `from` to `to`; hit is where it stops.
  static bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask);
  // The wall nearest to a point on the mesh.
  static bool FindClosestEdge(Vector3 position, NavMeshHit& hit, int areaMask);
};
