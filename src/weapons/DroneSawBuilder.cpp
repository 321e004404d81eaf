/*
 * Builds the saw drone as a small object tree and connects its scripts. The root carries
 * DroneSawScript and the trail; its child holds the trigger sphere, the cutting script and the
 * sparks, and the blade hangs below that child. Build also fills the private references through
 * which DroneSawScript later recolours, launches and hides the saw, so a part that is added here
 * but not assigned stays out of its reach.
 */
#include "weapons/DroneSawBuilder.h"

#include "core/Layers.h"
#include "platform/object/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "services/FigureMeshBuilder.h"
#include "weapons/DroneSawData.h"
#include "weapons/DroneSawScript.h"
#include "weapons/DroneSawTriggerScript.h"
#include "weapons/WeaponParts.h"

namespace {

constexpr int kTeeth = 10;
// The disc, the ring of teeth, the spark radius and the trail width all follow this size. The
// trigger radius does not: it comes from the template.
constexpr float kBladeDiameter = 0.9f;
constexpr Color kHubColor{0.2f, 0.21f, 0.24f, 1.0f};
constexpr Color kSparkColor{1.0f, 0.8f, 0.35f, 1.0f};

// The ring of teeth round the blade, one mesh painted white so that the material tints it.
std::shared_ptr<Mesh> TeethMesh() {
  FigureMeshBuilder teeth;
  for (int i = 0; i < kTeeth; ++i) {
    // Tooth 3 of 10 stands at 360 * 3 / 10 = 108 degrees, 0.45 units from the centre. The extra 45
    // degree turn below points a corner of each box outwards.
    const float angle = 360.0f * static_cast<float>(i) / kTeeth;
    const Quaternion turn = Quaternion::Euler(0.0f, angle, 0.0f);
    const Vector3 at = turn * Vector3{0.0f, 0.0f, kBladeDiameter * 0.5f};
    teeth.Add(PrimitiveType::Box,
              Matrix4x4::TRS(at, turn * Quaternion::Euler(0.0f, 45.0f, 0.0f), {0.14f, 0.03f, 0.14f}), Color::white());
  }
  return teeth.Build();
}

}  // namespace

GameObject* DroneSawBuilder::Build(const TemplateReader& data) {
  // The template is read before any object is created, so its values are at hand for every part.
  const DroneSawData d = DroneSawData::Read(data);
  GameObject* root = GameObject::Create("DroneSaw", false);
  auto* saw = root->AddComponent<DroneSawScript>(d);

  GameObject* trigger = GameObject::Create("Trigger", false);
  trigger->SetLayer(Layers::Player);
  trigger->transform()->SetParent(root->transform(), false);
  auto* sphere = trigger->AddComponent<SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(d._triggerRadius);
  auto* cutting =
      trigger->AddComponent<DroneSawTriggerScript>(d._initialDamageValue, d._impulseValue, d._rotationSpeed);
  saw->_triggerScript = cutting;

  // The moving parts share this node, so turning it turns the disc, teeth, hub and notch together,
  // while the trigger sphere stays still.
  Transform* blade = WeaponParts::Node(trigger->transform(), "Blade");
  cutting->_sawTransform = blade;
  const Material steel = Material::Opaque(d._baseDroneColor);
  // The two slots hold the parts that SetSaw repaints for a plain or upgraded saw. The hub and the
  // notch are not stored, so they keep their colours.
  saw->_meshesWithMaterials[0] = WeaponParts::Part(blade, "Disc", PrimitiveType::Cylinder, Vector3::zero(),
                                                   {kBladeDiameter, 0.015f, kBladeDiameter}, steel);
  Transform* teeth = WeaponParts::Node(blade, "Teeth");
  saw->_meshesWithMaterials[1] = teeth->gameObject()->AddComponent<MeshRenderer>(TeethMesh(), steel);
  WeaponParts::Part(blade, "Hub", PrimitiveType::Cylinder, Vector3::zero(), {0.28f, 0.05f, 0.28f},
                    Material::Opaque(kHubColor));
  // A notch on the hub shows the spin.
  WeaponParts::Part(blade, "Notch", PrimitiveType::Box, {0.0f, 0.05f, 0.09f}, {0.05f, 0.03f, 0.12f},
                    Material::Glowing(d._yellowTrailColor.WithAlpha(1.0f)));

  auto* sparks = trigger->AddComponent<ParticleSystem>();
  sparks->playOnAwake = false;
  sparks->loop = true;
  sparks->duration = 1.0f;
  // At 24 sparks a second living 0.25 s each, about 6 are alive at once, well below the cap of 16.
  sparks->rateOverTime = 24.0f;
  sparks->shape = ParticleSystem::Shape::Sphere;
  sparks->radius = kBladeDiameter * 0.5f;
  sparks->startColor = kSparkColor;
  sparks->startSize = 0.08f;
  sparks->startSpeed = 2.5f;
  sparks->startLifetime = 0.25f;
  sparks->additive = true;
  sparks->maxParticles = 16;
  cutting->_effect = sparks;

  auto* trail = root->AddComponent<TrailRenderer>();
  trail->time = 0.35f;
  trail->startWidth = kBladeDiameter * 0.8f;
  trail->endWidth = 0.0f;
  trail->startColor = d._yellowTrailColor;
  trail->endColor = d._yellowTrailColor.WithAlpha(0.0f);
  trail->minVertexDistance = 0.2f;
  // The trail stays off until SetSaw has placed the saw, cleared the trail and switched it on.
  trail->SetEmitting(false);
  saw->_trailRenderer = trail;
  return root;
}

// Runs the same read as Build, with the same field names and limits, but drops the result and
// creates no objects.
void DroneSawBuilder::Check(const TemplateReader& data) { DroneSawData::Read(data); }
