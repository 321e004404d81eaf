#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "platform/render/FlatMeshBuilder.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

struct Shape {
  const char* name;
  PrimitiveType type;
  bool closed;      // a solid: every edge shared by two faces
  Vector3 extents;  // half sizes of the bounds
  float centerY;
};

const Shape kShapes[] = {
    {"Box", PrimitiveType::Box, true, {0.5f, 0.5f, 0.5f}, 0.0f},
    {"Capsule", PrimitiveType::Capsule, true, {0.5f, 1.0f, 0.5f}, 0.0f},
    {"Cylinder", PrimitiveType::Cylinder, true, {0.5f, 1.0f, 0.5f}, 0.0f},
    {"Sphere", PrimitiveType::Sphere, true, {0.5f, 0.5f, 0.5f}, 0.0f},
    {"Ring", PrimitiveType::Ring, true, {0.5f, 0.02f, 0.5f}, 0.0f},
    {"Cone", PrimitiveType::Cone, true, {0.5f, 0.5f, 0.5f}, 0.5f},
    {"Plane", PrimitiveType::Plane, false, {0.5f, 0.0f, 0.5f}, 0.0f},
    {"Disc", PrimitiveType::Disc, false, {0.5f, 0.0f, 0.5f}, 0.0f},
    {"SoftDisc", PrimitiveType::SoftDisc, false, {0.5f, 0.0f, 0.5f}, 0.0f},
};

using PointKey = std::tuple<long, long, long>;
PointKey KeyOf(Vector3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Directed edges between welded positions: a closed, consistently wound surface holds each edge
// exactly once in each direction.
std::map<std::pair<PointKey, PointKey>, int> DirectedEdges(const Mesh& mesh) {
  std::map<std::pair<PointKey, PointKey>, int> edges;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3)
    for (int k = 0; k < 3; ++k) ++edges[{KeyOf(v[t[i + k]]), KeyOf(v[t[i + (k + 1) % 3]])}];
  return edges;
}

float SignedVolume(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  float volume = 0.0f;
  for (std::size_t i = 0; i < t.size(); i += 3)
    volume += Vector3::Dot(v[t[i]], Vector3::Cross(v[t[i + 1]], v[t[i + 2]])) / 6.0f;
  return volume;
}

TEST(PrimitiveMeshes, ShapesAreWellFormed) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    const Mesh& mesh = *PrimitiveMeshes::Get(s.type);
    ASSERT_GT(mesh.triangleCount(), 0);
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    // Flat shading reads each triangle's last vertex: its normal is the face's, pointing out of
    // the front that the winding defines.
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      ASSERT_GT(face.sqrMagnitude(), 0.0f) << "degenerate triangle " << i / 3;
      EXPECT_GT(Vector3::Dot(face.normalized(), mesh.normals()[t[i + 2]]), 0.9f) << "triangle " << i / 3;
      if (!s.closed) {
        EXPECT_GT(face.normalized().y, 0.99f) << "a flat shape faces up";
      }
    }
    if (s.closed) {
      const auto edges = DirectedEdges(mesh);
      for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "an edge used twice in one direction";
        auto reverse = edges.count({edge.second, edge.first});
        EXPECT_EQ(reverse, 1u) << "an open edge";
        if (count != 1 || reverse != 1) break;
      }
      EXPECT_GT(SignedVolume(mesh), 0.0f) << "faces point inwards";
    }
    EXPECT_NEAR(mesh.bounds().center.y, s.centerY, 1e-4f);
    EXPECT_NEAR(mesh.bounds().extents.x, s.extents.x, 1e-3f);
    EXPECT_NEAR(mesh.bounds().extents.y, s.extents.y, 1e-3f);
    EXPECT_NEAR(mesh.bounds().extents.z, s.extents.z, 1e-3f);
  }
}

TEST(PrimitiveMeshes, SoftDiscFadesToItsRim) {
  const Mesh& disc = *PrimitiveMeshes::Get(PrimitiveType::SoftDisc);
  ASSERT_EQ(disc.colors().size(), disc.vertices().size());
  for (std::size_t i = 0; i < disc.vertices().size(); ++i) {
    const float r = disc.vertices()[i].magnitude();
    if (r < 1e-4f) {
      EXPECT_FLOAT_EQ(disc.colors()[i].a, 1.0f);
    }
    if (r > 0.499f) {
      EXPECT_FLOAT_EQ(disc.colors()[i].a, 0.0f);
    }
  }
}

TEST(FlatMeshBuilder, SharesCornersYetGivesEveryFaceItsOwnNormal) {
  // Two quads at a right angle share an edge; each triangle still ends on a vertex with its
  // own face's normal.
  FlatMeshBuilder builder;
  builder.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});  // floor, facing up
  builder.AddQuad({0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1});  // wall, facing +x
  builder.AddQuad({1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1});  // two corners coincide: a triangle
  const auto mesh = builder.Build();
  EXPECT_EQ(mesh->triangleCount(), 5);
  EXPECT_LT(mesh->vertexCount(), 11);  // 6 corners, two shared, plus those of the triangle
  const Vector3 expected[] = {Vector3::up(), Vector3::up(), Vector3::right(), Vector3::right()};
  for (int i = 0; i < 4; ++i) {
    const uint32_t last = mesh->triangles()[static_cast<std::size_t>(i * 3 + 2)];
    EXPECT_EQ(mesh->normals()[last], expected[i]) << "triangle " << i;
  }
}

TEST(Mesh, RejectsTrianglesThatReachPastTheVertices) {
  Mesh mesh;
  const Vector3 vertices[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  mesh.SetVertices(vertices);
  const uint32_t bad[] = {0, 1, 3};
  mesh.SetTriangles(bad);
  EXPECT_EQ(mesh.triangleCount(), 0);
  const uint32_t notTriples[] = {0, 1};
  mesh.SetTriangles(notTriples);
  EXPECT_EQ(mesh.triangleCount(), 0);
  const uint32_t good[] = {0, 1, 2};
  const uint32_t version = mesh.version();
  mesh.SetTriangles(good);
  EXPECT_EQ(mesh.triangleCount(), 1);
  EXPECT_GT(mesh.version(), version);
  // Fewer vertices drop the triangles that no longer fit, never leave them dangling.
  mesh.SetVertices(std::span<const Vector3>(vertices, 2));
  EXPECT_EQ(mesh.triangleCount(), 0);
}

}  // namespace
