/*
 * Builds a tiled Detour navigation mesh from boxes of ground and solids, answers point, path, ray
 * and wall queries on it, and recuts tiles as carving obstacles come and go. Build checks its
 * input, fits a tile grid over the ground, rasterises the tiles on several threads into compressed
 * layers, hands those to the tile cache and lets it make the polygons. The query object is created
 * last, so its presence means a complete mesh. Queries first snap their start to a polygon that
 * the area filter lets through. Obstacle calls merely queue a change and set _tilesDirty; the mesh
 * itself changes when UpdateTiles runs.
 */
#include "platform/navigation/NavMeshData.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/navigation/detail/NavMeshDetour.h"
#include "platform/navigation/detail/NavMeshTileBuilder.h"
#include "platform/navigation/detail/TileCacheAreaFlags.h"
#include "platform/navigation/detail/TileCacheCopyCompressor.h"
#include "platform/navigation/detail/TileCacheLinearAllocator.h"

namespace {

constexpr int kMaxTiles = 1 << 14;    // tile grid cells a level may span
// Also bounds the corners of a straightened path and the polygons a raycast records. A route that
// crosses more polygons comes back cut short and is reported as partial.
constexpr int kMaxPathPolys = 256;    // polygons a path query may cross
constexpr int kMaxQueryNodes = 4096;  // search nodes of the query object
constexpr float kEdgeSearchRadius = 100.0f;
constexpr int kMaxAutoThreads = 8;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Detour takes points as float[3], so x, y and z must stay three adjacent floats in this order.
// The calls that pass &start.x as an output rely on the same layout.
const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 FromPtr(const float* p) { return {p[0], p[1], p[2]}; }

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Exact for powers of two (8 gives 3), which is what NextPow2 hands over.
int Log2(int pow2) {
  int bits = 0;
  while ((1 << bits) < pow2) ++bits;
  return bits;
}

// Returns the first broken rule, or an empty string when the settings are usable. Float ranges are
// written as "not inside the range" because every comparison with NaN is false, so a NaN is
// refused too.
std::string CheckSettings(const NavMeshBuildSettings& s) {
  if (!(s.agentRadius >= 0.0f && s.agentRadius < 50.0f)) return "agentRadius must be in [0, 50)";
  if (!(s.agentHeight > 0.0f && s.agentHeight < 100.0f)) return "agentHeight must be in (0, 100)";
  if (!(s.agentMaxClimb >= 0.0f && s.agentMaxClimb < 100.0f)) return "agentMaxClimb must be in [0, 100)";
  if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return "agentMaxSlope must be in [0, 90)";
  if (!(s.cellSize >= 0.01f && s.cellSize <= 10.0f)) return "cellSize must be in [0.01, 10]";
  if (!(s.cellHeight >= 0.01f && s.cellHeight <= 10.0f)) return "cellHeight must be in [0.01, 10]";
  if (s.agentHeight < s.cellHeight * 3.0f) return "agentHeight must be at least 3 cellHeight";
  if (s.tileSize < 16 || s.tileSize > 192) return "tileSize must be in [16, 192] cells";
  if (s.tileSize + 2 * NavMeshTileBuilder::BorderCells(s) > 255)
    return "tileSize plus the agent-radius border must fit 255 cells";
  if (!(s.maxSimplificationError >= 0.0f)) return "maxSimplificationError must not be negative";
  if (s.buildThreads < 0 || s.buildThreads > 16) return "buildThreads must be in [0, 16]";
  if (s.maxObstacles < 1 || s.maxObstacles > 65535) return "maxObstacles must be in [1, 65535]";
  if (s.maxTileRebuildsPerFrame < 1) return "maxTileRebuildsPerFrame must be at least 1";
  if (s.maxAgents < 1) return "maxAgents must be at least 1";
  if (!(s.maxAgentRadius > 0.0f)) return "maxAgentRadius must be positive";
  return {};
}

std::string CheckBox(const NavMeshBox& box, bool solid) {
  // Has to come first: a NaN in the rotation would slip through the two comparisons on q below, as
  // both would be false.
  if (!Finite(box.center) || !Finite(box.size) || !Finite(box.rotation)) return "has a value that is not finite";
  float q = Quaternion::Dot(box.rotation, box.rotation);
  // q is the squared length, so lengths from about 0.99 to 1.01 pass and rounding in a normalised
  // rotation does no harm. A quaternion of all zeros is refused here.
  if (q < 0.98f || q > 1.02f) return "rotation is not a unit quaternion";
  if (!(box.size.x > 0.0f && box.size.z > 0.0f)) return "size x and z must be positive";
  if (solid ? !(box.size.y > 0.0f) : !(box.size.y >= 0.0f))
    return solid ? "height must be positive" : "height must not be negative";
  if (!solid && (box.area < 0 || box.area >= NavMeshArea::kCount)) return "area must be in [0, 15]";
  return {};
}

// World bounds of a box's corners.
void Extend(const NavMeshBox& box, Vector3& lo, Vector3& hi) {
  Vector3 half = box.size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the sign on each axis: i = 5 (binary 101) is the corner at +x,
    // -y, +z.
    Vector3 c = box.center + box.rotation * Vector3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                    (i & 4) ? half.z : -half.z};
    // Grows the bounds passed in, so calls add up over many boxes. The first call needs lo above
    // and hi below every corner, hence the FLT_MAX start values in Build.
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
}

