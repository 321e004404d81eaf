/*
 * Builds the pieces of weapon models as child objects: Part gets its placed object from Node, then
 * adds scale, rotation and a renderer.
 */
#include "weapons/WeaponParts.h"

#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"

Transform* WeaponParts::Node(Transform* parent, const char* name, Vector3 position) {
  GameObject* node = GameObject::Create(name);
  // Parenting comes before the position, which is meant in the parent's space.
  node->transform()->SetParent(parent, false);
  node->transform()->SetLocalPosition(position);
  return node->transform();
}

MeshRenderer* WeaponParts::Part(Transform* parent, const char* name, PrimitiveType shape, Vector3 position,
                                Vector3 scale, const Material& material, Vector3 euler) {
  Transform* part = Node(parent, name, position);
  part->SetLocalScale(scale);
  part->SetLocalEulerAngles(euler);
  return part->gameObject()->AddComponent<MeshRenderer>(shape, material);
}
