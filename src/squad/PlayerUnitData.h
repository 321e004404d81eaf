#pragma once

#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class TemplateReader;

// The designer-set fields of a squad unit (assets/templates/PlayerUnitsPrefabs/*.json).
// Lengths are world units, speeds units per second, distances marked squared are compared with
// Helper::GetDistance.
struct PlayerUnitData {
  WeaponType _currentWeaponType = WeaponType::Pistol;
  UnitType _unitType = UnitType::Player;
  // Layers of the line-of-sight and ground rays (and of the unit's bullets and grenades).
  int _hitLayerMask = ~0;
  Vector3 _offsetForRayCast{0.0f, 1.0f, 0.0f};
  Vector3 _offsetForDownRaycast{0.0f, 200.0f, 0.0f};
  Vector3 _offsetForUnitCanvas{0.0f, 2.0f, 0.0f};
  float _raycastMaxDistance = 200.0f;
  float _navMeshAgentsStoppingDistance = 0.1f;  // squared
  float _initialSpeedValue = 6.0f;
  float _initialBulletSpeedValue = 40.0f;
  float _initialRifleBulletSpeedValue = 101.4f;
  float _initialGrenadeSpeedValue = 1.05f;  // a grenade's flight time, seconds
  float _grenadeinitialJumpPowerValue = 5.5f;
  int _shorgun_InitialMagazineSize = 6;
  float _shotgun_InitialImpulseValue = 1.0f;
  float _shotgun_InitialDoubleShotProbability = 0.0f;
  // Body and agent.
  float _bodyRadius = 0.35f;
  float _bodyHeight = 1.8f;
  float _agentRadius = 0.3f;
  float _agentAcceleration = 40.0f;
  // Look: the uniform, the class colour (weapon and trim), the skin.
  Color _bodyColor{0.32f, 0.36f, 0.30f, 1.0f};
  Color _classColor{0.25f, 0.5f, 1.0f, 1.0f};
  Color _skinColor{0.93f, 0.76f, 0.62f, 1.0f};
  // Where shots leave the weapon, in the model's space.
  Vector3 _muzzleOffset{0.25f, 1.15f, 0.75f};

  static PlayerUnitData Read(const TemplateReader& data);
};
