#pragma once

#include <memory>
#include <vector>

#include "platform/object/Behaviour.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMeshes.h"

// Draws a mesh with a material at its object's transform. Renderers sharing a mesh are drawn
// together in one instanced call; only enabled renderers on active objects are drawn.
class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType type, Material look = {}) : mesh(PrimitiveMeshes::Get(type)), material(look) {}
  MeshRenderer(std::shared_ptr<Mesh> shape, Material look) : mesh(std::move(shape)), material(look) {}

  std::shared_ptr<Mesh> mesh;  // a shared primitive or a mesh built at run time; none draws nothing
  Material material;

  void SetMaterial(const Material& m) { material = m; }

  static const std::vector<MeshRenderer*>& enabledRenderers() { return s_enabled.items(); }

  void OnEnable() override { s_enabled.Add(this); }
  void OnDisable() override { s_enabled.Remove(this); }

 private:
  int _enabledIndex = -1;
  static inline EnabledList<MeshRenderer, &MeshRenderer::_enabledIndex> s_enabled;
};
