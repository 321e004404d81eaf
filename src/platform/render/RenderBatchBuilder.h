#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

class MeshRenderer;

// What the GPU reads per drawn object: the rows of its 3x4 world matrix and its material.
struct MeshInstance {
  float model[12];
  Color color;
  Color emission;
};

// Consecutive instances of one mesh drawn by one instanced call.
struct MeshBatch {
  const Mesh* mesh = nullptr;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
  float nearest = 0.0f;  // squared distance from the eye to the nearest instance
};

// Turns the enabled renderers into batches for one camera, without touching the GPU:
// renderers outside the view are dropped; opaque renderers are grouped by mesh, and the batches
// and the instances in each come nearest first (hidden surfaces then fail the depth test early,
// and consecutive instances lie close together on screen); transparent ones are sorted back to
// front and consecutive ones of the same mesh share a batch. Buffers are kept
// between frames, so a steady scene allocates nothing.
class RenderBatchBuilder {
 public:
  void Build(std::span<MeshRenderer* const> renderers, const Matrix4x4& viewProjection, Vector3 eye);

  // Opaque batches' instances come first, then the transparent ones.
  const std::vector<MeshInstance>& instances() const { return _instances; }
  const std::vector<MeshBatch>& opaqueBatches() const { return _opaque; }
  const std::vector<MeshBatch>& transparentBatches() const { return _transparent; }
  int culledCount() const { return _culled; }

 private:
  struct Entry {
    uint64_t key;    // mesh id (opaque) or inverted distance (transparent)
    float distance;  // squared, from the eye: opaque instances of a mesh go near to far
    uint32_t index;  // into _visible, also the tie-break that keeps the order steady
  };
  struct Visible {
    const MeshRenderer* renderer;
    Matrix4x4 world;
  };
  void Emit(std::vector<Entry>& entries, std::vector<MeshBatch>& batches);

  std::vector<Visible> _visible;
  std::vector<Entry> _opaqueEntries;
  std::vector<Entry> _transparentEntries;
  std::vector<MeshInstance> _instances;
  std::vector<MeshBatch> _opaque;
  std::vector<MeshBatch> _transparent;
  int _culled = 0;
};
