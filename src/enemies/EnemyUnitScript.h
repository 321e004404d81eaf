#pragma once

#include <cstdint>

#include "enemies/EnemyUnitData.h"
#include "enemies/ZombieAnimator.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

class CapsuleCollider;
class EffectScript;
class NavMeshAgent;
class PlayerUnitScript;
class SplashTextScript;
class TransportScript;
class Transform;
class UnitsCanvasScript;

// One zombie: a pooled object with a navigation agent, a capsule collider tagged "Enemy" and an
// optional health bar. A spawn point sets it up, the registry gives it a target and drives it
// every frame; it chases the target over the navigation mesh, strikes it when in reach and in
// sight, takes damage, can be frozen, stunned, slowed and knocked back, and on death drops its
// items (ZombieLoot), sinks and returns to its pool. The special zombies derive from it.
//
// Reaches and distances are SQUARED ground-plane distances (Helper::GetDistance).
class EnemyUnitScript : public Behaviour {
 public:
  static constexpr const char* kTag = "Enemy";
  // The squared reach of a melee zombie (about 1.08 units).
  static constexpr float kMeleeRequiredDistance = 1.1666666f;

  EnemyUnitScript() = default;
  explicit EnemyUnitScript(const EnemyUnitData& data) : _data(data) {}

  // Raised with the zombie when it is killed (also by RemoveUnit) and when it despawns.
  Event<EnemyUnitScript*> OnKilled;
  Event<EnemyUnitScript*> OnDisabled;

  void Awake() override;
  void OnDisable() override;

  virtual void UnitSetup(float HPMultiplier, bool isLastEnemy, float experienceChestValue);
  void SetTarget(PlayerUnitScript* unit, TransportScript* transport);
  virtual void UnitUpdateVoid();
  // Casts the line of sight toward the target that the next UnitUpdateVoid would cast and
  // keeps it, for that pass to take while the world and the ray are still the same. Reads only
  // the zombie, its target and the physics world: many zombies may look at once between
  // Physics::PrepareQueries and the next change to the world.
  void LookAhead();
  virtual void GetDamage(float damageValue, bool isCriticalHit, bool isHitFromTransport);
  void Freeze();
  void Stun(float durationValue);
  void ImpulseBack(float impulseValue);
  void BeDeceleratedByForceBarrier(float deceleratePercentageValue);
  void ReturnSpeedByForceBarrier();
  void DecelerateSpeed(float percentageValue);
  float EnemyCurrentHealthValue() const;
  void Win();
  void RemoveUnit();

  EnemyType GetEnemyType() const { return _data._enemyType; }
  bool IsFreezing() const { return _isFreezing; }
  bool IsStunned() const { return _isStunned; }
  bool WasKilled() const { return _wasKilled; }
  bool WasDisabled() const { return _wasDisabled; }
  bool CCImmune() const { return _data._ccImmune; }
  bool IsElite() const { return _data._isElite; }
  bool IsBoss() const { return _data._isBoss; }
  bool IsStopped() const { return _isStopped; }
  bool IsDecelerated() const { return _isDecelerated; }
  bool IsShooting() const { return _isShooting; }
  bool WasStartShooting() const { return _wasStartShooting; }
  bool WasStartMovement() const { return _wasStartMovement; }
  bool CanHitTarget() const { return _canHitTarget; }
  float InitialHealthValue() const { return _data._initialHealthValue; }
  float DefaultHealthValue() const { return _defaultHealthValue; }
  float ReceivedDamageValue() const { return _receivedDamageValue; }
  float RequiredDistanceToTarget() const { return _requiredDistanceToTarget; }
  float DistanceToTarget() const { return _distanceToTarget; }
  float DistanceToPlayer() const { return _distanceToPlayer; }
  float UnitProcessesSpeed() const { return _unitProcessesSpeed; }
  float CurrentSpeed() const;
  PlayerUnitScript* CurrentTargetScript() const;
  Transform* CurrentTargetTransform() const;
  const EnemyUnitData& Data() const { return _data; }
  const ZombieAnimator& Animator() const { return _animator; }
  NavMeshAgent* Agent() const { return _agent.get(); }
  UnitsCanvasScript* UnitCanvas() const { return _unitCanvas.get(); }