// Rasterises every tile into compressed layers, in tile order, on `buildThreads` threads (0: one
// per core, up to kMaxAutoThreads).
bool RasteriseTiles(const NavMeshTileBuilder& builder, int tilesX, int tilesZ, int buildThreads,
                    dtTileCacheCompressor& compressor, std::vector<NavMeshTileBuilder::Layer>& layers,
                    std::string& failure) {
  // Tiles are independent: workers take them in turn, each result goes to its tile's place, so
  // the layers come out in tile order whatever the number of threads.
  const int tileCount = tilesX * tilesZ;
  // Both vectors get their full size before a thread starts and are never resized while workers
  // run. Each worker writes only the elements of the tiles it took, so no lock is needed.
  std::vector<std::vector<NavMeshTileBuilder::Layer>> perTile(static_cast<std::size_t>(tileCount));
  std::vector<std::string> reasons(static_cast<std::size_t>(tileCount));
  std::atomic<int> nextTile{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    // The atomic increment gives each tile to exactly one worker. Once a tile has failed no
    // further ones are begun, but those already under way run to their end.
    for (int t = nextTile++; t < tileCount && !failed; t = nextTile++) {
      const auto i = static_cast<std::size_t>(t);
      // Tiles are numbered row by row: with tilesX = 4, t = 6 is tile x = 2, z = 1.
      if (!builder.BuildTile(t % tilesX, t / tilesX, compressor, perTile[i], reasons[i])) failed = true;
    }
  };
  int threads = buildThreads;
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
  // thread.
  if (threads == 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxAutoThreads);
  threads = std::min(threads, tileCount);
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread is a worker as well, through the direct call to work()
  // below. Even if no thread can be created, every tile still gets its turn.
  for (int i = 1; i < threads; ++i) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the others share the work
    }
  }
  work();
  // The workers hold references to this function's locals, and their results may be read only
  // after the join.
  for (std::thread& worker : workers) worker.join();

  // Layers are gathered even after a failure, so that the buffers of the tiles that did succeed
  // can be freed below. The reason kept is that of the lowest-numbered failed tile.
  for (std::size_t t = 0; t < perTile.size(); ++t) {
    if (!reasons[t].empty() && failure.empty()) failure = reasons[t];
    layers.insert(layers.end(), perTile[t].begin(), perTile[t].end());
  }
  // Success is judged by the reasons, so a BuildTile that returns false has to leave one.
  if (failure.empty()) return true;
  for (const NavMeshTileBuilder::Layer& layer : layers) dtFree(layer.data);
  layers.clear();
  return false;
}

}  // namespace

