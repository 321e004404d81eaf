#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMeshes.h"

// Merges low-poly primitives, each placed by its own transform and painted one colour, into one
// mesh with vertex colours. A figure drawn as one mesh is one renderer on one object instead of
// a tree of them, which keeps hordes of figures cheap in every engine pass; figures that share a
// mesh are drawn together.
class FigureMeshBuilder {
 public:
  // `placement` maps the primitive's space into the figure's.
  void Add(PrimitiveType type, const Matrix4x4& placement, Color color);
  std::shared_ptr<Mesh> Build() const;

 private:
  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Color> _colors;
  std::vector<uint32_t> _triangles;
};
