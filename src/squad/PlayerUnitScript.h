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
#include "squad/UnitAbilities.h"
#include "squad/UnitAnimator.h"
#include "squad/UnitHealth.h"
#include "squad/UnitTargeting.h"
#include "squad/UnitWeapon.h"

class CapsuleCollider;
class Collider;
class EffectScript;
class NavMeshAgent;
class PlayerControllerScript;
class RifleScript;
class Transform;
class UnitsCanvasScript;

// One member of the squad: a pooled object made from its weapon class's template. Its root is
// moved by a navigation agent to its formation place; its model is detached at set-up, copies
// the root's position every frame and turns toward the target. The unit is the behaviour the
// squad, the zombies and the interface use; it keeps its concerns in four parts:
//   UnitTargeting  the zombies in its detection volume and the scan every 0.15 s that picks one;
//   UnitWeapon     the class's values and the timed shot routine that fires at the target as long
//                  as it lasts, with magazines and reloads;
//   UnitAbilities  how often each class ability was taken, the drones and barriers they add;
//   UnitHealth     damage taken against a maximum, healing and revival.
// Every ability activated on the unit raises its tier (1 + abilities taken), shown by its bar.
// At the maximum the unit dies (or is revived by a charged medic), leaves the squad, sinks and
// returns to its pool. All timings are seconds of game time.
//
// Distances marked squared are compared with Helper::GetDistance.
class PlayerUnitScript : public Behaviour {
 public:
  using EnemyAround = UnitTargeting::EnemyAround;

  static constexpr const char* kBodyTag = "Player";
  static constexpr int kUnconsumedMagazine = WeaponClassValues::kUnconsumedMagazine;
  static constexpr auto& kShotgunFan = UnitWeapon::kShotgunFan;
  static constexpr float kFaceTargetFactor = 3.0f;
  static constexpr float kFaceRootFactor = 1.75f;
  static constexpr float kSinkDepth = -2.0f;
  static constexpr float kSinkDuration = 2.0f;
  static constexpr float kSeatScaleDuration = 0.2f;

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
  Transform* UnitLastTarget() const { return CurrentTargetEnemy(); }

  // Engagement control.
  void FindEnemies();
  void StartShooting() { _weapon.StartShooting(); }
  void StopShooting() { _weapon.StopShooting(); }
  void Shooting() { _weapon.Shooting(); }
  void StartWeaponReloading() { _weapon.StartWeaponReloading(); }

  // Health, death and revival.
  void GetDamage(float damageValue, bool isCriticalHit) { _health.GetDamage(damageValue, isCriticalHit); }
  float CurrentHealthValue() const { return _health.CurrentHealthValue(); }
  void RestoringHealth(float percentageOfMaxHealth, bool isRevival) {
    _health.RestoringHealth(percentageOfMaxHealth, isRevival);
  }
  void AutoHealing(float percentage) { _health.AutoHealing(percentage); }
  void Death(bool isWin);
  void Zeroing();
  void Win() { Zeroing(); }
  void Revival() { _health.Revival(); }
  void UseDefibrillator() { _health.UseDefibrillator(); }
  void UnitUseDefibrillator() { UseDefibrillator(); }
  // Charges the defibrillator of a medic (a medic ability).
  void ChargeDefibrillator() { _health.ChargeDefibrillator(); }

  // Squad-wide values (army abilities), each from the unit's base value.
  void IncreaseMaxHealth(float percentage) { _health.IncreaseMaxHealth(percentage); }
  void IncreaseDamage(float percentage) { _weapon.IncreaseDamage(percentage); }
  void IncreaseSpeed(float percentage);
  void IncreaseProjectileSpeed(float percentage) { _weapon.IncreaseProjectileSpeed(percentage); }
  void SetArmorValue(float armor) { _health.SetArmorValue(armor); }