// Detour objects come from its dtAlloc functions and must go back through the matching dtFree, not
// through delete.
void NavMeshData::NavMeshDeleter::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMeshData::TileCacheDeleter::operator()(dtTileCache* p) const { dtFreeTileCache(p); }
void NavMeshData::QueryDeleter::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// destroying them needs the full types.
NavMeshData::NavMeshData() = default;
NavMeshData::~NavMeshData() { Release(); }

void NavMeshData::Release() {
  // The query points into the mesh, so it goes first. The allocator, compressor and area flags
  // stay until the next Build replaces them, by which time the tile cache that points to them is
  // gone.
  _query.reset();
  _tileCache.reset();
  _navMesh.reset();
}

// Every failing exit of Build passes through here, so a failed build leaves isBuilt() false
// however far it got.
NavMeshBuildStatus NavMeshData::Fail(NavMeshBuildResult result, std::string reason) {
  Release();
  NavMeshBuildStatus status;
  status.result = result;
  status.reason = std::move(reason);
  return status;
}

NavMeshBuildStatus NavMeshData::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
  // The old mesh goes before anything is checked, so refused input does not leave the previous
  // level in use.
  Release();
  if (std::string why = CheckSettings(settings); !why.empty()) return Fail(NavMeshBuildResult::InvalidSettings, why);
  if (input.ground.empty()) return Fail(NavMeshBuildResult::EmptyInput, "no ground boxes to walk on");
  for (std::size_t i = 0; i < input.ground.size(); ++i)
    if (std::string why = CheckBox(input.ground[i], false); !why.empty())
      return Fail(NavMeshBuildResult::InvalidInput, "ground box " + std::to_string(i) + ": " + why);
  for (std::size_t i = 0; i < input.solids.size(); ++i)
    if (std::string why = CheckBox(input.solids[i], true); !why.empty())
      return Fail(NavMeshBuildResult::InvalidInput, "solid box " + std::to_string(i) + ": " + why);
  // Stored once the input has passed: a build refused above leaves the earlier settings in place.
  // Queries and obstacles read their margins from this copy.
  _settings = settings;

  // The tiled area covers the ground; heights span everything that can stand on it.
  Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (const NavMeshBox& box : input.ground) Extend(box, lo, hi);
  Vector3 allLo = lo, allHi = hi;
  // Solids widen only the height range. The tile grid keeps to the ground's x and z, so a wall
  // that reaches beyond the ground adds no tiles.
  for (const NavMeshBox& box : input.solids) Extend(box, allLo, allHi);
  const float cs = settings.cellSize, ch = settings.cellHeight;
  // Computed in double and compared with kMaxTiles before the cast to int further down, so a huge
  // level cannot overflow. Ground 100 units wide with 0.25 cells is 400 cells, which at 48 cells a
  // tile makes 9 tiles.
  const double gridX = std::ceil((static_cast<double>(hi.x) - lo.x) / cs);
  const double gridZ = std::ceil((static_cast<double>(hi.z) - lo.z) / cs);
  const double tilesX = std::ceil(gridX / settings.tileSize), tilesZ = std::ceil(gridZ / settings.tileSize);
  if (tilesX * tilesZ > kMaxTiles)
    return Fail(NavMeshBuildResult::TooLarge,
                "the ground needs " + std::to_string(static_cast<long long>(tilesX * tilesZ)) + " tiles, more than " +
                    std::to_string(kMaxTiles) + ": raise cellSize or tileSize");
  // Align the voxel grid with the first ground top so that flat ground lies on a voxel top
  // (a hair below it, as Recast rounds span tops up).
  const float groundTop = input.ground[0].center.y + input.ground[0].size.y * 0.5f;
  // Whole voxels from the ground top down to the origin, with at least two to spare under the
  // lowest corner. For a top at 0, a lowest corner at -0.5 and ch = 0.2, this is ceil(4.5) = 5
  // voxels or 1.0, and the origin lands at -0.998. The top is then 4.99 voxels up and rounds to 5.
  const float below = std::ceil((groundTop - allLo.y) / ch + 2.0f) * ch;
  const float origin[3] = {lo.x, groundTop - below + ch * 0.01f, lo.z};
  // Leaves room for an agent standing on the highest ground, even where no solid reaches that
  // high.
  const float heightMax = std::max(allHi.y, hi.y + settings.agentHeight) + ch * 2.0f;
  if ((heightMax - origin[1]) / ch > 65000.0f)
    return Fail(NavMeshBuildResult::TooLarge, "the level is too tall for cellHeight");

  // Rasterise every tile into compressed layers.
  _compressor = std::make_unique<TileCacheCopyCompressor>();
  _areaFlags = std::make_unique<TileCacheAreaFlags>();
  const int tileCells = settings.tileSize + 2 * NavMeshTileBuilder::BorderCells(settings);
  // Scratch memory grows with the area of a tile including its border: a side of 60 cells asks for
  // 60 * 60 * 64 + 65536 = 295936.
  _allocator = std::make_unique<TileCacheLinearAllocator>(static_cast<std::size_t>(tileCells * tileCells) * 64 + 65536);
  NavMeshTileBuilder builder(input, settings, origin, heightMax);
  const int tx = static_cast<int>(tilesX), tz = static_cast<int>(tilesZ);
  std::vector<NavMeshTileBuilder::Layer> layers;
  std::string failure;
  // On failure RasteriseTiles has already freed its layers, so nothing is left to free here.
  if (!RasteriseTiles(builder, tx, tz, settings.buildThreads, *_compressor, layers, failure))
    return Fail(NavMeshBuildResult::BuildFailed, failure);
  // Frees the layers from index `from` on, which Build still owns. Until the tile cache has taken
  // a layer, each early return has to call this or its buffer leaks.
  auto freeLayers = [&layers](std::size_t from) {
    for (std::size_t i = from; i < layers.size(); ++i) dtFree(layers[i].data);
  };
  if (layers.empty())
    return Fail(NavMeshBuildResult::NoWalkableSurface,
                "no walkable surface: the ground is covered by solids, too steep or too cramped for the agent");

  // Detour's 32-bit polygon references share 22 bits between tile and polygon indices.
  const int tileSlots = NextPow2(static_cast<int>(layers.size()));
  const int tileBits = Log2(tileSlots);
  // With 81 layers there are 128 slots, hence 7 tile bits and 15 polygon bits, or 32768 polygons a
  // tile. With 4 layers, 20 bits would be left and the cap makes it 16.
  const int polyBits = std::min(22 - tileBits, 16);
  // Reached above 16384 layers: 32768 slots take 15 bits and leave 7 for polygons.
  if (polyBits < 8) {
    freeLayers(0);
    return Fail(NavMeshBuildResult::TooLarge, "too many tile layers (" + std::to_string(layers.size()) + ")");
  }

  dtNavMeshParams meshParams{};
  std::copy(origin, origin + 3, meshParams.orig);
  // The mesh measures tiles in world units (48 cells of 0.25 make 12) while the tile cache below
  // counts cells. Both must describe the same grid from the same origin, or rebuilt tiles would
  // land in the wrong place.
  meshParams.tileWidth = meshParams.tileHeight = static_cast<float>(settings.tileSize) * cs;
  meshParams.maxTiles = tileSlots;
  meshParams.maxPolys = 1 << polyBits;
  _navMesh.reset(dtAllocNavMesh());
  if (!_navMesh || dtStatusFailed(_navMesh->init(&meshParams))) {
    freeLayers(0);
    return Fail(NavMeshBuildResult::BuildFailed, "Detour could not set up the mesh");
  }

  dtTileCacheParams cacheParams{};
  std::copy(origin, origin + 3, cacheParams.orig);
  cacheParams.cs = cs;
  cacheParams.ch = ch;
  cacheParams.width = cacheParams.height = settings.tileSize;
  cacheParams.walkableHeight = settings.agentHeight;
  cacheParams.walkableRadius = settings.agentRadius;
  cacheParams.walkableClimb = settings.agentMaxClimb;
  cacheParams.maxSimplificationError = settings.maxSimplificationError;
  cacheParams.maxTiles = tileSlots;
  cacheParams.maxObstacles = settings.maxObstacles;
  _tileCache.reset(dtAllocTileCache());
  if (!_tileCache ||
      dtStatusFailed(_tileCache->init(&cacheParams, _allocator.get(), _compressor.get(), _areaFlags.get()))) {
    freeLayers(0);
    return Fail(NavMeshBuildResult::BuildFailed, "Detour could not set up the tile cache");
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // With this flag the cache owns the buffer once it accepts the layer, and frees it itself.
    if (dtStatusFailed(_tileCache->addTile(layers[i].data, layers[i].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      // Layers before i belong to the cache by now; the refused one and those after it are still
      // ours.
      freeLayers(i);
      return Fail(NavMeshBuildResult::BuildFailed, "the tile cache refused a layer");
    }
  }
  // Runs after all layers are in, as the cache builds every layer of a grid cell in one call. A
  // cell without layers simply adds nothing.
  for (int z = 0; z < tz; ++z)
    for (int x = 0; x < tx; ++x)
      if (dtStatusFailed(_tileCache->buildNavMeshTilesAt(x, z, _navMesh.get())))
        return Fail(NavMeshBuildResult::BuildFailed, "building the polygons of tile (" + std::to_string(x) + ", " +
                                                         std::to_string(z) + ") failed (scratch memory too small?)");

  NavMeshBuildStatus status;
  const dtNavMesh* mesh = _navMesh.get();
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Slots are rounded up to a power of two, so some stay empty and have no header.
    if (!tile || !tile->header) continue;
    ++status.tileCount;
    status.polygonCount += tile->header->polyCount;
    // Polygon indices must fit the polyBits reserved above, or references into this tile would
    // spill into the tile bits.
    if (tile->header->polyCount > meshParams.maxPolys)
      return Fail(NavMeshBuildResult::TooLarge, "a tile holds more polygons than it can address: lower tileSize");
  }
  // Layers can exist and still leave no polygon, so this is tested apart from the empty layer list
  // above.
  if (status.polygonCount == 0)
    return Fail(NavMeshBuildResult::NoWalkableSurface, "no walkable polygon was left after the build");

  _query.reset(dtAllocNavMeshQuery());
  if (!_query || dtStatusFailed(_query->init(_navMesh.get(), kMaxQueryNodes)))
    return Fail(NavMeshBuildResult::BuildFailed, "Detour could not set up the query");
  return status;
}

