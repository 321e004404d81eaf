#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/ShaderProgram.h"

class Mesh;
class RenderBatchBuilder;
struct MeshBatch;

// The light a camera's meshes are shaded with.
struct SceneLighting {
  Vector3 toSun{0, 1, 0};      // unit, towards the light
  Color sun = Color::white();  // colour times intensity
  Color sky = Color::white();
  Color ground = Color::black();
};

// Draws the batched meshes of a camera: opaque batches with depth writes, then transparent ones
// blended over them. Meshes are uploaded when first drawn and whenever their version changes, and
// released after they have not been drawn for a while. Needs a current GL context.
class MeshPass {
 public:
  MeshPass() = default;
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;
  ~MeshPass();

  [[nodiscard]] bool Initialize();
  // A software rasteriser works on a frame's triangles only once they are flushed to it; handing
  // them over every so many triangles lets it rasterise while the rest are still being set up.
  // 0 (the default, right for GPUs that bin a whole frame) never flushes early.
  void SetFlushInterval(int triangles) { _flushInterval = triangles > 0 ? triangles : 0; }
  // Returns the number of draw calls made.
  int Draw(const RenderBatchBuilder& batches, const Matrix4x4& viewProjection, const SceneLighting& lighting);
  // Once per frame: releases meshes that have gone unused.
  void EndFrame();

 private:
  struct GpuMesh {
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    int indexCount = 0;
    uint32_t version = 0;
    uint64_t lastFrame = 0;
  };
  struct GpuVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
  };
  GpuMesh& Prepare(const Mesh& mesh);
  void Upload(const Mesh& mesh, GpuMesh& gpu);
  int DrawBatches(const std::vector<MeshBatch>& batches);
  void PointInstances(uint32_t firstInstance);

  ShaderProgram _program;
  int _viewProjection = -1;
  int _toSun = -1;
  int _sunColor = -1;
  int _skyColor = -1;
  int _groundColor = -1;
  uint32_t _instanceBuffer = 0;
  std::size_t _instanceCapacity = 0;  // bytes
  uint64_t _frame = 1;
  int _flushInterval = 0;
  int _trianglesSinceFlush = 0;
  std::unordered_map<uint64_t, GpuMesh> _meshes;  // by mesh id
  std::vector<GpuVertex> _staging;                // kept, so that meshes changed every frame allocate nothing
  std::vector<Vector3> _smoothNormals;
};
