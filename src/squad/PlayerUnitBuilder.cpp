/*
 * Assembles the object tree of a squad unit: a root for walking and detection, a body that takes
 * hits and a model that is seen. The template is read once, and the same values configure the
 * agent, the body collider, the figure and the unit itself. The unit is added before the other
 * parts because they are stored in its private fields, which the builder reaches as a friend.
 * Nothing is activated here; UnitSetup and PrepareNewFreeUnit do that.
 */
#include "squad/PlayerUnitBuilder.h"

#include <string>

#include "core/GameConstValues.h"
#include "core/Layers.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ParticleSystem.h"
#include "squad/PlayerUnitCollider.h"
#include "squad/PlayerUnitData.h"
#include "squad/PlayerUnitScript.h"
#include "squad/RifleScript.h"
#include "squad/SquadLook.h"

GameObject* PlayerUnitBuilder::Build(const TemplateReader& data) {
  const PlayerUnitData d = PlayerUnitData::Read(data);
  GameObject* root = GameObject::Create("PlayerUnit", false);
  root->SetLayer(Layers::Player);
  auto* unit = root->AddComponent<PlayerUnitScript>(d);

  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->SetSpeed(d._initialSpeedValue);
  agent->SetAcceleration(d._agentAcceleration);
  agent->SetAngularSpeed(720.0f);
  agent->SetRadius(d._agentRadius);
  agent->SetHeight(d._bodyHeight);
  // Arrival is decided by WalkToPlace with its own squared threshold, so the agent gets no margin
  // that could halt it earlier.
  agent->SetStoppingDistance(0.0f);
  unit->_playerNavMeshAgent = agent;

  auto* search = root->AddComponent<CapsuleCollider>();
  search->SetIsTrigger(true);
  search->SetHeight(4.0f);
  search->SetCenter({0.0f, 1.0f, 0.0f});
  // A starting value only: SwitchWeapon replaces it with the class's detection radius at every
  // UnitSetup.
  search->SetRadius(GameConstValues::_playerSphereRadiusWithWeapon_Pistol);
  unit->_searchingCapsuleCollider = search;

  GameObject* body = GameObject::Create("Body");
  body->SetTag(PlayerUnitScript::kBodyTag);
  body->SetLayer(Layers::Player);
  body->transform()->SetParent(root->transform(), false);
  auto* bodyCollider = body->AddComponent<CapsuleCollider>();
  bodyCollider->SetRadius(d._bodyRadius);
  bodyCollider->SetHeight(d._bodyHeight);
  // Half the height as centre stands the capsule on the root's origin: a height of 1.8 puts the
  // centre at 0.9.
  bodyCollider->SetCenter({0.0f, d._bodyHeight * 0.5f, 0.0f});
  body->AddComponent<PlayerUnitCollider>(unit);
  unit->_unitCapsuleCollider = bodyCollider;

  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(root->transform(), false);
  unit->_unitModel = model->transform();
  SquadLook::SoldierParts parts = SquadLook::DressSoldier(model, unit, d);
  unit->_weaponObject = parts.weapon;
  unit->_weaponMuzzle = parts.muzzle;
  // Stays null for the other weapon classes, and Equip is then given that null.
  RifleScript* rifleSight = nullptr;
  if (d._currentWeaponType == WeaponType::Rifle) {
    rifleSight = root->AddComponent<RifleScript>();
    rifleSight->Setup(parts.muzzle, parts.laser, d._hitLayerMask);
  }
  unit->_weapon.Equip(parts.muzzleFlash, rifleSight);
  return root;
}

// Reads the template only for the checks made on the way and discards the result, so no object is
// created.
void PlayerUnitBuilder::Check(const TemplateReader& data) { PlayerUnitData::Read(data); }
