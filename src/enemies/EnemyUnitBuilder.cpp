/*
 * Assembles a zombie object from a template: the fields are read once into an EnemyUnitData, which
 * then sizes the capsule and the agent and is handed to the behaviour and the look. Check does the
 * same read and drops the result, so a template's problems are reported without building anything.
 */
#include "enemies/EnemyUnitBuilder.h"

#include "core/Layers.h"
#include "enemies/EnemyUnitData.h"
#include "enemies/EnemyUnitScript.h"
#include "enemies/ZombieLook.h"
#include "platform/assets/TemplateReader.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

// Zombies turn and reach full speed almost at once; only their speed is designer-set.
constexpr float kAcceleration = 24.0f;
constexpr float kAngularSpeed = 540.0f;

}  // namespace

GameObject* EnemyUnitBuilder::Build(const TemplateReader& data) {
  const EnemyUnitData d = EnemyUnitData::Read(data);
  GameObject* go = GameObject::Create(data.String("name", "Zombie"), false);
  go->SetTag(EnemyUnitScript::kTag);
  go->SetLayer(Layers::Enemy);
  go->transform()->SetLocalScale(d._bodyScale);

  auto* body = go->AddComponent<CapsuleCollider>();
  body->SetRadius(d._colliderRadius);
  body->SetHeight(d._colliderHeight);
  // Half the height up puts the capsule's foot at the object's origin: a height of 1.8 gives a
  // centre at 0.9.
  body->SetCenter({0.0f, d._colliderHeight * 0.5f, 0.0f});

  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetSteering(AgentSteering::FlowField);
  agent->SetSpeed(d._speedValue);
  agent->SetRadius(d._agentRadius);
  agent->SetHeight(d._colliderHeight);
  agent->SetAcceleration(kAcceleration);
  agent->SetAngularSpeed(kAngularSpeed);
  agent->SetStoppingDistance(0.0f);

  // Added after the capsule and the agent, because its Awake looks both up.
  go->AddComponent<EnemyUnitScript>(d);
  ZombieLook::Attach(go, d);
  return go;
}

void EnemyUnitBuilder::Check(const TemplateReader& data) { EnemyUnitData::Read(data); }
