#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMeshes.h"

class MeshRenderer;
class Transform;

// Small procedural pieces of the weapons' models: empty nodes and primitives placed under a
// parent (local position, scale, Euler angles in degrees).
class WeaponParts {
 public:
  static Transform* Node(Transform* parent, const char* name, Vector3 position = Vector3::zero());
  static MeshRenderer* Part(Transform* parent, const char* name, PrimitiveType shape, Vector3 position, Vector3 scale,
                            const Material& material, Vector3 euler = Vector3::zero());
};
