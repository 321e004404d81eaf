/*
 * Builds the drone as a tree of nodes and hands the moving ones to DroneShooterScript, which works
 * through those references later. The root carries the script and the model hangs off it at the
 * template's offset, so turning the root swings the model round in a circle. Gun, muzzle and
 * rotors are nodes of their own because the script turns or reads them separately.
 */
#include "weapons/DroneShooterBuilder.h"

#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/DroneShooterData.h"
#include "weapons/DroneShooterScript.h"
#include "weapons/WeaponParts.h"

namespace {

constexpr Color kFrameColor{0.16f, 0.17f, 0.2f, 1.0f};
constexpr Color kBladeColor{0.85f, 0.87f, 0.9f, 0.75f};
constexpr Color kEyeColor{1.0f, 0.2f, 0.15f, 1.0f};
constexpr Color kPuffColor{0.7f, 0.9f, 1.0f, 1.0f};
// Half the span of the arms: their box is 1.0 long and the rotors sit at x -0.5 and 0.5.
constexpr float kArmReach = 0.5f;

// A rotor at the end of an arm: a hub and two crossed blades that spin about it.
Transform* Rotor(Transform* model, const char* name, float x) {
  // The hub hangs on the model, not on the returned node, so it stays still while the blades turn.
  WeaponParts::Part(model, "RotorHub", PrimitiveType::Cylinder, {x, 0.06f, 0.0f}, {0.1f, 0.06f, 0.1f},
                    Material::Opaque(kFrameColor));
  Transform* rotor = WeaponParts::Node(model, name, {x, 0.13f, 0.0f});
  const Material blade = Material::Transparent(kBladeColor);
  WeaponParts::Part(rotor, "Blade", PrimitiveType::Box, Vector3::zero(), {0.62f, 0.012f, 0.07f}, blade);
  WeaponParts::Part(rotor, "Blade", PrimitiveType::Box, Vector3::zero(), {0.07f, 0.012f, 0.62f}, blade);
  return rotor;
}

}  // namespace

GameObject* DroneShooterBuilder::Build(const TemplateReader& data) {
  const DroneShooterData d = DroneShooterData::Read(data);
  GameObject* root = GameObject::Create("DroneShooter", false);
  auto* drone = root->AddComponent<DroneShooterScript>(d);

  Transform* model = WeaponParts::Node(root->transform(), "Drone", d._droneInitialPos);
  drone->_drone = model;
  const Material hull = Material::Opaque(d._baseDroneColor);
  // These two slots are what SetShooter repaints in the plain or upgraded colour; parts left out
  // of the array keep the material given here.
  drone->_meshesWithMaterials[0] =
      WeaponParts::Part(model, "Hull", PrimitiveType::Box, Vector3::zero(), {0.42f, 0.16f, 0.5f}, hull);
  drone->_meshesWithMaterials[1] =
      WeaponParts::Part(model, "Arms", PrimitiveType::Box, Vector3::zero(), {kArmReach * 2.0f, 0.05f, 0.08f}, hull);
  WeaponParts::Part(model, "Eye", PrimitiveType::Sphere, {0.0f, 0.02f, 0.25f}, {0.1f, 0.1f, 0.1f},
                    Material::Glowing(kEyeColor));
  drone->_propellerL = Rotor(model, "PropellerL", -kArmReach);
  drone->_propellerR = Rotor(model, "PropellerR", kArmReach);

  Transform* gun = WeaponParts::Node(model, "Gun", {0.0f, -0.1f, 0.12f});
  WeaponParts::Part(gun, "Barrel", PrimitiveType::Box, {0.0f, 0.0f, 0.15f}, {0.06f, 0.06f, 0.32f},
                    Material::Opaque(kFrameColor));
  drone->_droneWeapon = gun;
  // The barrel reaches from z -0.01 to 0.31, so the muzzle lies 0.02 in front of it. As a child of
  // the gun it moves when the gun turns.
  drone->_weaponMuzzle = WeaponParts::Node(gun, "Muzzle", {0.0f, 0.0f, 0.33f});

  auto* puff = model->gameObject()->AddComponent<ParticleSystem>();
  puff->playOnAwake = false;
  puff->loop = false;
  puff->duration = 0.3f;
  // With no steady rate the burst is the sole source: 14 particles a play, within the cap of 16.
  puff->rateOverTime = 0.0f;
  puff->AddBurst(0.0f, 14);
  puff->shape = ParticleSystem::Shape::Sphere;
  puff->radius = 0.3f;
  puff->startColor = kPuffColor;
  puff->startSize = 0.18f;
  puff->startSpeed = 2.0f;
  puff->startLifetime = 0.4f;
  puff->additive = true;
  puff->maxParticles = 16;
  drone->_effect = puff;
  return root;
}

// Runs the same read as Build and drops the result, so a template's fields are checked without
// creating objects.
void DroneShooterBuilder::Check(const TemplateReader& data) { DroneShooterData::Read(data); }