Vector3 NavMeshData::placementHalfExtents() const {
  const float r = _settings.maxAgentRadius;
  // The default largest radius of 1.5 gives a box reaching 3 sideways and 2.25 up and down.
  return {r * 2.0f, r * 1.5f, r * 2.0f};
}

Vector3 NavMeshData::queryHalfExtents() const {
  // Never narrower than two cells, so that a very small or zero agentRadius still finds the
  // polygon beside a point. The defaults give max(1.0, 0.5) = 1.0.
  float horizontal = std::max(_settings.agentRadius * 2.0f, _settings.cellSize * 2.0f);
  return {horizontal, _settings.agentHeight, horizontal};
}

bool NavMeshData::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
  hit = NavMeshHit{};
  if (!_query || !Finite(source) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
  dtQueryFilter filter;
  NavMeshDetour::MakeFilter(areaMask, filter);
  const Vector3 extents{maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  Vector3 nearest;
  // Detour reports success even when the box holds no polygon; a ref of 0 tells that case.
  if (dtStatusFailed(_query->findNearestPoly(Ptr(source), Ptr(extents), &filter, &ref, &nearest.x)) || ref == 0)
    return false;
  const float distance = Vector3::Distance(source, nearest);
  // Detour searched a box, whose corners lie outside the sphere. With maxDistance 1, a point 0.9
  // away in both x and z is in the box but about 1.27 off, and is turned down here.
  if (distance > maxDistance) return false;
  unsigned short flags = 0;
  _navMesh->getPolyFlags(ref, &flags);
  hit.position = nearest;
  hit.normal = Vector3::up();
  hit.distance = distance;
  hit.mask = flags;
  hit.hit = true;
  return true;
}

bool NavMeshData::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
  path.Clear();
  if (!_query || !Finite(from) || !Finite(to)) return false;
  dtQueryFilter filter;
  NavMeshDetour::MakeFilter(areaMask, filter);
  const Vector3 extents = queryHalfExtents();
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 start, end;
  _query->findNearestPoly(Ptr(from), Ptr(extents), &filter, &startRef, &start.x);
  _query->findNearestPoly(Ptr(to), Ptr(extents), &filter, &endRef, &end.x);
  // The refs start at 0 and stay so when nothing is found, which is why the two calls above need
  // no status check.
  if (!startRef || !endRef) return false;

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  dtStatus status = _query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // When the goal cannot be reached, Detour still succeeds with a route to the polygon nearest to
  // it, so the last polygon tells a partial path from a complete one.
  const bool partial = polys[polyCount - 1] != endRef;
  // Pulls the end onto the last polygon reached, since the straightened path has to finish inside
  // the strip of polygons it is given.
  if (partial) _query->closestPointOnPoly(polys[polyCount - 1], &end.x, &end.x, nullptr);

  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  // The first search gave only a strip of polygons; this pulls a string through it, and the points
  // where the string bends become the corners.
  status = _query->findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                                    kMaxPathPolys);
  if (dtStatusFailed(status) || cornerCount == 0) return false;
  path.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromPtr(corners + i * 3));
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return true;
}

