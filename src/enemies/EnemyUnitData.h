#pragma once

#include <limits>

#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class TemplateReader;

// The designer-set fields of one zombie template (assets/templates/EnemyUnitsPrefabs/*.json).
// Distances named "squared" are compared with Helper::GetDistance.
struct EnemyUnitData {
  EnemyType _enemyType = EnemyType::BaseZombie;
  // The zombie's weapon: selects the animation names; Melee selects the melee reach and strike.
  WeaponType _currentWeaponType = WeaponType::Melee;
  float _speedValue = 3.5f;            // running speed, units per second
  float _damageValue = 10.0f;          // damage of one strike
  float _initialHealthValue = 100.0f;  // template health, scaled at set-up by the spawn point
  bool _isElite = false;               // health bar, slowed instead of frozen or stunned, experience chest
  bool _isBoss = false;
  bool _ccImmune = false;  // ignores area freezing; area stuns give it the elite duration
  float _raycastMaxDistance = std::numeric_limits<float>::max();  // line-of-sight ray length
  Vector3 _offsetForRayCast{0.0f, 1.0f, 0.0f};                    // line-of-sight origin and drop start, local
  Vector3 _offsetHitEffect{0.0f, 1.0f, 0.0f};                     // where the hit burst plays
  Vector3 _offsetForUnitCanvas{0.0f, 5.0f, 0.0f};                 // where the health bar hangs
  Vector3 stunEffectPositionOffset{0.0f, 2.0f, 0.0f};             // stun stars, scaled by the body height
  float _dropItemMaxRadius = 2.0f;                                // drops land within this radius, units
  float _maxDistanceToPlayer = 1000.0f;  // squared distance from the squad beyond which it despawns
  int _hitLayerMask = ~0;                // layers the line-of-sight ray can hit
  UnitType _unitType = UnitType::Enemy;

  // Body: capsule collider and navigation agent.
  float _colliderRadius = 0.4f;
  float _colliderHeight = 1.8f;
  float _agentRadius = 0.4f;

  // Look: scale of the body, its colours and the gait of the walk.
  Vector3 _bodyScale{1.0f, 1.0f, 1.0f};
  Color _skinColor{0.45f, 0.62f, 0.36f, 1.0f};
  Color _clothesColor{0.35f, 0.30f, 0.42f, 1.0f};
  float _gaitBobHeight = 0.08f;      // units the body rises on each step
  float _gaitStepsPerSecond = 2.2f;  // steps per second at normal speed

  // Reads every field present; bad values are reported and replaced by the defaults above.
  static EnemyUnitData Read(const TemplateReader& data);
};
