/*
 * Draws a camera's batches with instancing and keeps a GPU copy of each mesh it meets, keyed by
 * mesh id. Draw uploads the instances of all batches into one shared buffer and sets uniforms and
 * state; DrawBatches then fetches each mesh through Prepare, which calls Upload if the version
 * differs, and aims the instance attributes at the batch's part of that buffer. Initialize has to
 * succeed before the first Draw, and EndFrame advances the frame counter by which unused meshes
 * are found.
 */
#include "platform/render/MeshPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/Mesh.h"
#include "platform/render/RenderBatchBuilder.h"
#include "platform/render/ShaderSources.h"

namespace {

// Frames a mesh may go undrawn before EndFrame releases it.
constexpr uint64_t kUnusedFrames = 600;

// Attribute locations of the mesh shaders: a vertex's, then an instance's (three model rows).
enum MeshAttribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kColor = 2,
  kModel0 = 3,
  kModel1 = 4,
  kModel2 = 5,
  kTint = 6,
  kEmission = 7,
};
// Hands the locations above to the shader build by name, so an attribute added to the enum needs
// an entry here too.
constexpr ShaderConstant kShaderConstants[] = {
    {"LOC_POSITION", kPosition}, {"LOC_NORMAL", kNormal}, {"LOC_COLOR", kColor}, {"LOC_MODEL0", kModel0},
    {"LOC_MODEL1", kModel1},     {"LOC_MODEL2", kModel2}, {"LOC_TINT", kTint},   {"LOC_EMISSION", kEmission},
};

// Clamps first, because converting a float outside the byte's range is undefined, then rounds to
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

