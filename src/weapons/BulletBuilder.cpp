/*
 * Turns a bullet template into a game object. Build reads the template into a BulletData, hands
 * that to the BulletScript on the root, then adds a box slug as a child and a fading trail on the
 * root itself. A rifle bullet also gets one extra trail per ability, and the script keeps
 * references to all its trails.
 */
#include "weapons/BulletBuilder.h"

#include <iterator>

#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/BulletData.h"
#include "weapons/BulletScript.h"

namespace {

// A rifle bullet's ability trails, in AbilityTrail order: where each runs beside the slug and its
// colour and width.
struct AbilityTrailLook {
  Vector3 offset;
  Color color;
  float width;
};
constexpr AbilityTrailLook kAbilityTrails[] = {
    {{0.0f, 0.14f, 0.0f}, {0.35f, 0.95f, 1.0f, 0.9f}, 0.09f},   // penetration
    {{0.0f, -0.14f, 0.0f}, {0.85f, 0.95f, 1.0f, 0.9f}, 0.16f},  // penetration up
    {{0.14f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.2f, 0.9f}, 0.08f},    // aimed shot
    {{-0.14f, 0.0f, 0.0f}, {1.0f, 0.8f, 0.2f, 0.9f}, 0.08f},    // aimed shot up
};
// AddAbilityTrails indexes this table by trail number, so a new AbilityTrail value needs a row
// here, in enum order, and a larger array in the function's signature.
static_assert(std::size(kAbilityTrails) == static_cast<std::size_t>(BulletScript::AbilityTrail::Count));

void AddAbilityTrails(BulletScript* bullet, const BulletData& d, std::array<Ref<TrailRenderer>, 4>& trails) {
  for (std::size_t i = 0; i < trails.size(); ++i) {
    GameObject* node = GameObject::Create("AbilityTrail");
    node->transform()->SetParent(bullet->transform(), false);
    node->transform()->SetLocalPosition(kAbilityTrails[i].offset);
    auto* trail = node->AddComponent<TrailRenderer>();
    // Ability trails last longer than the main one: a trail time of 0.1 gives 0.16.
    trail->time = d._trailTime * 1.6f;
    trail->startWidth = kAbilityTrails[i].width;
    trail->endWidth = 0.0f;
    trail->startColor = kAbilityTrails[i].color;
    trail->endColor = kAbilityTrails[i].color.WithAlpha(0.0f);
    trail->minVertexDistance = 0.2f;
    // Created silent; the reference stored below lets the bullet script switch each one on.
    trail->SetEmitting(false);
    trails[i] = trail;
  }
}

}  // namespace

GameObject* BulletBuilder::Build(const TemplateReader& data) {
  const BulletData d = BulletData::Read(data);
  GameObject* root = GameObject::Create("Bullet", false);
  auto* bullet = root->AddComponent<BulletScript>(d);
  GameObject* slug = GameObject::Create("Slug");
  slug->transform()->SetParent(root->transform(), false);
  // The scale sits on the child, so it stretches the slug along z without distorting the trails,
  // which hang on the root.
  slug->transform()->SetLocalScale({d._width, d._width, d._length});
  slug->AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Glowing(d._color, 0.9f));
  auto* trail = root->AddComponent<TrailRenderer>();
  trail->time = d._trailTime;
  trail->startWidth = d._trailWidth;
  trail->endWidth = 0.0f;
  trail->startColor = d._trailColor;
  trail->endColor = d._trailColor.WithAlpha(0.0f);
  trail->minVertexDistance = 0.2f;
  bullet->_particleFX = trail;
  // For other weapon types the script's ability trail references are not filled here.
  if (d._bulletType == WeaponType::Rifle) AddAbilityTrails(bullet, d, bullet->_abilityTrails);
  return root;
}

// Reading the template is the whole check; the result is dropped and no game object is made.
void BulletBuilder::Check(const TemplateReader& data) { BulletData::Read(data); }
