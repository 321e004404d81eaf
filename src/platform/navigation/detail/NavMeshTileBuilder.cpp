/*
 * Turns ground and solid boxes into compressed tile-cache layers, one tile at a time. The
 * constructor converts each box once into triangles, a ground outline and a height range.
 * BuildTile then rasterises the shapes that touch the tile, filters out places an agent cannot
 * stand, blocks the solids, shrinks the walkable area by the agent's radius, paints special areas
 * and compresses each resulting layer. It only reads the builder's state, so tiles do not depend
 * on each other or on the order they are built in.
 */
#include "platform/navigation/detail/NavMeshTileBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/navigation/detail/TileCacheAreaFlags.h"

namespace {

// Keeps the last error Recast reports, to give the caller a reason.
class RecastErrors : public rcContext {
 public:
  // Logging stays on because doLog is the only source of the error text; timers are not used.
  RecastErrors() : rcContext(true) { enableTimer(false); }
  std::string last;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) last.assign(msg, static_cast<std::size_t>(len));
  }
};

// Recast objects come from Recast's own allocator, so the smart pointers must release them through
// its matching free functions.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Corner i of a box: bit 0 picks +x, bit 1 +y, bit 2 +z.
Vector3 Corner(const NavMeshBox& box, int i) {
  // Corner 5 is binary 101, which picks +x, -y and +z.
  Vector3 half = box.size * 0.5f;
  Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
  return box.center + box.rotation * local;
}

// Convex hull of points on the x-z plane (monotone chain); returns the hull's point count.
int GroundHull(const Vector3* points, int count, float* out) {
  // Room for the eight corners of one box, so count must not exceed 8.
  Vector3 sorted[8];
  std::copy(points, points + count, sorted);
  std::sort(sorted, sorted + count, [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  Vector3 hull[16];
  int k = 0;
  // Points that do not make a strict left turn are dropped, which also removes duplicates. An
  // upright, axis-aligned box has its eight corners in four coinciding pairs and ends up with four
  // hull points.
  for (int i = 0; i < count; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) --k;
    hull[k++] = sorted[i];
  }
  for (int i = count - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) --k;
    hull[k++] = sorted[i];
  }
  // The second chain ends on the starting point, so the last entry is a repeat.
  int n = std::max(k - 1, 0);
  for (int i = 0; i < n; ++i) {
    out[i * 3 + 0] = hull[i].x;
    out[i * 3 + 1] = 0.0f;
    out[i * 3 + 2] = hull[i].z;
  }
  return n;
}

}  // namespace

// The margin lets erosion at a tile's edge see what lies beyond it. A radius of 0.5 with cells of
// 0.3 gives 2 cells, plus 3 makes 5.
int NavMeshTileBuilder::BorderCells(const NavMeshBuildSettings& settings) {
  return static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
}

// Height and radius round up and climb rounds down, so the grid never credits the agent with more
// than it can do. With cells 0.3 high, a height of 2.0 becomes 7 cells and a climb of 0.5 becomes
// 1.
NavMeshTileBuilder::NavMeshTileBuilder(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                                       const float* origin, float heightMax)
    : _settings(settings),
      _origin{origin[0], origin[1], origin[2]},
      _heightMax(heightMax),
      _walkableHeight(static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight))),
      _walkableClimb(static_cast<int>(std::floor(settings.agentMaxClimb / settings.cellHeight))),
      _walkableRadius(static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize))),
      _border(BorderCells(settings)) {
  const float planeThickness = settings.cellHeight * 0.5f;
  for (const NavMeshBox& box : input.ground) {
    _ground.push_back(MakeShape(box, false, box.size.y < planeThickness));
    // Ground is rasterised as plain walkable whatever its area. A copy of the shape carries the
    // real area, which BuildTile paints on after erosion.
    if (box.area != NavMeshArea::kWalkable) {
      Shape mark = _ground.back();
      mark.markArea = TileCacheAreaFlags::LayerArea(box.area);
      _areaMarks.push_back(mark);
    }
  }
  for (const NavMeshBox& box : input.solids) _solids.push_back(MakeShape(box, true, false));
}