// The GL context has to be current still when the pass is destroyed.
MeshPass::~MeshPass() {
  for (auto& [id, gpu] : _meshes) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

bool MeshPass::Initialize() {
  if (!_program.Build("meshes", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment, kShaderConstants))
    return false;
  _viewProjection = _program.Uniform("uViewProjection");
  _toSun = _program.Uniform("uToSun");
  _sunColor = _program.Uniform("uSunColor");
  _skyColor = _program.Uniform("uSkyColor");
  _groundColor = _program.Uniform("uGroundColor");
  glGenBuffers(1, &_instanceBuffer);
  return true;
}

// Fills the mesh's buffers from its current geometry and records the version they hold. Expects
// the GL objects that Prepare creates.
void MeshPass::Upload(const Mesh& mesh, GpuMesh& gpu) {
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& colors = mesh.colors();
  std::vector<Vector3>& smooth = _smoothNormals;
  // Emptied on each upload because an empty list is the sign, further down, that the mesh's own
  // normals are used.
  smooth.clear();
  if (normals.size() != positions.size()) {
    // A mesh built at run time without normals: average them from its triangles.
    smooth.assign(positions.size(), Vector3::zero());
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vector3 n = Vector3::Cross(positions[t[i + 1]] - positions[t[i]], positions[t[i + 2]] - positions[t[i]]);
      for (std::size_t k = 0; k < 3; ++k) smooth[t[i + k]] += n;
    }
    for (Vector3& n : smooth) n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up();
  }
  const auto& useNormals = smooth.empty() ? normals : smooth;
  std::vector<GpuVertex>& vertices = _staging;
  vertices.resize(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Color c = colors.size() == positions.size() ? colors[i] : Color::white();
    vertices[i] = {{positions[i].x, positions[i].y, positions[i].z},
                   {useNormals[i].x, useNormals[i].y, useNormals[i].z},
                   {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
  }
  // The vertex array is bound first because the index buffer binding is stored in it; otherwise
  // the binding below would land in whichever vertex array was bound last.
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<int>(mesh.triangles().size());
  gpu.version = mesh.version();
}

MeshPass::GpuMesh& MeshPass::Prepare(const Mesh& mesh) {
  // A reference into the map stays valid when other meshes are added, so the result can be held
  // until the entry is erased in EndFrame.
  auto [it, inserted] = _meshes.try_emplace(mesh.id());
  GpuMesh& gpu = it->second;
  if (inserted) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(kColor);
    // Normalised, so the shader reads bytes 0..255 as 0..1.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
    // Instance attributes advance once per instance instead of once per vertex. Their pointers are
    // left to PointInstances, since they change with each draw.
    for (GLuint a = kModel0; a <= kEmission; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  // A new entry has version 0 while a mesh starts at 1, so the first call uploads as well.
  if (gpu.version != mesh.version()) Upload(mesh, gpu);
  gpu.lastFrame = _frame;
  return gpu;
}

// Makes firstInstance the start of the next draw by moving the attribute pointers, as OpenGL ES
// 3.0 has no base instance parameter. The mesh's vertex array and the instance buffer must be
// bound, because the pointers are stored in the one and refer to the other. Row 2 of the model,
// for example, starts 2 * 4 * 4 = 32 bytes into it.
void MeshPass::PointInstances(uint32_t firstInstance) {
  const std::size_t base = firstInstance * sizeof(MeshInstance);
  for (GLuint row = 0; row < 3; ++row)
    glVertexAttribPointer(
        kModel0 + row, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
        reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + row * 4 * sizeof(float)));
  glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
  glVertexAttribPointer(kEmission, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        reinterpret_cast<const void*>(base + offsetof(MeshInstance, emission)));
}

int MeshPass::DrawBatches(const std::vector<MeshBatch>& batches) {
  int calls = 0;
  for (const MeshBatch& batch : batches) {
    GpuMesh& gpu = Prepare(*batch.mesh);
    if (gpu.indexCount == 0) continue;
    // Bound after Prepare, which may leave other bindings behind when it creates or uploads a
    // mesh.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const int triangles = gpu.indexCount / 3;
    // Whole batches, or pieces of about the flush interval each.
    const uint32_t step = _flushInterval > 0
                              ? static_cast<uint32_t>(std::max(1, _flushInterval / std::max(triangles, 1)))
                              : batch.instanceCount;
    // With an interval of 10000 and a mesh of 300 triangles, a piece is 33 instances or 9900
    // triangles. A mesh larger than the interval goes one instance at a time.
    for (uint32_t done = 0; done < batch.instanceCount; done += step) {
      const uint32_t count = std::min(step, batch.instanceCount - done);
      PointInstances(batch.firstInstance + done);
      glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
      ++calls;
      _trianglesSinceFlush += triangles * static_cast<int>(count);
      // The count carries over from batch to batch, so many small batches also add up to a flush.
      // In the example the first piece stays below 10000 and the second, at 19800, flushes.
      if (_flushInterval > 0 && _trianglesSinceFlush >= _flushInterval) {
        glFlush();
        _trianglesSinceFlush = 0;
      }
    }
  }
  return calls;
}

int MeshPass::Draw(const RenderBatchBuilder& batches, const Matrix4x4& viewProjection, const SceneLighting& lighting) {
  const auto& instances = batches.instances();
  if (instances.empty()) return 0;
  // One upload per camera and frame; the old storage is orphaned rather than waited for.
  const std::size_t bytes = instances.size() * sizeof(MeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Grows to half as much again as needed, so a slowly rising instance count does not enlarge the
  // buffer each time; it never shrinks.
  if (bytes > _instanceCapacity) _instanceCapacity = bytes + bytes / 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

  // The uniforms below go to the program in use, so this has to come before them.
  _program.Use();
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, viewProjection.m);
  glUniform3f(_toSun, lighting.toSun.x, lighting.toSun.y, lighting.toSun.z);
  glUniform3f(_sunColor, lighting.sun.r, lighting.sun.g, lighting.sun.b);
  glUniform3f(_skyColor, lighting.sky.r, lighting.sky.g, lighting.sky.b);
  glUniform3f(_groundColor, lighting.ground.r, lighting.ground.g, lighting.ground.b);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind clockwise seen from the front in the engine's left-handed space, and its projection
  // keeps that handedness on screen: clockwise triangles face the camera.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  int calls = DrawBatches(batches.opaqueBatches());
  glEnable(GL_BLEND);
  // The source colour is added unscaled, so blending expects it to be multiplied by its alpha
  // already. An alpha of 0.25 keeps 0.75 of what lies behind.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against the opaque depth but do not hide one another.
  glDepthMask(GL_FALSE);
  calls += DrawBatches(batches.transparentBatches());
  // Depth writes go back on because glClear obeys the mask too: left off, a later depth clear
  // would do nothing.
  glDepthMask(GL_TRUE);
  // Keeps later index buffer bindings out of the last mesh's vertex array.
  glBindVertexArray(0);
  return calls;
}

void MeshPass::EndFrame() {
  ++_frame;
  // The search runs only every 120 frames, so a mesh goes 601 to 720 frames after its last draw.
  if (_frame % 120 != 0) return;
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (_frame - it->second.lastFrame > kUnusedFrames) {
      glDeleteVertexArrays(1, &it->second.vertexArray);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
}
