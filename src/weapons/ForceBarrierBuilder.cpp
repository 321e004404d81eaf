/*
 * Builds the object that ForceBarrierScript drives, in one of two shapes chosen by the template's
 * wave flag. Both rings hang under one node, so the script resizes them together by scaling that
 * node in x and z. The trigger sits on the root, outside that scaling, and takes the radius as it
 * stands.
 */
#include "weapons/ForceBarrierBuilder.h"

#include "core/Layers.h"
#include "platform/object/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "weapons/ForceBarrierData.h"
#include "weapons/ForceBarrierScript.h"
#include "weapons/WeaponParts.h"

GameObject* ForceBarrierBuilder::Build(const TemplateReader& data) {
  const ForceBarrierData d = ForceBarrierData::Read(data);
  GameObject* root = GameObject::Create(d._waveOfFire ? "WaveOfFire" : "ForceBarrier", false);
  root->SetLayer(Layers::Player);
  auto* barrier = root->AddComponent<ForceBarrierScript>(d);

  Transform* rings = WeaponParts::Node(root->transform(), "Rings");
  barrier->_rings = rings;
  const Material look = Material::Glowing(d._color, 0.9f);
  barrier->_ringRenderers[0] =
      WeaponParts::Part(rings, "Ground", PrimitiveType::Ring, {0.0f, 0.05f, 0.0f}, {1.0f, 1.0f, 1.0f}, look);
  barrier->_ringRenderers[1] = WeaponParts::Part(rings, d._waveOfFire ? "Flames" : "Wall", PrimitiveType::Ring,
                                                 {0.0f, 0.9f, 0.0f}, {1.0f, d._waveOfFire ? 8.0f : 3.0f, 1.0f}, look);

  if (!d._waveOfFire) {
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(d._radius);
    // The centre is raised one unit, so the sphere is slightly narrower at ground level: a radius
    // of 4.5 reaches about 4.39 there.
    trigger->SetCenter({0.0f, 1.0f, 0.0f});
    barrier->_trigger = trigger;
  }
  return root;
}

void ForceBarrierBuilder::Check(const TemplateReader& data) { ForceBarrierData::Read(data); }
