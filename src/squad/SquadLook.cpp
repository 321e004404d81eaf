/*
 * Builds a soldier out of primitive shapes and prepares the squad's ground marker. DressSoldier
 * hangs joint nodes under one scaled pose node, fills them with coloured parts, adds the weapon
 * for the unit's type, and puts the flash, the light and, for a rifle, the laser at the muzzle.
 * The joints go to a SoldierLook component, which moves them from then on, while the weapon,
 * muzzle and effects go back to the caller. The marker functions work on objects that the caller
 * owns and passes in.
 */
#include "squad/SquadLook.h"

#include "platform/object/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "services/GameIcons.h"
#include "squad/SoldierLook.h"

namespace {

constexpr Color kTrousers{0.22f, 0.24f, 0.22f, 1.0f};
constexpr Color kBoots{0.12f, 0.11f, 0.10f, 1.0f};
constexpr Color kGunMetal{0.16f, 0.17f, 0.19f, 1.0f};
// The figure is drawn a little larger than its body collider so that the class reads at a glance.
constexpr float kFigureScale = 1.15f;

// The parent is set without keeping the world position, so the position given here is local to the
// parent.
Transform* Node(Transform* parent, const char* name, Vector3 position) {
  GameObject* node = GameObject::Create(name);
  node->transform()->SetParent(parent, false);
  node->transform()->SetLocalPosition(position);
  return node->transform();
}

// Only the part itself is scaled and turned. Joints are made with Node and stay unscaled, so a
// part hung on a joint keeps its own proportions.
Transform* Part(Transform* parent, const char* name, PrimitiveType shape, Vector3 position, Vector3 scale, Color color,
                Vector3 euler = Vector3::zero()) {
  Transform* part = Node(parent, name, position);
  part->SetLocalScale(scale);
  part->SetLocalEulerAngles(euler);
  part->gameObject()->AddComponent<MeshRenderer>(shape, Material::Opaque(color));
  return part;
}

// Alpha is kept as it is; only the three colour channels are multiplied.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The class's weapon along +z from the hands; returns the muzzle's local z.
float BuildWeapon(Transform* weapon, WeaponType type, Color classColor) {
  // The returned z must match the barrel built in the same case, because the muzzle node with its
  // flash, light and laser is placed there. The automat's barrel, for example, is centred at 0.6
  // and 0.3 long, so it ends at 0.75 and the muzzle sits at 0.76.
  switch (type) {
    case WeaponType::Shotgun:
      Part(weapon, "Barrel", PrimitiveType::Cylinder, {0, 0.03f, 0.35f}, {0.11f, 0.42f, 0.11f}, kGunMetal, {90, 0, 0});
      Part(weapon, "Pump", PrimitiveType::Box, {0, -0.02f, 0.42f}, {0.14f, 0.1f, 0.3f}, classColor);
      Part(weapon, "Stock", PrimitiveType::Box, {0, -0.03f, -0.12f}, {0.12f, 0.16f, 0.34f}, Darker(classColor, 0.7f));
      return 0.78f;
    case WeaponType::Automat:
      Part(weapon, "Receiver", PrimitiveType::Box, {0, 0.0f, 0.2f}, {0.12f, 0.16f, 0.6f}, classColor);
      Part(weapon, "Barrel", PrimitiveType::Box, {0, 0.03f, 0.6f}, {0.06f, 0.06f, 0.3f}, kGunMetal);
      Part(weapon, "Magazine", PrimitiveType::Box, {0, -0.16f, 0.28f}, {0.08f, 0.22f, 0.1f}, kGunMetal, {-15, 0, 0});
      return 0.76f;
    case WeaponType::Rifle:
      Part(weapon, "Body", PrimitiveType::Box, {0, 0.0f, 0.3f}, {0.1f, 0.13f, 0.8f}, classColor);
      Part(weapon, "Barrel", PrimitiveType::Cylinder, {0, 0.03f, 0.9f}, {0.05f, 0.3f, 0.05f}, kGunMetal, {90, 0, 0});
      Part(weapon, "Scope", PrimitiveType::Cylinder, {0, 0.13f, 0.3f}, {0.08f, 0.16f, 0.08f}, kGunMetal, {90, 0, 0});
      return 1.2f;
    case WeaponType::Grenade:
      Part(weapon, "Grenade", PrimitiveType::Sphere, {0, 0.05f, 0.05f}, {0.24f, 0.28f, 0.24f}, classColor);
      Part(weapon, "Pin", PrimitiveType::Box, {0, 0.21f, 0.05f}, {0.05f, 0.06f, 0.05f}, kGunMetal);
      return 0.1f;
    // Every type without a case of its own, the medic among them, gets this short sidearm.
    default:
      Part(weapon, "Slide", PrimitiveType::Box, {0, 0.04f, 0.12f}, {0.09f, 0.1f, 0.3f}, classColor);
      Part(weapon, "Grip", PrimitiveType::Box, {0, -0.08f, 0.02f}, {0.08f, 0.16f, 0.1f}, kGunMetal, {-15, 0, 0});
      return 0.3f;
  }
}

}  // namespace

