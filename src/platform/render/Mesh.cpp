/*
 * Holds a mesh's geometry on the CPU and keeps its arrays consistent with each other. The other
 * setters check their input against the current vertex count, so SetVertices has to come first. A
 * change made by a setter, RecalculateNormals or Clear raises the version through Touch, which is
 * how MeshPass::Prepare sees that its GPU copy is stale.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Debug.h"

namespace {
std::atomic<uint64_t> s_nextMeshId{1};
}

Mesh::Mesh() : _id(s_nextMeshId.fetch_add(1)) {}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
  _vertices.assign(vertices.begin(), vertices.end());
  // An update with the same vertex count keeps the old normals and colours, so a mesh deformed in
  // place needs its normals set or recalculated afterwards.
  if (_normals.size() != _vertices.size()) _normals.clear();
  if (_colors.size() != _vertices.size()) _colors.clear();
  const auto count = static_cast<uint32_t>(_vertices.size());
  if (std::any_of(_triangles.begin(), _triangles.end(), [count](uint32_t i) { return i >= count; })) _triangles.clear();
  RecalculateBounds();
  Touch();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
  if (normals.size() != _vertices.size()) {
    Debug::Logf(Debug::Level::Warning, "Mesh: ", normals.size(), " normals for ", _vertices.size(),
                " vertices ignored");
    return;
  }
  _normals.assign(normals.begin(), normals.end());
  Touch();
}

void Mesh::SetColors(std::span<const Color> colors) {
  if (colors.size() != _vertices.size()) {
    Debug::Logf(Debug::Level::Warning, "Mesh: ", colors.size(), " colours for ", _vertices.size(), " vertices ignored");
    return;
  }
  _colors.assign(colors.begin(), colors.end());
  Touch();
}

void Mesh::SetTriangles(std::span<const uint32_t> triangles) {
  _triangles.clear();
  const auto count = static_cast<uint32_t>(_vertices.size());
  if (triangles.size() % 3 != 0 ||
      std::any_of(triangles.begin(), triangles.end(), [count](uint32_t i) { return i >= count; })) {
    Debug::Logf(Debug::Level::Error, "Mesh: ", triangles.size(), " triangle indices rejected for ", count,
                " vertices (a count not divisible by 3 or an index out of range)");
  } else {
    _triangles.assign(triangles.begin(), triangles.end());
  }
  Touch();
}

void Mesh::RecalculateNormals() {
  _normals.assign(_vertices.size(), Vector3::zero());
  for (std::size_t t = 0; t + 2 < _triangles.size(); t += 3) {
    const uint32_t a = _triangles[t], b = _triangles[t + 1], c = _triangles[t + 2];
    // The cross product is twice as long as the triangle's area, so adding it unnormalised does
    // the weighting: right-angled legs of 2 and 3 add a vector of length 6.
    const Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    _normals[a] += n;
    _normals[b] += n;
    _normals[c] += n;
  }
  // A vertex in no triangle, or one whose normals cancel out, has no direction to normalise and
  // gets up instead.
  for (Vector3& n : _normals) n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up();
  Touch();
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = {};
    _boundingRadius = 0.0f;
    return;
  }
  Vector3 lo = _vertices[0], hi = _vertices[0];
  for (const Vector3& v : _vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  _bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  // Measured to the vertices, not the box corners, so the sphere can be smaller than one around
  // the box.
  float r2 = 0.0f;
  for (const Vector3& v : _vertices) r2 = std::max(r2, (v - _bounds.center).sqrMagnitude());
  _boundingRadius = std::sqrt(r2);
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _colors.clear();
  _triangles.clear();
  RecalculateBounds();
  Touch();
}
