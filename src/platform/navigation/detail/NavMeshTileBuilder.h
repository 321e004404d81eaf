#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuildSettings.h"

struct dtTileCacheCompressor;

// Rasterises a level's boxes one tile at a time into compressed tile-cache layers.
// Ground tops are walkable where flat enough; solids are rasterised (so they block headroom)
// and their whole footprint, from just under their base to their top, is marked not walkable
// before the walkable area is eroded by the agent radius, so agents keep clear of walls and
// never stand inside or on top of a building.
class NavMeshTileBuilder {
 public:
  // One compressed layer, allocated with dtAlloc; whoever takes it frees it (or hands it to the
  // tile cache, which then owns it).
  struct Layer {
    unsigned char* data = nullptr;
    int size = 0;
  };

  // `origin` is the lowest corner of the tiled area; tiles are tileSize cells wide.
  NavMeshTileBuilder(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings, const float* origin,
                     float heightMax);

  // Appends tile (tx, tz)'s layers to `out`. False, with `reason` set, when Recast refuses.
  // Tiles may be built on several threads at once (each call keeps its own Recast state).
  bool BuildTile(int tx, int tz, dtTileCacheCompressor& compressor, std::vector<Layer>& out, std::string& reason) const;

  // Border cells rasterised around each tile so that erosion is seamless across tiles.
  static int BorderCells(const NavMeshBuildSettings& settings);

 private:
  // A box as Recast triangles, with its footprint for area marking.
  struct Shape {
    std::array<float, 8 * 3> verts{};
    std::array<int, 12 * 3> tris{};
    std::array<unsigned char, 12> areas{};
    int triangleCount = 0;
    std::array<float, 8 * 3> footprint{};  // convex outline on the ground plane (y unused)
    int footprintCount = 0;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    float markMinY = 0, markMaxY = 0;  // height range the footprint marks
    unsigned char markArea = 0;
  };

  Shape MakeShape(const NavMeshBox& box, bool solid, bool topOnly) const;
  bool Overlaps(const Shape& shape, const float* bmin, const float* bmax) const;

  NavMeshBuildSettings _settings;
  float _origin[3];
  float _heightMax;
  int _walkableHeight;
  int _walkableClimb;
  int _walkableRadius;
  int _border;
  std::vector<Shape> _ground;
  std::vector<Shape> _solids;
  std::vector<Shape> _areaMarks;  // ground tops of other areas than walkable
};
