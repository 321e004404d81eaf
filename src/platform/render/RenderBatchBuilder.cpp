/*
 * Turns the renderers one camera can see into instance data and batch ranges. Build culls first
 * and stores each survivor's world matrix once, then sorts small entries that refer to it by
 * index. Emit walks the sorted entries and appends to one shared instance array, so the opaque
 * call has to precede the transparent one.
 */
#include "platform/render/RenderBatchBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Length of the longest of the three axis columns: a scale of (1, 2, 3) gives 3, so the culling
// sphere grows enough for the most stretched axis.
float MaxAxisScale(const Matrix4x4& m) {
  float s = 0.0f;
  for (int c = 0; c < 3; ++c)
    s = std::max(s, m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
  return std::sqrt(s);
}

// Farther first: the bits of a non-negative float order as the float does, inverted.
uint64_t BackToFrontKey(float distanceSquared) {
  // The upper 32 bits become ones in every key, so only the distance decides: 4.0 (0x40800000)
  // inverts to a smaller key than 1.0 (0x3F800000) and sorts first.
  return ~static_cast<uint64_t>(std::bit_cast<uint32_t>(std::max(distanceSquared, 0.0f)));
}

}  // namespace

void RenderBatchBuilder::Build(std::span<MeshRenderer* const> renderers, const Matrix4x4& viewProjection, Vector3 eye) {
  _visible.clear();
  _opaqueEntries.clear();
  _transparentEntries.clear();
  _culled = 0;
  const Frustum frustum(viewProjection);
  for (MeshRenderer* r : renderers) {
    const Mesh* mesh = r->mesh.get();
    if (!mesh || mesh->triangleCount() == 0) continue;
    const Matrix4x4 world = r->transform()->localToWorldMatrix();
    const Vector3 center = world.MultiplyPoint3x4(mesh->bounds().center);
    if (!frustum.SphereVisible(center, mesh->boundingRadius() * MaxAxisScale(world))) {
      ++_culled;
      continue;
    }
    const auto index = static_cast<uint32_t>(_visible.size());
    const float distance = (center - eye).sqrMagnitude();
    _visible.push_back({r, world});
    if (r->material.transparent)
      _transparentEntries.push_back({BackToFrontKey(distance), distance, index});
    else
      _opaqueEntries.push_back({mesh->id(), distance, index});
  }
  _instances.clear();
  _opaque.clear();
  _transparent.clear();
  // Equal keys keep the renderers' order, so that the picture does not flicker.
  auto byKey = [](const Entry& a, const Entry& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
  };
  std::sort(_opaqueEntries.begin(), _opaqueEntries.end(), byKey);
  std::sort(_transparentEntries.begin(), _transparentEntries.end(), byKey);
  Emit(_opaqueEntries, _opaque);
  Emit(_transparentEntries, _transparent);
  // The ground and other large surfaces lie farther than the figures on them: they come last.
  std::sort(_opaque.begin(), _opaque.end(), [](const MeshBatch& a, const MeshBatch& b) {
    // Only the batch records move here; firstInstance still points at the right range because the
    // instances stay in place.
    return a.nearest != b.nearest ? a.nearest < b.nearest : a.firstInstance < b.firstInstance;
  });
}

void RenderBatchBuilder::Emit(std::vector<Entry>& entries, std::vector<MeshBatch>& batches) {
  for (const Entry& e : entries) {
    const Visible& v = _visible[e.index];
    const Mesh* mesh = v.renderer->mesh.get();
    // Only neighbours merge, which keeps the depth order of transparent entries: meshes A A B A
    // give three batches. An opaque batch opens with its nearest instance, hence e.distance.
    if (batches.empty() || batches.back().mesh != mesh)
      batches.push_back({mesh, static_cast<uint32_t>(_instances.size()), 0, e.distance});
    ++batches.back().instanceCount;
    MeshInstance& instance = _instances.emplace_back();
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 4; ++c) instance.model[row * 4 + c] = v.world.at(row, c);
    instance.color = v.renderer->material.color;
    instance.emission = v.renderer->material.emission;
  }
}
