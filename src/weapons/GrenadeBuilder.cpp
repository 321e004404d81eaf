/*
 * Assembles a grenade from its template and hands the parts to GrenadeScript. The flying mesh,
 * landing marker, trail and blast are made for each type, while a molotov also gets a burning
 * area. Marker and fire are left inactive and the effects do not play on their own, so a newly
 * built grenade shows none of them until they are switched on.
 */
#include "weapons/GrenadeBuilder.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/GrenadeData.h"
#include "weapons/GrenadeScript.h"

namespace {

// A molotov's fire: a scorch as wide as the blast and flames rising from it, shown while it burns.
struct Fire {
  Transform* area;
  ParticleSystem* flames;
};
// Builds the fire inactive under the grenade and returns the two parts that the script needs to
// hold.
Fire AddFire(GrenadeScript* grenade, const GrenadeData& d) {
  // The template's hit area is a squared radius, so the root is taken before doubling: 6.25 gives
  // a radius of 2.5 and a scorch 5 across.
  const float across = 2.0f * std::sqrt(d._grenadeHitAreaRadius);
  GameObject* fire = GameObject::Create("Fire");
  fire->transform()->SetParent(grenade->transform(), false);
  GameObject* scorch = GameObject::Create("Scorch");
  scorch->transform()->SetParent(fire->transform(), false);
  // Lifted slightly so that the disc does not coincide with the ground, and kept below the landing
  // marker at 0.05.
  scorch->transform()->SetLocalPosition({0.0f, 0.04f, 0.0f});
  scorch->transform()->SetLocalScale({across, 1.0f, across});
  scorch->AddComponent<MeshRenderer>(PrimitiveType::SoftDisc, Material::Glowing(d._fireColor.WithAlpha(0.55f)));
  GameObject* flamesObject = GameObject::Create("Flames");
  flamesObject->transform()->SetParent(fire->transform(), false);
  // Tilts the emitter a quarter turn about x so that the cone points upwards.
  flamesObject->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* flames = flamesObject->AddComponent<ParticleSystem>();
  flames->playOnAwake = false;
  flames->loop = true;
  flames->duration = 1.0f;
  // At 40 a second and 0.6 s of life about 24 flames exist at a time, within the cap of 40.
  flames->rateOverTime = 40.0f;
  flames->shape = ParticleSystem::Shape::Cone;
  flames->coneAngle = 15.0f;
  // Flames start within four fifths of the blast radius: for a scorch 5 across that is 2.0 out of
  // 2.5.
  flames->radius = across * 0.4f;
  flames->startColor = d._fireColor;
  flames->startSize = 0.5f;
  flames->startSpeed = 2.2f;
  flames->startLifetime = 0.6f;
  flames->endSize = 0.2f;
  flames->additive = true;
  flames->maxParticles = 40;
  fire->SetActive(false);
  return {fire->transform(), flames};
}

}  // namespace

GameObject* GrenadeBuilder::Build(const TemplateReader& data) {
  const GrenadeData d = GrenadeData::Read(data);
  GameObject* root = GameObject::Create("Grenade", false);
  auto* grenade = root->AddComponent<GrenadeScript>(d);

  GameObject* mesh = GameObject::Create("Mesh");
  mesh->transform()->SetParent(root->transform(), false);
  // The template's size is applied to the mesh, not the root, so marker, blast and fire keep their
  // own dimensions.
  mesh->transform()->SetLocalScale(Vector3::one() * d._size);
  mesh->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Material::Opaque(d._color));
  GameObject* band = GameObject::Create("Band");
  band->transform()->SetParent(mesh->transform(), false);
  // Sized relative to the mesh, its parent: 1.05 makes it stand out a little from the sphere,
  // whatever the grenade's size.
  band->transform()->SetLocalScale({1.05f, 0.25f, 1.05f});
  band->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Material::Opaque(Color{0.15f, 0.15f, 0.12f, 1.0f}));
  grenade->_grenadeMesh = mesh->transform();

  // The marker grows to five units across over the flight (a sprite of one unit at scale 5).
  GameObject* area = GameObject::Create("Area");
  area->transform()->SetParent(root->transform(), false);
  // The sprite sits on a child that holds the lift and the quarter turn laying it flat, which
  // leaves the parent's scale free for the growth.
  GameObject* areaSprite = GameObject::Create("AreaSprite");
  areaSprite->transform()->SetParent(area->transform(), false);
  areaSprite->transform()->SetLocalPosition({0.0f, 0.05f, 0.0f});
  areaSprite->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* ring = areaSprite->AddComponent<SpriteRenderer>();
  ring->sprite = UiSprite::Circle;
  ring->color = d._areaColor;
  area->SetActive(false);
  grenade->_grenadeArea = area->transform();

  auto* trail = root->AddComponent<TrailRenderer>();
  trail->time = 0.35f;
  trail->startWidth = d._size * 0.6f;
  trail->startColor = d._trailColor;
  // The same colour at zero alpha makes the tail fade out without changing hue.
  trail->endColor = d._trailColor.WithAlpha(0.0f);
  trail->SetEmitting(false);
  grenade->_trail = trail;

  GameObject* blast = GameObject::Create("Blast");
  blast->transform()->SetParent(root->transform(), false);
  auto* fx = blast->AddComponent<ParticleSystem>();
  fx->loop = false;
  fx->playOnAwake = false;
  fx->duration = 0.3f;
  fx->rateOverTime = 0.0f;
  // The blast is a single burst, 14 particles for the mini shrapnel and 36 for the other types,
  // both within the cap of 64.
  fx->AddBurst(0.0f, d._grenadeType == GrenadeType::ShrapnelMini ? 14 : 36);
  fx->shape = ParticleSystem::Shape::Sphere;
  fx->radius = 0.3f;
  fx->startColor = d._blastColor;
  fx->startSize = d._grenadeType == GrenadeType::ShrapnelMini ? 0.45f : 0.9f;
  fx->startSpeed = 5.0f;
  fx->startLifetime = 0.55f;
  fx->drag = 2.5f;
  fx->endSize = 1.6f;
  fx->additive = true;
  fx->maxParticles = 64;
  grenade->_explosionEffect = fx;
  // Other types get no fire, so code using these two references has to allow for their being
  // unset.
  if (d._grenadeType == GrenadeType::Molotov) {
    const Fire fire = AddFire(grenade, d);
    grenade->_fireArea = fire.area;
    grenade->_fireEffect = fire.flames;
  }
  return root;
}

// Puts the template through the same read as Build and discards the result, creating no objects.
void GrenadeBuilder::Check(const TemplateReader& data) { GrenadeData::Read(data); }
