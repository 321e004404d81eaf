#pragma once

#include <vector>

#include "core/SharedTypes.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

class Collider;
class EnemyUnitScript;
class Transform;
struct PlayerUnitData;

// A squad unit's choice of target: the zombies inside its detection volume and the scan that
// picks one of them. The nearest zombie whose ray meets it first (the grenadier needs no line of
// sight), or for the rifle the healthiest whose ray meets anything; ties go to the later entry.
// A scan that accepts no candidate keeps the last choice as the candidate.
class UnitTargeting {
 public:
  // A zombie in the detection volume, with its behaviour found once, as it entered (components
  // live as long as their object).
  struct EnemyAround {
    Ref<Transform> transform;
    EnemyUnitScript* zombie = nullptr;
  };

  // The detection volume's callbacks: a collider tagged as a zombie joins the list once; one
  // that leaves is taken off it.
  void OnEnemyEntered(Collider* other);
  void OnEnemyLeft(Collider* other);
  void Clear() { _enemiesAroundPlayer.clear(); }

  // Drops the zombies that died, then picks the target of a unit of `type` standing at `self`
  // (rays as the unit's data says). True when a target in sight was set.
  bool Scan(WeaponType type, Vector3 self, const PlayerUnitData& data);

  Transform* CurrentTargetEnemy() const { return _currentTargetEnemy.get(); }
  bool CanHitEnemy() const { return _canHitEnemy; }
  const std::vector<EnemyAround>& EnemiesAroundPlayer() const { return _enemiesAroundPlayer; }

 private:
  void DropKilledEnemies();

  std::vector<EnemyAround> _enemiesAroundPlayer;
  // The scan's candidates, taken most wanted first; the first one its ray accepts is the choice.
  struct Candidate {
    float rank;  // distance, or the health made negative for the rifle
    int entry;   // index in _enemiesAroundPlayer
    Transform* enemy;
  };
  std::vector<Candidate> _candidates;
  Ref<Transform> _nearestTargetEnemy;
  Ref<Transform> _currentTargetEnemy;
  bool _canHitEnemy = false;
  bool _nearestTargetIndicatorStatus = false;
};
