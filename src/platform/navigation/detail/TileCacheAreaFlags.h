#pragma once

#include <recastnavigation/DetourTileCache.h>

// Gives every polygon of a rebuilt tile the flag of its area. Layers store area index + 1
// (0 is "not walkable" there); a polygon of area index a gets flag 1 << a, so a query filter
// whose include flags are an area mask accepts exactly the masked areas.
class TileCacheAreaFlags : public dtTileCacheMeshProcess {
 public:
  static constexpr unsigned char LayerArea(int area) { return static_cast<unsigned char>(area + 1); }

  void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};