SquadLook::SoldierParts SquadLook::DressSoldier(GameObject* model, PlayerUnitScript* unit, const PlayerUnitData& data) {
  const Color trim = data._classColor;
  Transform* pose = Node(model->transform(), "Pose", Vector3::zero());
  // The scale applies to everything below the pose: the hips at 0.85 end up about 0.98 above the
  // model's origin.
  pose->SetLocalScale(Vector3::one() * kFigureScale);
  SoldierLook::Parts look;
  look.pose = pose;

  // Legs swing about the hips.
  look.leftLeg = Node(pose, "LeftLeg", {-0.13f, 0.85f, 0.0f});
  // The thigh's centre lies half its length below the joint, so its top end is at the hip and
  // turning the joint swings the whole leg from there.
  Part(look.leftLeg, "Thigh", PrimitiveType::Box, {0, -0.4f, 0}, {0.18f, 0.8f, 0.22f}, kTrousers);
  Part(look.leftLeg, "Boot", PrimitiveType::Box, {0, -0.8f, 0.05f}, {0.2f, 0.12f, 0.3f}, kBoots);
  look.rightLeg = Node(pose, "RightLeg", {0.13f, 0.85f, 0.0f});
  Part(look.rightLeg, "Thigh", PrimitiveType::Box, {0, -0.4f, 0}, {0.18f, 0.8f, 0.22f}, kTrousers);
  Part(look.rightLeg, "Boot", PrimitiveType::Box, {0, -0.8f, 0.05f}, {0.2f, 0.12f, 0.3f}, kBoots);

  Part(pose, "Torso", PrimitiveType::Capsule, {0, 1.2f, 0}, {0.56f, 0.36f, 0.4f}, data._bodyColor);
  Part(pose, "Vest", PrimitiveType::Box, {0, 1.22f, 0.02f}, {0.5f, 0.42f, 0.44f}, trim);
  Part(pose, "Belt", PrimitiveType::Box, {0, 0.9f, 0.0f}, {0.5f, 0.08f, 0.36f}, kBoots);
  Part(pose, "Head", PrimitiveType::Sphere, {0, 1.68f, 0.0f}, {0.32f, 0.34f, 0.32f}, data._skinColor);
  Part(pose, "Helmet", PrimitiveType::Sphere, {0, 1.76f, -0.01f}, {0.37f, 0.24f, 0.38f}, Darker(trim, 0.75f));
  Part(pose, "Visor", PrimitiveType::Box, {0, 1.7f, 0.15f}, {0.26f, 0.06f, 0.06f}, kBoots);
  // The vest is 0.44 deep around z 0.02, so its front is at 0.24. The cross, 0.02 thick around
  // 0.25, lies directly on it.
  if (data._currentWeaponType == WeaponType::Medic)
    Part(pose, "Cross", PrimitiveType::Box, {0, 1.28f, 0.25f}, {0.2f, 0.06f, 0.02f}, Color{0.9f, 0.1f, 0.1f, 1.0f});

  // Arms reach forward to the weapon; the left one waves while the soldier waits for rescue.
  look.leftArm = Node(pose, "LeftArm", {-0.3f, 1.38f, 0.0f});
  Part(look.leftArm, "Sleeve", PrimitiveType::Box, {0, -0.28f, 0}, {0.14f, 0.56f, 0.16f}, data._bodyColor);
  look.rightArm = Node(pose, "RightArm", {0.3f, 1.38f, 0.0f});
  // This tilt is set once and stays, since SoldierLook does not turn the right arm. The left arm
  // gets its rotation from SoldierLook every frame and needs none here.
  look.rightArm->SetLocalEulerAngles({-75.0f, 0.0f, 0.0f});
  Part(look.rightArm, "Sleeve", PrimitiveType::Box, {0, -0.28f, 0}, {0.14f, 0.56f, 0.16f}, data._bodyColor);

  // The weapon hangs on the pose and not on an arm, so the waving arm does not move it, but it
  // still tips over with the figure. Its position has to be set before SoldierLook::Setup, which
  // takes it as the rest position for the recoil.
  Transform* weapon = Node(pose, "Weapon", {0.12f, 1.2f, 0.42f});
  look.weapon = weapon;
  const float muzzleZ = BuildWeapon(weapon, data._currentWeaponType, trim);
  Transform* muzzle = Node(weapon, "Muzzle", {0.0f, 0.03f, muzzleZ});

  // The flash neither loops nor starts by itself; whoever holds the returned muzzleFlash plays it.
  // With a rate of 0 all particles come from the burst of 10, and the limit of 32 leaves room for
  // three bursts at once.
  auto* flash = muzzle->gameObject()->AddComponent<ParticleSystem>();
  flash->loop = false;
  flash->playOnAwake = false;
  flash->duration = 0.1f;
  flash->rateOverTime = 0.0f;
  flash->AddBurst(0.0f, 10);
  flash->startColor = Color{1.0f, 0.8f, 0.35f, 1.0f};
  flash->startSize = 0.34f;
  flash->startSpeed = 4.5f;
  flash->startLifetime = 0.11f;
  flash->coneAngle = 18.0f;
  flash->additive = true;
  flash->maxParticles = 32;
  auto* light = muzzle->gameObject()->AddComponent<Light>();
  light->type = Light::Type::Point;
  light->color = Color{1.0f, 0.75f, 0.35f, 1.0f};
  light->range = 1.4f;
  // Dark until a shot: SoldierLook sets the intensity every frame from the time since the last
  // one.
  light->intensity = 0.0f;
  look.muzzleLight = light;

  SoldierParts parts;
  parts.weapon = weapon;
  parts.muzzle = muzzle;
  parts.muzzleFlash = flash;
  // For the other weapon types parts.laser stays null, so callers must check it before use.
  if (data._currentWeaponType == WeaponType::Rifle) {
    GameObject* laser = GameObject::Create("Laser");
    laser->transform()->SetParent(muzzle, false);
    auto* line = laser->AddComponent<LineRenderer>();
    line->width = 0.04f;
    parts.laser = line;
  }

  // The shadow hangs on the model and not on the pose, so it stays flat on the ground and unscaled
  // while the figure bobs or falls. Part gives it an opaque material, which is replaced so that
  // the alpha of 0.35 takes effect.
  Part(model->transform(), "Shadow", PrimitiveType::SoftDisc, {0, 0.02f, 0}, {0.9f, 1.0f, 0.9f},
       Color{0.0f, 0.0f, 0.0f, 0.35f})
      ->gameObject()
      ->GetComponent<MeshRenderer>()
      ->SetMaterial(Material::Transparent(Color{0.0f, 0.0f, 0.0f, 0.35f}));
  model->AddComponent<SoldierLook>()->Setup(unit, look);
  return parts;
}

void SquadLook::DressMarker(GameObject* ring, GameObject* point) {
  auto* ringSprite = ring->AddComponent<SpriteRenderer>();
  ringSprite->sprite = UiSprite::Ring;
  ringSprite->color = Color{1.0f, 1.0f, 1.0f, 0.55f};
  // A quarter turn about x lays the upright sprite flat on the ground; the point below gets the
  // same.
  ring->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* arrow = point->AddComponent<SpriteRenderer>();
  arrow->sprite = GameIcons::Arrow;
  arrow->color = Color{1.0f, 1.0f, 1.0f, 0.75f};
  point->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
}

void SquadLook::SetMarkerPointVisible(GameObject* point, bool visible) {
  // Only the renderer is switched, so the object and its transform stay in use while hidden. A
  // point without a sprite is left alone.
  if (auto* sprite = point->GetComponent<SpriteRenderer>()) sprite->SetEnabled(visible);
}