NavMeshTileBuilder::Shape NavMeshTileBuilder::MakeShape(const NavMeshBox& box, bool solid, bool topOnly) const {
  Shape s;
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i] = Corner(box, i);
    s.verts[static_cast<std::size_t>(i * 3 + 0)] = corners[i].x;
    s.verts[static_cast<std::size_t>(i * 3 + 1)] = corners[i].y;
    s.verts[static_cast<std::size_t>(i * 3 + 2)] = corners[i].z;
  }
  // Faces as corner quads with the local axis they face along.
  struct Face {
    int a, b, c, d;
    Vector3 axis;
  };
  // The +y face must stay first, because a top-only shape uses just that entry.
  static constexpr Face kFaces[6] = {
      {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 5, 4, {0, -1, 0}}, {1, 5, 7, 3, {1, 0, 0}},
      {0, 4, 6, 2, {-1, 0, 0}}, {4, 5, 7, 6, {0, 0, 1}},  {0, 1, 3, 2, {0, 0, -1}},
  };
  const int faceCount = topOnly ? 1 : 6;
  for (int f = 0; f < faceCount; ++f) {
    const Face& face = kFaces[f];
    Vector3 outward = box.rotation * face.axis;
    // Each quad is split along the diagonal from a to c.
    const int quad[2][3] = {{face.a, face.b, face.c}, {face.a, face.c, face.d}};
    for (const auto& tri : quad) {
      int i0 = tri[0], i1 = tri[1], i2 = tri[2];
      // Recast takes a triangle's normal as (v1 - v0) x (v2 - v0): make it face outward.
      Vector3 n = Vector3::Cross(corners[i1] - corners[i0], corners[i2] - corners[i0]);
      if (Vector3::Dot(n, outward) < 0.0f) std::swap(i1, i2);
      auto t = static_cast<std::size_t>(s.triangleCount * 3);
      s.tris[t] = i0;
      s.tris[t + 1] = i1;
      s.tris[t + 2] = i2;
      s.areas[static_cast<std::size_t>(s.triangleCount)] =
          solid ? RC_NULL_AREA : TileCacheAreaFlags::LayerArea(NavMeshArea::kWalkable);
      ++s.triangleCount;
    }
  }
  // Clears the walkable mark from faces steeper than the agent's limit, which includes the sides
  // and underside of a level box.
  if (!solid) {
    rcContext ctx(false);
    rcClearUnwalkableTriangles(&ctx, _settings.agentMaxSlope, s.verts.data(), 8, s.tris.data(), s.triangleCount,
                               s.areas.data());
  }

  s.minX = s.maxX = corners[0].x;
  s.minZ = s.maxZ = corners[0].z;
  float minY = corners[0].y, maxY = corners[0].y;
  for (const Vector3& c : corners) {
    s.minX = std::min(s.minX, c.x);
    s.maxX = std::max(s.maxX, c.x);
    s.minZ = std::min(s.minZ, c.z);
    s.maxZ = std::max(s.maxZ, c.z);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  s.footprintCount = GroundHull(corners, 8, s.footprint.data());
  if (solid) {
    // From a climb under the base (the ground it stands on) to above the roof.
    s.markMinY = minY - _settings.agentMaxClimb;
    s.markMaxY = maxY + _settings.cellHeight * 2.0f;
    s.markArea = RC_NULL_AREA;
  } else {
    // The top surface only, give or take a climb.
    float topMin = corners[2].y, topMax = corners[2].y;
    // With corner 2, these are the corners that have the +y bit set. A tilted box has them at
    // different heights, so the range spans them all.
    for (int i : {3, 6, 7}) {
      topMin = std::min(topMin, corners[i].y);
      topMax = std::max(topMax, corners[i].y);
    }
    s.markMinY = topMin - _settings.agentMaxClimb;
    s.markMaxY = topMax + _settings.agentMaxClimb;
  }
  return s;
}

// Height is ignored, and shapes that merely touch the border count as overlapping.
bool NavMeshTileBuilder::Overlaps(const Shape& shape, const float* bmin, const float* bmax) const {
  return shape.maxX >= bmin[0] && shape.minX <= bmax[0] && shape.maxZ >= bmin[2] && shape.minZ <= bmax[2];
}