bool NavMeshData::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask) const {
  hit = NavMeshHit{};
  if (!_query || !Finite(from) || !Finite(to)) return false;
  dtQueryFilter filter;
  NavMeshDetour::MakeFilter(areaMask, filter);
  dtPolyRef startRef = 0;
  Vector3 start;
  _query->findNearestPoly(Ptr(from), Ptr(queryHalfExtents()), &filter, &startRef, &start.x);
  if (!startRef) {
    // Starting off the mesh counts as blocked at once, as there is nothing to walk on.
    hit.position = from;
    hit.distance = 0.0f;
    hit.hit = true;
    return true;
  }
  float t = 0.0f;
  Vector3 normal;
  dtPolyRef visited[kMaxPathPolys];
  int visitedCount = 0;
  _query->raycast(startRef, &start.x, Ptr(to), &filter, &t, &normal.x, visited, &visitedCount, kMaxPathPolys);
  // t is the fraction of the way at which a wall was met, and Detour sets it to FLT_MAX when the
  // end is reached. From x = 0 to x = 10, t = 0.3 stops at x = 3. Edges towards areas outside the
  // mask count as walls.
  const bool blocked = t <= 1.0f;
  Vector3 end = blocked ? Vector3::Lerp(start, to, t) : to;
  if (visitedCount > 0) {
    float height = end.y;
    // The ray is cast in the xz plane, so the height at its end has to be read from the last
    // polygon crossed.
    if (dtStatusSucceed(_query->getPolyHeight(visited[visitedCount - 1], &end.x, &height))) end.y = height;
    unsigned short flags = 0;
    _navMesh->getPolyFlags(visited[visitedCount - 1], &flags);
    hit.mask = flags;
  }
  hit.position = end;
  hit.normal = normal;
  // Measured from the point snapped to the mesh, not from `from`.
  hit.distance = Vector3::Distance(start, end);
  hit.hit = blocked;
  return blocked;
}

