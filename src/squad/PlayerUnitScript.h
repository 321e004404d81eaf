#pragma once

#include <vector>

#include "core/SharedTypes.h"
#include "core/WeaponClassValues.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Sequence.h"
#include "squad/PlayerUnitData.h"
#include "squad/UnitAnimator.h"

class CapsuleCollider;
class Collider;
class EffectScript;
class EnemyUnitScript;
class NavMeshAgent;
class ParticleSystem;
class PlayerControllerScript;
class RifleScript;
class SplashTextScript;
class Transform;
class UnitsCanvasScript;

// One member of the squad: a pooled object made from its weapon class's template. Its root is
// moved by a navigation agent to its formation place; its model is detached at set-up, copies
// the root's position every frame and turns toward the target. A trigger volume collects zombies,
// a scan every 0.15 s picks one, and a timed shot routine of the class fires at it as long as it
// lasts, with magazines and reloads. Health is kept as damage taken against a maximum; at the
// maximum the unit dies (or is revived by a charged medic), leaves the squad, sinks and returns
// to its pool. All timings are seconds of game time.
//
// Distances marked squared are compared with Helper::GetDistance.
class PlayerUnitScript : public Behaviour {
 public:
  static constexpr const char* kBodyTag = "Player";
  static constexpr float kCriticalHitProbability = 0.05f;
  static constexpr float kCriticalHitMultiplier = 2.0f;
  static constexpr int kUnconsumedMagazine = WeaponClassValues::kUnconsumedMagazine;
  static constexpr float kAutomatSpread = 1.5f;            // degrees either side
  static constexpr float kShotgunRandomSpread = 33.5f;     // degrees either side, pellets past the fan
  static constexpr float kRifleCloseTargetDistance = 4.0f; // squared
  static constexpr float kFaceTargetFactor = 3.0f;
  static constexpr float kFaceRootFactor = 1.75f;
  static constexpr float kSinkDepth = -2.0f;
  static constexpr float kSinkDuration = 2.0f;
  static constexpr float kRevivalHealthPercentage = 50.0f;
  static constexpr float kSeatScaleDuration = 0.2f;
  // The fixed yaw offsets of a volley's first six pellets, degrees.
  static constexpr float kShotgunFan[6] = {-33.5f, -18.5f, -3.5f, 3.5f, 18.5f, 33.5f};

  PlayerUnitScript() = default;
  explicit PlayerUnitScript(const PlayerUnitData& data);

  void Awake() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // Squad membership and the frame (from the squad controller).
  void UnitSetup(PlayerControllerScript* playerController, Transform* targetPositionTransform);
  void UnitUpdateVoid();
  void BasicUnitPreparation();
  void UpdateValues();
  Transform* UnitPlace() const { return _targetPositionTransform.get(); }
  Transform* UnitLastTarget() const { return _currentTargetEnemy.get(); }

  // Engagement control.
  void FindEnemies();
  void StartShooting();
  void StopShooting();
  void Shooting();
  void StartWeaponReloading();

  // Health, death and revival.
  void GetDamage(float damageValue, bool isCriticalHit);
  float CurrentHealthValue() const;
  void RestoringHealth(float percentageOfMaxHealth, bool isRevival);
  void AutoHealing(float percentage);
  void Death(bool isWin);
  void Zeroing();
  void Win() { Zeroing(); }
  void Revival();
  void UseDefibrillator();
  void UnitUseDefibrillator() { UseDefibrillator(); }
  // Charges the defibrillator of a medic (a medic ability).
  void ChargeDefibrillator() { _isHasDefibrillator = true; }

  // Squad-wide values (army abilities), each from the unit's base value.
  void IncreaseMaxHealth(float percentage);
  void IncreaseDamage(float percentage);
  void IncreaseSpeed(float percentage);
  void IncreaseProjectileSpeed(float percentage);
  void SetArmorValue(float armor) { _armorValue = armor; }

  // Unit abilities of the class.
  void ActivateUnitAbility(UnitAbilityType abilityType);
  void PlayAbilityEffect(EffectType type);
  void Count_ShotgunIncreasedDamage(float increasePercentage);
  void Count_RifleIncreasedDamage(float increasePercentage);

