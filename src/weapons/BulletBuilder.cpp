#include "weapons/BulletBuilder.h"

#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/BulletData.h"
#include "weapons/BulletScript.h"

GameObject* BulletBuilder::Build(const TemplateReader& data) {
  const BulletData d = BulletData::Read(data);
  GameObject* root = GameObject::Create("Bullet", false);
  auto* bullet = root->AddComponent<BulletScript>(d);
  GameObject* slug = GameObject::Create("Slug");
  slug->transform()->SetParent(root->transform(), false);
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
  return root;
}

void BulletBuilder::Check(const TemplateReader& data) { BulletData::Read(data); }