 protected:
  friend class EnemiesController;

  virtual void UnitIsWorth();
  virtual void StopShooting();
  virtual void StartShooting();
  // The attack routine one swing runs (a melee strike here; the shooter fires instead).
  virtual Routine AttackRoutine();
  virtual void Death(bool isDeathFromTransport);

  // In reach, in sight, alive and in play.
  bool CanStrike() const;
  // Neither killed, frozen, stunned, stopped nor despawned: the per-frame work runs.
  bool ActsThisFrame() const { return !(_wasKilled || _isFreezing || _isStunned || _isStopped || _wasDisabled); }
  // The first collider along the ground from `origin` toward the target: the cast LookAhead
  // kept when it is the same ray in the same world, otherwise cast now.
  bool LookAlongGround(Vector3 origin, RaycastHit& hit);
  void Shooting();
  void StartMovement();
  void StopMovement();
  void Despawn();
  void TakeUnitCanvas();
  void ReleaseUnitCanvas();
  void StartSinking(bool isDeathFromTransport);
  void ApplySpeed();
  void RestoreSpeedAfterSlow();
  void ShowStunEffect();
  void StopAttackRoutines();

  Routine StartShootingRoutine();
  Routine SinkRoutine(bool isDeathFromTransport);
  Routine FreezeRoutine();
  Routine StunRoutine(float durationValue, bool onlySlowed);
  Routine ImpulseBackRoutine(float impulseValue);

  EnemyUnitData _data;
  ZombieAnimator _animator;
  Ref<NavMeshAgent> _agent;
  Ref<CapsuleCollider> _collider;
  Ref<Transform> _playerTransform;

  float _defaultHealthValue = 0.0f;
  float _receivedDamageValue = 0.0f;
  float _experienceChestValue = 0.0f;
  bool _isLastEnemy = false;
  float _requiredDistanceToTarget = kMeleeRequiredDistance;

  Ref<PlayerUnitScript> _currentTargetScript;
  Ref<Transform> _currentTargetTransform;
  Vector3 _destinationPoint;
  Vector3 _directionToTarget;
  float _distanceToTarget = 0.0f;
  float _distanceToPlayer = 0.0f;
  bool _canHitTarget = false;
  float _unitProcessesSpeed = 1.0f;
  float _deceleratedByBarrierPercentageValue = 0.0f;

  bool _wasStartMovement = false;
  bool _wasStartShooting = false;
  bool _isShooting = false;
  bool _isFreezing = false;
  bool _isStunned = false;
  bool _isDecelerated = false;
  bool _isDeceleratedByBarrier = false;
  bool _isImpulsingBack = false;
  bool _wasKilled = false;
  bool _isStopped = false;
  bool _wasDisabled = false;
  bool _registered = false;  // the registry has listed it once; it stays known while it lives

  // The line of sight cast by LookAhead and what it found.
  struct Sight {
    uint64_t revision = 0;  // Physics::QueryRevision() it was cast at; 0: none
    Vector3 origin;
    Vector3 direction;
    bool found = false;
    RaycastHit hit;
  };
  Sight _sight;

  Ref<UnitsCanvasScript> _unitCanvas;
  Ref<EffectScript> _effect_Stun;

  RoutineHandle _startShootingRoutine;
  RoutineHandle _shootingRoutine;
  RoutineHandle _sinkRoutine;
  RoutineHandle _freezeRoutine;
  RoutineHandle _stunRoutine;
  RoutineHandle _impulseRoutine;
  Tween _impulseTween;
  Tween _sinkTween;
};
