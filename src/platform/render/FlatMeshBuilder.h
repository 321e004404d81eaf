#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

// Builds flat-shaded (low-poly) meshes from faces while sharing vertices between them. Shading is
// flat per triangle and read from the triangle's last vertex, so each face gets one vertex of its
// own (a corner no earlier face claimed, or a copy when all are taken) carrying the face's normal,
// and its triangles are ordered to end on it. A box needs 8 vertices instead of 24.
class FlatMeshBuilder {
 public:
  // Corners clockwise seen from the front (Cross(b - a, c - a) points out).
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  // A planar quad, corners clockwise seen from the front. Coinciding corners make a triangle.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);

  std::shared_ptr<Mesh> Build() const;

 private:
  struct Face {
    Vector3 corners[4];
    int count;
    Vector3 normal;
  };
  std::vector<Face> _faces;
};