  // Vehicle seats.
  void LandingToTransport(Transform* seat, bool isDriver);
  void DropOffFromTransport();

  // Waiting as a survivor; the merge grid switches a unit's body off.
  void PrepareNewFreeUnit();
  void OffCollider();

  // Read access.
  WeaponType Type() const { return _data._currentWeaponType; }
  UnitType GetUnitType() const { return _data._unitType; }
  int Tier() const { return _tier; }
  Transform* CurrentTargetEnemy() const { return _currentTargetEnemy.get(); }
  bool IsNeedHealing() const { return _isNeedHealing; }
  bool WasKilled() const { return _wasKilled; }
  bool IsDeath() const { return _wasKilled; }
  bool IsRevived() const { return _isRevived; }
  bool IsHasDefibrillator() const { return _isHasDefibrillator; }
  bool InTransport() const { return _inTransport; }
  bool IsDriver() const { return _isDriver; }
  bool WasStartShooting() const { return _wasStartShooting; }
  bool IsShooting() const { return _isShooting; }
  bool WasStartMovement() const { return _wasStartMovement; }
  bool CanHitEnemy() const { return _canHitEnemy; }
  bool AimRifleToTarget() const { return _aimRifleToTarget; }
  float InitialHealthValue() const { return _initialHealhtvalue; }
  float HealthValue() const { return _healthValue; }
  float ReceivedDamageValue() const { return _receivedDamageValue; }
  float ArmorValue() const { return _armorValue; }
  float InitialDamageValue() const { return _initialDamageValue; }
  float DamageValue() const { return _damageValue; }
  float SpeedValue() const { return _speedValue; }
  float ProjectileSpeedValue() const { return _projectileSpeedValue; }
  int WeaponMagazineSize() const { return _weaponMagazineSize; }
  int CurrentWeaponBulletsAmount() const { return _currentWeaponBulletsAmount; }
  int ShotgunMagazineSize() const { return _shotgun_MagazineSize; }
  float ShotgunImpulseValue() const { return _shotgun_ImpulseValue; }
  float ShotgunIncreasedDamage() const { return _shotgun_IncreasedDamage; }
  float ShotgunDoubleShotProbability() const { return _shotgun_DoubleShotProbability; }
  float RifleMaxTargetsAmount() const { return _rifle_MaxTargetsAmount; }
  GrenadeType GetGrenadeType() const { return _grenadeType; }
  // A zombie in the detection volume, with its behaviour found once, as it entered (components
  // live as long as their object).
  struct EnemyAround {
    Ref<Transform> transform;
    EnemyUnitScript* zombie = nullptr;
  };
  const std::vector<EnemyAround>& EnemiesAroundPlayer() const { return _enemiesAroundPlayer; }
  const UnitAnimator& Animator() const { return _unitAnimator; }
  const PlayerUnitData& Data() const { return _data; }
  Transform* UnitModel() const { return _unitModel.get(); }
  Transform* WeaponObject() const { return _weaponObject.get(); }
  Transform* WeaponMuzzle() const { return _weaponMuzzle.get(); }
  NavMeshAgent* Agent() const { return _playerNavMeshAgent.get(); }
  CapsuleCollider* SearchingCollider() const { return _searchingCapsuleCollider.get(); }
  CapsuleCollider* BodyCollider() const { return _unitCapsuleCollider.get(); }
  UnitsCanvasScript* UnitCanvas() const { return _unitCanvas.get(); }
  RifleScript* WeaponScript() const { return _weaponScript.get(); }

 private:
  friend class PlayerUnitBuilder;

  void SwitchWeapon();
  float DetectionRadius() const;
  void SetIdlePose(bool isSwitch);
  void ClearCurrentAnimations();
  void StartWalking();
  void StopWalking();
  void FaceTarget();
  Vector3 GroundDirectionToTarget() const;
  bool TargetExists() const;
  bool CanEngage() const;
  void RoundShot();
  void FireBullet(Vector3 direction);
  void ShotgunShot();
  void PlayShotEffect();
  // The end of every shot cycle: a scan of its own, a reload when empty, then the next cycle.
  void FinishShotCycle();
  Vector3 MuzzlePosition() const;
  void ResetAbilities();
  EffectScript* TakeEffect(EffectType type) const;
  void PlaySoulEffect();
  void MoveIntoSeat(Transform* seat);
  void MoveOutOfSeat();
  void DisableAbilityFromUnit();

