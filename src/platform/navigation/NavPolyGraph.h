#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

class dtNavMesh;
class NavMeshData;

// The polygons of a navigation mesh as a flat graph: index i for each polygon, its centre and
// area flags, and its links with the portal (the shared edge) to each neighbour. The portal's
// left and right ends follow Detour's convention (the edge's start and end in the polygon's
// winding), which the string-pulling in FlowFieldSimulation relies on. Rebuilt whenever tiles
// change, since polygon references change with them.
class NavPolyGraph {
 public:
  struct Link {
    int to = -1;       // neighbour polygon
    int reverse = -1;  // the neighbour's link back, or -1
    Vector3 left, right;
  };

  // From a built mesh.
  void Build(const NavMeshData& data);
  void Clear();

  int polyCount() const { return static_cast<int>(_refs.size()); }
  // The polygon of a Detour reference, or -1 when the reference is stale or unknown.
  int IndexOf(uint32_t ref) const;
  uint32_t RefOf(int poly) const { return _refs[static_cast<std::size_t>(poly)]; }
  Vector3 Center(int poly) const { return _centers[static_cast<std::size_t>(poly)]; }
  uint16_t Flags(int poly) const { return _flags[static_cast<std::size_t>(poly)]; }
  // The height of a level polygon, or NaN when it slopes.
  float FlatHeight(int poly) const { return _flatHeights[static_cast<std::size_t>(poly)]; }
  int FirstLink(int poly) const { return _linkStart[static_cast<std::size_t>(poly)]; }
  int EndLink(int poly) const { return _linkStart[static_cast<std::size_t>(poly) + 1]; }
  const Link& LinkAt(int link) const { return _links[static_cast<std::size_t>(link)]; }
  Vector3 boundsMin() const { return _boundsMin; }
  Vector3 boundsMax() const { return _boundsMax; }

 private:
  const dtNavMesh* _mesh = nullptr;
  std::vector<int> _tileBase;  // first polygon index of each tile slot, -1 for an empty slot
  std::vector<uint32_t> _refs;
  std::vector<Vector3> _centers;
  std::vector<uint16_t> _flags;
  std::vector<float> _flatHeights;
  std::vector<int> _linkStart;
  std::vector<Link> _links;
  Vector3 _boundsMin, _boundsMax;
};