bool NavMeshData::FindClosestEdge(Vector3 position, NavMeshHit& hit, int areaMask) const {
  hit = NavMeshHit{};
  if (!_query || !Finite(position)) return false;
  dtQueryFilter filter;
  NavMeshDetour::MakeFilter(areaMask, filter);
  dtPolyRef ref = 0;
  Vector3 start;
  _query->findNearestPoly(Ptr(position), Ptr(queryHalfExtents()), &filter, &ref, &start.x);
  if (!ref) return false;
  float distance = 0.0f;
  Vector3 point, normal;
  // An edge towards an area outside the mask counts as a wall as well, so the answer depends on
  // areaMask.
  if (dtStatusFailed(
          _query->findDistanceToWall(ref, &start.x, kEdgeSearchRadius, &filter, &distance, &point.x, &normal.x)))
    return false;
  unsigned short flags = 0;
  _navMesh->getPolyFlags(ref, &flags);
  hit.position = point;
  hit.normal = normal;
  hit.distance = distance;
  // These are the flags of the polygon under the start point, not of one at the wall.
  hit.mask = flags;
  hit.hit = true;
  return true;
}

namespace {

// Busy means the cache's request queue is full, which clears as UpdateTiles works through it. Full
// means no obstacle slot is free, so waiting alone does not help: another obstacle has to be
// removed first.
NavMeshObstacleRequest ObstacleResult(dtStatus status) {
  if (dtStatusSucceed(status)) return NavMeshObstacleRequest::Done;
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return NavMeshObstacleRequest::Busy;
  if (dtStatusDetail(status, DT_OUT_OF_MEMORY)) return NavMeshObstacleRequest::Full;
  return NavMeshObstacleRequest::Failed;
}

}  // namespace

