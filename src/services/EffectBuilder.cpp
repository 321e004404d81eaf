#include "services/EffectBuilder.h"

#include "platform/assets/TemplateReader.h"
#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "services/EffectScript.h"

namespace {

// A flat mark: a soft disc that lies on the ground once its owner turns the effect to
// (-90, 0, 0), as effects that emit upwards are turned.
void AddDecal(GameObject* go, const EffectData& d) {
  GameObject* mark = GameObject::Create("Mark");
  mark->transform()->SetParent(go->transform(), false);
  mark->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  mark->transform()->SetLocalScale({d._size, 1.0f, d._size});
  mark->AddComponent<MeshRenderer>(PrimitiveType::SoftDisc, Material::Transparent(d._startColor));
}

// A burst for a timed effect, a steady stream for a looping one.
void AddParticles(GameObject* go, const EffectData& d) {
  auto* particles = go->AddComponent<ParticleSystem>();
  const bool looping = d._duration <= 0.0f;
  particles->playOnAwake = false;
  particles->loop = looping;
  particles->duration = looping ? 1.0f : d._duration;
  particles->startColor = d._startColor;
  particles->startSize = d._size;
  particles->startSpeed = d._speed;
  particles->startLifetime = looping ? 0.8f : d._duration * 0.8f;
  particles->gravity = d._gravity;
  particles->additive = d._additive;
  particles->shape = looping ? ParticleSystem::Shape::Cone : ParticleSystem::Shape::Sphere;
  particles->radius = d._size;
  particles->maxParticles = d._particleCount * (looping ? 2 : 1) + 1;
  if (looping) {
    particles->rateOverTime = static_cast<float>(d._particleCount) * 2.0f;
  } else {
    particles->rateOverTime = 0.0f;
    particles->AddBurst(0.0f, d._particleCount);
  }
}

}  // namespace

GameObject* EffectBuilder::Build(const TemplateReader& data) {
  const EffectData d = EffectData::Read(data);
  GameObject* go = GameObject::Create(data.String("name", "Effect"), false);
  if (d._isDecal) {
    AddDecal(go, d);
  } else {
    AddParticles(go, d);
  }
  go->AddComponent<EffectScript>(d);
  return go;
}

void EffectBuilder::Check(const TemplateReader& data) { EffectData::Read(data); }
