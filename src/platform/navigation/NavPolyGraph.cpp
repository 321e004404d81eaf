/*
 * Flattens a Detour mesh into arrays indexed by polygon, with the links of polygon i in the range
 * from _linkStart[i] up to _linkStart[i + 1]. Build first numbers the polygons of all tiles, then
 * collects links, then pairs each link with its way back. The order matters, because a link may
 * lead into a tile with a higher slot and IndexOf can resolve it only once numbering is complete.
 */
#include "platform/navigation/NavPolyGraph.h"

#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <limits>

#include "platform/navigation/detail/NavMeshDetour.h"

namespace {

constexpr float kFlatTolerance = 1e-4f;

Vector3 Vertex(const dtMeshTile& tile, int index) {
  const float* v = &tile.verts[index * 3];
  return {v[0], v[1], v[2]};
}

}  // namespace

void NavPolyGraph::Clear() {
  _mesh = nullptr;
  _tileBase.clear();
  _refs.clear();
  _centers.clear();
  _flags.clear();
  _flatHeights.clear();
  // One zero remains as the end marker of an empty graph, since EndLink reads one entry past the
  // last polygon.
  _linkStart.assign(1, 0);
  _links.clear();
}

void NavPolyGraph::Build(const NavMeshData& data) {
  Clear();
  const dtNavMesh& mesh = *NavMeshDetour::Mesh(data);
  _mesh = &mesh;
  const int tileSlots = mesh.getMaxTiles();
  _tileBase.assign(static_cast<std::size_t>(tileSlots), -1);
  _boundsMin = {1e30f, 1e30f, 1e30f};
  _boundsMax = {-1e30f, -1e30f, -1e30f};

  // Number every ground polygon, tile by tile.
  for (int t = 0; t < tileSlots; ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    _tileBase[static_cast<std::size_t>(t)] = static_cast<int>(_refs.size());
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      Vector3 center;
      float low = 1e30f, high = -1e30f;
      for (int v = 0; v < poly.vertCount; ++v) {
        const Vector3 vertex = Vertex(*tile, poly.verts[v]);
        center += vertex;
        low = std::min(low, vertex.y);
        high = std::max(high, vertex.y);
      }
      center /= static_cast<float>(std::max<int>(poly.vertCount, 1));
      // NaN marks a slope, so callers must test for it before using the height.
      _flatHeights.push_back(high - low <= kFlatTolerance ? low : std::numeric_limits<float>::quiet_NaN());
      _refs.push_back(base | static_cast<dtPolyRef>(p));
      _centers.push_back(center);
      // Polygons that are not ground keep their index, so that base + poly stays valid, but have
      // no flags and get no outgoing links.
      _flags.push_back(poly.getType() == DT_POLYTYPE_GROUND ? poly.flags : 0);
    }
    for (int i = 0; i < 3; ++i) {
      (&_boundsMin.x)[i] = std::min((&_boundsMin.x)[i], tile->header->bmin[i]);
      (&_boundsMax.x)[i] = std::max((&_boundsMax.x)[i], tile->header->bmax[i]);
    }
  }

  // Links with their portals.
  _linkStart.clear();
  _linkStart.reserve(_refs.size() + 1);
  for (int t = 0; t < tileSlots; ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      // Pushed before the ground check, so a polygon without links still gets an empty range.
      _linkStart.push_back(static_cast<int>(_links.size()));
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
        const dtLink& link = tile->links[k];
        Link out;
        out.to = IndexOf(link.ref);
        if (out.to < 0) continue;
        Vector3 a = Vertex(*tile, poly.verts[link.edge]);
        Vector3 b = Vertex(*tile, poly.verts[(link.edge + 1) % poly.vertCount]);
        out.left = a;
        out.right = b;
        // Across a tile border a link may cover only part of the edge, stored in 255ths: bmin 51
        // and bmax 204 give a portal from 0.2 to 0.8 of the way from a to b.
        if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
          constexpr float kScale = 1.0f / 255.0f;
          out.left = Vector3::LerpUnclamped(a, b, link.bmin * kScale);
          out.right = Vector3::LerpUnclamped(a, b, link.bmax * kScale);
        }
        _links.push_back(out);
      }
    }
  }
  _linkStart.push_back(static_cast<int>(_links.size()));

  // Runs last because the link back may belong to a polygon with a higher index.
  for (int p = 0; p < polyCount(); ++p) {
    for (int l = FirstLink(p); l < EndLink(p); ++l) {
      Link& link = _links[static_cast<std::size_t>(l)];
      for (int back = FirstLink(link.to); back < EndLink(link.to); ++back)
        if (_links[static_cast<std::size_t>(back)].to == p) {
          link.reverse = back;
          break;
        }
    }
  }
}

int NavPolyGraph::IndexOf(uint32_t ref) const {
  if (!_mesh || ref == 0) return -1;
  unsigned int salt = 0, tile = 0, poly = 0;
  _mesh->decodePolyId(ref, salt, tile, poly);
  if (tile >= _tileBase.size()) return -1;
  int base = _tileBase[tile];
  if (base < 0) return -1;
  std::size_t index = static_cast<std::size_t>(base) + poly;
  // Comparing the whole reference rejects an outdated salt, as well as a polygon number that runs
  // past its tile into the next one's range.
  if (index >= _refs.size() || _refs[index] != ref) return -1;
  return static_cast<int>(index);
}
