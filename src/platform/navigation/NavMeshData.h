#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuildStatus.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class TileCacheAreaFlags;
class TileCacheCopyCompressor;
class TileCacheLinearAllocator;

enum class NavMeshObstacleRequest {
  Done,
  Busy,    // the tile cache takes no more requests this frame: ask again next frame
  Full,    // every obstacle slot is taken
  Failed,  // refused (no mesh, a bad shape, an unknown obstacle)
};

// A built navigation mesh: Detour's tiled mesh, the tile cache that rebuilds tiles under
// carving obstacles, and a query object. Point queries take an area mask (one bit per area).
class NavMeshData {
 public:
  NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;
  ~NavMeshData();

  // Builds from scratch; on failure the object holds no mesh.
  NavMeshBuildStatus Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
  bool isBuilt() const { return _query != nullptr; }
  const NavMeshBuildSettings& settings() const { return _settings; }

  // The nearest point on the mesh within maxDistance of source (a sphere), in the masked areas.
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
  // A path between two points near the mesh; true for a complete or partial path.
  bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;
  // Walks a straight line along the mesh from `from` towards `to`; true when a wall stops it
  // (hit holds the stop point and the wall's normal), false when it gets through.
  bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask) const;
  // The nearest wall to a point on the mesh.
  bool FindClosestEdge(Vector3 position, NavMeshHit& hit, int areaMask) const;

  // Carving. Shapes are grown by the agent radius so that agents keep clear of them.
  NavMeshObstacleRequest AddCylinderObstacle(Vector3 base, float radius, float height, uint32_t& ref);
  NavMeshObstacleRequest AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees, uint32_t& ref);
  NavMeshObstacleRequest RemoveObstacle(uint32_t ref);
  // Rebuilds up to maxRebuilds tiles that obstacles changed; returns how many were rebuilt.
  // upToDate tells whether any change is still waiting.
  int UpdateTiles(int maxRebuilds, bool& upToDate);

  // Half extents of the box searched for the polygon under an agent-sized point.
  Vector3 queryHalfExtents() const;
  // Half extents of the box in which an agent is placed on the mesh (as Detour's crowd does).
  Vector3 placementHalfExtents() const;

 private:
  friend class NavMeshDetour;

  struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const;
  };
  struct TileCacheDeleter {
    void operator()(dtTileCache* p) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const;
  };

  NavMeshBuildStatus Fail(NavMeshBuildResult result, std::string reason);
  void Release();

  NavMeshBuildSettings _settings;
  std::unique_ptr<TileCacheLinearAllocator> _allocator;
  std::unique_ptr<TileCacheCopyCompressor> _compressor;
  std::unique_ptr<TileCacheAreaFlags> _areaFlags;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> _navMesh;
  std::unique_ptr<dtTileCache, TileCacheDeleter> _tileCache;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
  bool _tilesDirty = false;
};
