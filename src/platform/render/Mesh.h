#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

// Geometry in an object's local space: positions, normals, optional vertex colours (they tint the
// material; a soft-edged disc fades its alpha to the rim) and triangles as index triples.
// A triangle's front face is the side from which its vertices a, b, c run clockwise, so that
// Cross(b - a, c - a) points out of the front (the engine is left-handed). Shading is flat: a
// triangle is lit by the normal of its last vertex (vertex colours still blend across it).
// The renderer uploads a mesh when it first draws it and again whenever its version changes.
class Mesh {
 public:
  // An axis-aligned box in local space.
  struct Bounds {
    Vector3 center;
    Vector3 extents;  // half sizes
  };

  Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Replaces the positions. Normals and colours that no longer match the vertex count are
  // dropped (normals are then recalculated on upload, colours read as white).
  void SetVertices(std::span<const Vector3> vertices);
  void SetNormals(std::span<const Vector3> normals);
  void SetColors(std::span<const Color> colors);
  // Indices into the vertices, three per triangle. Out-of-range indices are rejected (logged)
  // and the triangles left empty.
  void SetTriangles(std::span<const uint32_t> triangles);
  // Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
  void RecalculateNormals();
  void RecalculateBounds();
  void Clear();

  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<Vector3>& normals() const { return _normals; }
  const std::vector<Color>& colors() const { return _colors; }
  const std::vector<uint32_t>& triangles() const { return _triangles; }
  const Bounds& bounds() const { return _bounds; }
  // Radius of the sphere about the bounds' centre that holds every vertex.
  float boundingRadius() const { return _boundingRadius; }
  int vertexCount() const { return static_cast<int>(_vertices.size()); }
  int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }

  // Unique for the life of the program (never reused, unlike an address).
  uint64_t id() const { return _id; }
  // Grows with every change of the geometry.
  uint32_t version() const { return _version; }

 private:
  void Touch() { ++_version; }

  uint64_t _id;
  uint32_t _version = 1;
  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Color> _colors;
  std::vector<uint32_t> _triangles;
  Bounds _bounds{};
  float _boundingRadius = 0.0f;
};
