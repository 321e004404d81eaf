/*
 * Collects faces with their unit normals and turns them into one indexed mesh on request. Adding a
 * face drops it when it has almost no area; building welds corners, gives each face a vertex for
 * its normal and orders the indices so that its triangles end there. Building leaves the faces as
 * they are, so more can be added and the mesh built again.
 */
#include "platform/render/FlatMeshBuilder.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

bool Same(Vector3 p, Vector3 q) { return (p - q).sqrMagnitude() < 1e-12f; }

// Positions closer than this weld into one vertex.
constexpr float kWeld = 1e-5f;

}  // namespace

void FlatMeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 n = Vector3::Cross(b - a, c - a);
  if (n.sqrMagnitude() < 1e-14f) return;
  _faces.push_back({{a, b, c, c}, 3, n.normalized()});
}

void FlatMeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  if (Same(a, b) || Same(b, c)) return AddTriangle(a, c, d);
  if (Same(c, d) || Same(d, a)) return AddTriangle(a, b, c);
  // The sum of both halves' cross products is zero when a and c coincide, so such a folded quad is
  // dropped below.
  const Vector3 n = Vector3::Cross(b - a, c - a) + Vector3::Cross(c - a, d - a);
  if (n.sqrMagnitude() < 1e-14f) return;
  _faces.push_back({{a, b, c, d}, 4, n.normalized()});
}

std::shared_ptr<Mesh> FlatMeshBuilder::Build() const {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<bool> claimed;
  std::vector<uint32_t> triangles;
  std::map<std::tuple<long, long, long>, uint32_t> welded;
  auto vertexAt = [&](Vector3 p, Vector3 normal) {
    // Rounding to grid steps makes nearby floats compare equal: x = 0.5 becomes 50000. The first
    // position in a cell supplies the vertex's coordinates.
    const auto key = std::make_tuple(std::lround(p.x / kWeld), std::lround(p.y / kWeld), std::lround(p.z / kWeld));
    auto [it, inserted] = welded.try_emplace(key, static_cast<uint32_t>(positions.size()));
    if (inserted) {
      positions.push_back(p);
      // Provisional: the face that claims this vertex overwrites the normal.
      normals.push_back(normal);
      claimed.push_back(false);
    }
    return it->second;
  };
  auto claim = [&](uint32_t& index, Vector3 normal) {
    if (claimed[index]) {
      // Every corner serves another face already: a copy of this one carries the normal.
      positions.push_back(positions[index]);
      normals.push_back(normal);
      claimed.push_back(true);
      // The index is changed through the reference, so both triangles of a quad use the copy. The
      // copy is not entered in the weld map; later faces still find the original.
      index = static_cast<uint32_t>(positions.size() - 1);
      return;
    }
    claimed[index] = true;
    normals[index] = normal;
  };
  for (const Face& f : _faces) {
    uint32_t v[4];
    for (int i = 0; i < f.count; ++i) v[i] = vertexAt(f.corners[i], f.normal);
    if (f.count == 3) {
      int last = 2;
      for (int i = 0; i < 3; ++i)
        if (!claimed[v[(2 + i) % 3]]) {
          last = (2 + i) % 3;
          break;
        }
      claim(v[last], f.normal);
      // Rotating a triangle keeps its winding.
      triangles.insert(triangles.end(), {v[(last + 1) % 3], v[(last + 2) % 3], v[last]});
      continue;
    }
    // A quad splits along a diagonal whose corners both triangles share; one of those ends them.
    static constexpr int kOrder[4] = {2, 0, 3, 1};
    int last = 2;
    for (int k : kOrder)
      if (!claimed[v[k]]) {
        last = k;
        break;
      }
    claim(v[last], f.normal);
    // With last = 3, opposite is 1 and the triangles are 1,2,3 and 0,1,3: both end on corner 3 and
    // keep the quad's winding.
    const int opposite = (last + 2) % 4;
    triangles.insert(triangles.end(), {v[opposite], v[(opposite + 1) % 4], v[last]});
    triangles.insert(triangles.end(), {v[(last + 1) % 4], v[opposite], v[last]});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(positions);
  mesh->SetNormals(normals);
  mesh->SetTriangles(triangles);
  return mesh;
}
