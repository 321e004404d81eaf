#pragma once

#include "platform/navigation/NavMeshData.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

// The Detour objects behind a built mesh, for the engine's agent simulations (and the benchmarks
// that drive Detour directly). Null while the mesh is not built.
class NavMeshDetour {
 public:
  static dtNavMesh* Mesh(const NavMeshData& data) { return data._navMesh.get(); }
  static dtNavMeshQuery* Query(const NavMeshData& data) { return data._query.get(); }
  // A filter that lets through the areas of `areaMask` (one bit per area).
  static void MakeFilter(int areaMask, dtQueryFilter& filter);
};