  // Unit abilities of the class.
  void ActivateUnitAbility(UnitAbilityType abilityType);
  void AutomatAbility_DroneSaw(float dronesAmount, float radiusValue, float damageValue, bool upgradeStatus) {
    _abilities.AutomatAbility_DroneSaw(dronesAmount, radiusValue, damageValue, upgradeStatus);
  }
  void AutomatAbility_DroneShooter(float dronesAmount, float lifetime, float damageValue, bool upgradeStatus) {
    _abilities.AutomatAbility_DroneShooter(dronesAmount, lifetime, damageValue, upgradeStatus);
  }
  void DisableAbilityFromUnit() { _abilities.DisableAbilityFromUnit(); }
  void PlayAbilityEffect(EffectType type);
  void Count_ShotgunIncreasedDamage(float increasePercentage) {
    _weapon.Count_ShotgunIncreasedDamage(increasePercentage);
  }
  void Count_RifleIncreasedDamage(float increasePercentage) { _weapon.Count_RifleIncreasedDamage(increasePercentage); }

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
  Transform* CurrentTargetEnemy() const { return _targeting.CurrentTargetEnemy(); }
  bool IsNeedHealing() const { return _isNeedHealing; }
  bool WasKilled() const { return _wasKilled; }
  bool IsDeath() const { return _wasKilled; }
  bool IsRevived() const { return _health.IsRevived(); }
  bool IsHasDefibrillator() const { return _health.IsHasDefibrillator(); }
  bool InTransport() const { return _inTransport; }
  bool IsDriver() const { return _isDriver; }
  bool WasStartShooting() const { return _weapon.WasStartShooting(); }
  bool IsShooting() const { return _weapon.IsShooting(); }
  bool WasStartMovement() const { return _wasStartMovement; }
  bool CanHitEnemy() const { return _targeting.CanHitEnemy(); }
  bool AimRifleToTarget() const { return _weapon.AimRifleToTarget(); }
  float InitialHealthValue() const { return _health.InitialHealthValue(); }
  float HealthValue() const { return _health.HealthValue(); }
  float ReceivedDamageValue() const { return _health.ReceivedDamageValue(); }
  float ArmorValue() const { return _health.ArmorValue(); }
  float InitialDamageValue() const { return _weapon.InitialDamageValue(); }
  float DamageValue() const { return _weapon.DamageValue(); }
  float SpeedValue() const { return _speedValue; }
  float ProjectileSpeedValue() const { return _weapon.ProjectileSpeedValue(); }
  int WeaponMagazineSize() const { return _weapon.WeaponMagazineSize(); }
  int CurrentWeaponBulletsAmount() const { return _weapon.CurrentWeaponBulletsAmount(); }
  int ShotgunMagazineSize() const { return _weapon.ShotgunMagazineSize(); }
  float ShotgunImpulseValue() const { return _weapon.ShotgunImpulseValue(); }
  float ShotgunIncreasedDamage() const { return _weapon.ShotgunIncreasedDamage(); }
  float ShotgunDoubleShotProbability() const { return _weapon.ShotgunDoubleShotProbability(); }
  float RifleMaxTargetsAmount() const { return _weapon.RifleMaxTargetsAmount(); }
  GrenadeType GetGrenadeType() const { return _weapon.GetGrenadeType(); }
  const std::vector<EnemyAround>& EnemiesAroundPlayer() const { return _targeting.EnemiesAroundPlayer(); }
  const UnitAnimator& Animator() const { return _unitAnimator; }
  const PlayerUnitData& Data() const { return _data; }
  Transform* UnitModel() const { return _unitModel.get(); }
  Transform* WeaponObject() const { return _weaponObject.get(); }
  Transform* WeaponMuzzle() const { return _weaponMuzzle.get(); }
  NavMeshAgent* Agent() const { return _playerNavMeshAgent.get(); }
  CapsuleCollider* SearchingCollider() const { return _searchingCapsuleCollider.get(); }
  CapsuleCollider* BodyCollider() const { return _unitCapsuleCollider.get(); }
  UnitsCanvasScript* UnitCanvas() const { return _unitCanvas.get(); }
  RifleScript* WeaponScript() const { return _weapon.WeaponScript(); }
  PlayerControllerScript* PlayerController() const { return _playerController.get(); }
  const UnitWeapon& Weapon() const { return _weapon; }
  const UnitAbilities& Abilities() const { return _abilities; }

 private:
  friend class PlayerUnitBuilder;

  void SwitchWeapon();
  void ClearCurrentAnimations();
  // The frame's steps.
  void WalkToPlace();
  void TurnModel(float dt);
  void PlaceOverlays();
  void StartWalking();
  void StopWalking();
  void MoveIntoSeat(Transform* seat);
  void MoveOutOfSeat();

  Routine FindEnemiesRoutine();
  Routine SinkingRoutine();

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
  float _speedValue = 6.0f;
  Ref<UnitsCanvasScript> _unitCanvas;

  bool _wasStartMovement = false;
  bool _wasKilled = false;
  bool _inTransport = false;
  bool _isDriver = false;
  bool _isNeedHealing = false;

  UnitTargeting _targeting;
  UnitWeapon _weapon{*this, _unitAnimator};
  UnitHealth _health{*this, _unitAnimator};
  UnitAbilities _abilities{*this, _weapon};

  Ref<EffectScript> _effect_Ability;
  Sequence _teleportationAnimation;
  Tween _sinkTween;

  RoutineHandle _findEnemiesRoutine;
  RoutineHandle _sinkingRoutine;
};