NavMeshObstacleRequest NavMeshData::AddCylinderObstacle(Vector3 base, float radius, float height, uint32_t& ref) {
  if (!_tileCache || !Finite(base) || !(radius > 0.0f) || !(height > 0.0f)) return NavMeshObstacleRequest::Failed;
  // Reach a climb below the base so that an obstacle resting on the ground always cuts it.
  Vector3 low{base.x, base.y - _settings.agentMaxClimb, base.z};
  dtObstacleRef result = 0;
  dtStatus status =
      _tileCache->addObstacle(Ptr(low), radius + _settings.agentRadius, height + _settings.agentMaxClimb, &result);
  ref = result;
  // The request is only queued so far; the flag makes UpdateTiles carry it out.
  if (dtStatusSucceed(status)) _tilesDirty = true;
  return ObstacleResult(status);
}

NavMeshObstacleRequest NavMeshData::AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees,
                                                   uint32_t& ref) {
  if (!_tileCache || !Finite(center) || !Finite(halfExtents) || !std::isfinite(yawDegrees) ||
      !(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f))
    return NavMeshObstacleRequest::Failed;
  const float grow = _settings.agentRadius;
  // Lowering the centre by half a climb and adding that half to the half height moves the bottom
  // down a full climb and keeps the top. Centre 1 with half height 1 and climb 0.4 becomes 0.8 and
  // 1.2, spanning -0.4 to 2.0.
  Vector3 c{center.x, center.y - _settings.agentMaxClimb * 0.5f, center.z};
  Vector3 h{halfExtents.x + grow, halfExtents.y + _settings.agentMaxClimb * 0.5f, halfExtents.z + grow};
  dtObstacleRef result = 0;
  dtStatus status = _tileCache->addBoxObstacle(Ptr(c), Ptr(h), yawDegrees * Mathf::Deg2Rad, &result);
  ref = result;
  if (dtStatusSucceed(status)) _tilesDirty = true;
  return ObstacleResult(status);
}

NavMeshObstacleRequest NavMeshData::RemoveObstacle(uint32_t ref) {
  // Detour would accept a ref of 0 as a success that does nothing; here the caller is told that
  // there was no such obstacle.
  if (!_tileCache || ref == 0) return NavMeshObstacleRequest::Failed;
  dtStatus status = _tileCache->removeObstacle(ref);
  if (dtStatusSucceed(status)) _tilesDirty = true;
  return ObstacleResult(status);
}

int NavMeshData::UpdateTiles(int maxRebuilds, bool& upToDate) {
  upToDate = true;
  // Without pending changes the call ends here, so it costs next to nothing to make every frame.
  if (!_tileCache || !_tilesDirty) return 0;
  int rebuilt = 0;
  upToDate = false;
  while (rebuilt < maxRebuilds && !upToDate) {
    // One update call rebuilds at most one tile, which lets maxRebuilds cap the work of a frame. A
    // failure is logged and the loop goes on, so one bad tile does not hold up the others.
    if (dtStatusFailed(_tileCache->update(0.0f, _navMesh.get(), &upToDate)))
      Debug::LogError("navigation: rebuilding a tile under an obstacle failed (scratch memory too small?)");
    ++rebuilt;
  }
  // Stays set while work is left, so the next call carries on where this one stopped.
  if (upToDate) _tilesDirty = false;
  return rebuilt;
}