// A tile no shape touches succeeds without adding a layer. On failure, reason names the tile and
// the step, and out may already hold earlier layers of the same tile.
bool NavMeshTileBuilder::BuildTile(int tx, int tz, dtTileCacheCompressor& compressor, std::vector<Layer>& out,
                                   std::string& reason) const {
  RecastErrors ctx;
  const float cs = _settings.cellSize;
  const float ch = _settings.cellHeight;
  const float tileWorld = static_cast<float>(_settings.tileSize) * cs;
  const float borderWorld = static_cast<float>(_border) * cs;
  // The bounds include the border on both sides. With 48 cells of 0.25 and a border of 5, tile 1
  // starts at 12 - 1.25 = 10.75 and ends at 24 + 1.25 = 25.25 from the origin, which is 14.5 units
  // or 58 cells.
  const float bmin[3] = {_origin[0] + static_cast<float>(tx) * tileWorld - borderWorld, _origin[1],
                         _origin[2] + static_cast<float>(tz) * tileWorld - borderWorld};
  const float bmax[3] = {_origin[0] + static_cast<float>(tx + 1) * tileWorld + borderWorld, _heightMax,
                         _origin[2] + static_cast<float>(tz + 1) * tileWorld + borderWorld};
  const int size = _settings.tileSize + _border * 2;
  auto fail = [&](const char* step) {
    reason = "tile (" + std::to_string(tx) + ", " + std::to_string(tz) + "): " + step +
             (ctx.last.empty() ? std::string() : ": " + ctx.last);
    return false;
  };

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, cs, ch))
    return fail("out of memory for the heightfield");
  bool any = false;
  for (const std::vector<Shape>* list : {&_ground, &_solids}) {
    for (const Shape& s : *list) {
      if (!Overlaps(s, bmin, bmax)) continue;
      any = true;
      if (!rcRasterizeTriangles(&ctx, s.verts.data(), 8, s.tris.data(), s.areas.data(), s.triangleCount, *solid,
                                _walkableClimb))
        return fail("rasterising failed");
    }
  }
  if (!any) return true;
  // This filter can make low steps walkable, so it runs first. The next two only take walkability
  // away, and their result must not be undone.
  rcFilterLowHangingWalkableObstacles(&ctx, _walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, _walkableHeight, _walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, _walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, _walkableHeight, _walkableClimb, *solid, *compact))
    return fail("compacting the heightfield failed");
  // The compact form replaces it, so its memory is released before the later stages allocate
  // theirs.
  solid.reset();

  // Rasterising leaves a box hollow, so ground inside it could still count as walkable, as could
  // the top of a solid low enough to step on. Marking the whole volume closes both.
  for (const Shape& s : _solids)
    if (Overlaps(s, bmin, bmax))
      rcMarkConvexPolyArea(&ctx, s.footprint.data(), s.footprintCount, s.markMinY, s.markMaxY, s.markArea, *compact);
  // Comes after the solids, so agents keep their radius away from walls too. Area marks follow,
  // since marking leaves unwalkable cells alone and an area can then reach up to the eroded edge
  // without reopening it.
  if (!rcErodeWalkableArea(&ctx, _walkableRadius, *compact)) return fail("eroding the walkable area failed");
  for (const Shape& s : _areaMarks)
    if (Overlaps(s, bmin, bmax))
      rcMarkConvexPolyArea(&ctx, s.footprint.data(), s.footprintCount, s.markMinY, s.markMaxY, s.markArea, *compact);

  std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
  if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, _border, _walkableHeight, *layers))
    return fail("building layers failed");

  // Surfaces above one another, such as a bridge over ground, come out as separate layers of the
  // same tile.
  for (int i = 0; i < layers->nlayers; ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header;
    std::memset(&header, 0, sizeof(header));
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's tile y is the world's z, and the same holds for miny and maxy below.
    header.ty = tz;
    header.tlayer = i;
    std::copy(layer.bmin, layer.bmin + 3, header.bmin);
    std::copy(layer.bmax, layer.bmax + 3, header.bmax);
    // These header fields hold one byte each, so a layer can be at most 255 cells wide or deep.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    Layer built;
    // The compressed data is allocated by this call and goes to the caller with the layer.
    dtStatus status =
        dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &built.data, &built.size);
    if (dtStatusFailed(status)) return fail("compressing a layer failed");
    out.push_back(built);
  }
  return true;
}
