/*
 * Collects the vertices, normals, colours and triangles of placed primitives in parallel lists and
 * hands them out as one mesh.
 */
#include "services/FigureMeshBuilder.h"

void FigureMeshBuilder::Add(PrimitiveType type, const Matrix4x4& placement, Color color) {
  const std::shared_ptr<Mesh>& part = PrimitiveMeshes::Get(type);
  // A primitive without a mesh adds nothing.
  if (!part) return;
  // Normals follow the inverse transpose, so that scaled parts keep faces lit the right way.
  const Matrix4x4 normalMatrix = placement.inverse().transpose();
  // Part indices start at 0, so they are shifted by the vertices already present: after 24
  // vertices, index 2 becomes 26.
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  const std::vector<Vector3>& normals = part->normals();
  for (std::size_t i = 0; i < part->vertices().size(); ++i) {
    _vertices.push_back(placement.MultiplyPoint3x4(part->vertices()[i]));
    // A vertex without a normal gets the up vector, which keeps the lists equally long.
    const Vector3 n = i < normals.size() ? normalMatrix.MultiplyVector(normals[i]) : Vector3::up();
    _normals.push_back(n.normalized());
    _colors.push_back(color);
  }
  for (uint32_t index : part->triangles()) _triangles.push_back(base + index);
}

std::shared_ptr<Mesh> FigureMeshBuilder::Build() const {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(_vertices);
  mesh->SetNormals(_normals);
  mesh->SetColors(_colors);
  mesh->SetTriangles(_triangles);
  mesh->RecalculateBounds();
  return mesh;
}