  Routine FindEnemiesRoutine();
  Routine StartShootingRoutine();
  Routine PistolShotRoutine();
  Routine AutomatShotRoutine();
  Routine RifleShotRoutine();
  Routine ShotgunShotRoutine();
  Routine GrenadeShotRoutine();
  Routine WeaponReloadingRoutine();
  Routine SinkingRoutine();
  Routine RevivalRoutine();
  Routine DefibrillatorReloadingRoutine();

  PlayerUnitData _data;
  int _tier = 1;
  Ref<PlayerControllerScript> _playerController;
  Ref<Transform> _targetPositionTransform;
  Ref<NavMeshAgent> _playerNavMeshAgent;
  Ref<Transform> _unitModel;
  Ref<Transform> _weaponObject;
  Ref<Transform> _weaponMuzzle;
  UnitAnimator _unitAnimator;
  Ref<CapsuleCollider> _searchingCapsuleCollider;
  Ref<CapsuleCollider> _unitCapsuleCollider;
  Vector3 _destinationPoint;
  float _distanceToUnitPlace = 0.0f;
  const char* _hitColliderTag = "";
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

  float _speedValue = 6.0f;
  float _initialDamageValue = 0.0f;
  float _damageValue = 0.0f;
  float _criticalHitProbability = kCriticalHitProbability;
  float _criticalHitMultiplier = kCriticalHitMultiplier;
  float _initialProjectileSpeedValue = 40.0f;
  float _projectileSpeedValue = 40.0f;
  int _weaponMagazineSize = 0;
  int _currentWeaponBulletsAmount = 0;
  int _shotgun_MagazineSize = 6;

  Ref<ParticleSystem> _shotEffect;
  Ref<RifleScript> _weaponScript;
  Ref<UnitsCanvasScript> _unitCanvas;

  bool _wasStartMovement = false;
  bool _wasStartShooting = false;
  bool _isShooting = false;
  bool _aimRifleToTarget = false;
  bool _wasKilled = false;
  bool _isRevived = false;
  bool _inTransport = false;
  bool _isDriver = false;
  bool _isNeedHealing = false;
  bool _isHasDefibrillator = false;

  float _initialHealhtvalue = 200.0f;
  float _healthValue = 200.0f;
  float _receivedDamageValue = 0.0f;
  float _armorValue = 1.0f;
  Ref<SplashTextScript> _splashText;
  Ref<EffectScript> _effect_Healing;
  Ref<EffectScript> _effect_Soul;
  Ref<EffectScript> _effect_Ability;
  Sequence _teleportationAnimation;
  Tween _sinkTween;

  // Unit abilities (all 0 until an ability sets them).
  float _pistol_FreezeShotProbability = 0.0f;
  float _pistol_AoeFreezeShotProbability = 0.0f;
  float _pistol_RicochetShotProbability = 0.0f;
  float _pistol_MultiRicochetShotProbability = 0.0f;
  float _shotgun_ImpulseValue = 0.0f;
  float _shotgun_IncreaseDamagePercentage = 0.0f;
  float _shotgun_IncreasedDamage = 0.0f;
  float _shotgun_DoubleShotProbability = 0.0f;
  float _rifle_MaxTargetsAmount = 1.0f;
  float _rifle_IncreaseDamagePercentage = 0.0f;
  float _rifle_IncreaseDamagePercentageForSpecialEnemies = 0.0f;
  float _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies = 0.0f;
  GrenadeType _grenadeType = GrenadeType::Standart;
  float _grenade_StunDurationForNotEliteEnemies = 0.0f;
  float _grenade_StunDurationForEliteEnemies = 0.0f;

  RoutineHandle _findEnemiesRoutine;
  RoutineHandle _startShootingRoutine;
  RoutineHandle _shootingRoutine;
  RoutineHandle _reloadingRoutine;
  RoutineHandle _sinkingRoutine;
  RoutineHandle _revivalRoutine;
  RoutineHandle _defibrillatorRoutine;
};
