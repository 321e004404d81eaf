#pragma once

#include "core/SharedTypes.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "services/GameSoundKind.h"

class ParticleSystem;
class PlayerUnitScript;
class RifleScript;
class UnitAnimator;
struct PlayerUnitData;

// A squad unit's weapon of its class: the damage, critical hit, projectile and magazine values, the
// class's unit-ability values, and the engagement: a 0.5 s start, then one timed shot cycle of the
// class after another as long as the unit can engage, with reloads when the magazine is empty.
// Its routines run on the unit (stopped when the unit is switched off). All timings are seconds of
// game time.
class UnitWeapon {
 public:
  static constexpr float kCriticalHitProbability = 0.05f;
  static constexpr float kCriticalHitMultiplier = 2.0f;
  static constexpr float kAutomatSpread = 1.5f;             // degrees either side
  static constexpr float kShotgunRandomSpread = 33.5f;      // degrees either side, pellets past the fan
  static constexpr float kRifleCloseTargetDistance = 4.0f;  // squared
  // Stun seconds the stun abilities give grenades, for ordinary and for elite zombies.
  static constexpr float kStunDuration = 2.0f;
  static constexpr float kStunUpDurationForNotElite = 3.0f;
  static constexpr float kStunUpDurationForElite = 0.25f;
  // The fixed yaw offsets of a volley's first six pellets, degrees.
  static constexpr float kShotgunFan[6] = {-33.5f, -18.5f, -3.5f, 3.5f, 18.5f, 33.5f};

  UnitWeapon(PlayerUnitScript& unit, UnitAnimator& animator) : _unit(unit), _animator(animator) {}

  // The model's parts the template built: the muzzle flash, and a rifleman's laser sight.
  void Equip(ParticleSystem* muzzleFlash, RifleScript* rifleSight);

  // Preparation for the unit's class: no engagement, `baseDamage`, the critical values, a full
  // magazine, the class's projectile value and no unit abilities.
  void Prepare(float baseDamage);
  void ResetAbilities();
  // The five playable classes return to their class's base damage; others keep theirs.
  void ResetToClassDamage();

  // Engagement control.
  void StartShooting();
  void StopShooting();
  void Shooting();
  void StartWeaponReloading();
  // Stops the start and the shot cycle (the unit stands down); the engagement flags stay.
  void StopCycles();
  // Every frame: the rifle's laser follows its target while it aims.
  void UpdateAim();

  // Squad-wide values (army abilities) and the class's unit abilities.
  void IncreaseDamage(float percentage);
  void IncreaseProjectileSpeed(float percentage);
  // What a class ability changes in the shots, with `v` its value for the unit's count of it (the
  // caller has checked that the ability is of the unit's class).
  void ApplyUnitAbility(UnitAbilityType abilityType, float v);
  void Count_ShotgunIncreasedDamage(float increasePercentage);
  void Count_RifleIncreasedDamage(float increasePercentage);

  bool WasStartShooting() const { return _wasStartShooting; }
  bool IsShooting() const { return _isShooting; }
  bool AimRifleToTarget() const { return _aimRifleToTarget; }
  float InitialDamageValue() const { return _initialDamageValue; }
  float DamageValue() const { return _damageValue; }
  float ProjectileSpeedValue() const { return _projectileSpeedValue; }
  int WeaponMagazineSize() const { return _weaponMagazineSize; }
  int CurrentWeaponBulletsAmount() const { return _currentWeaponBulletsAmount; }
  int ShotgunMagazineSize() const { return _shotgun_MagazineSize; }
  float ShotgunImpulseValue() const { return _shotgun_ImpulseValue; }
  float ShotgunIncreasedDamage() const { return _shotgun_IncreasedDamage; }
  float ShotgunDoubleShotProbability() const { return _shotgun_DoubleShotProbability; }
  float RifleMaxTargetsAmount() const { return _rifle_MaxTargetsAmount; }
  float RifleIncreaseDamagePercentage() const { return _rifle_IncreaseDamagePercentage; }
  float RifleIncreaseDamagePercentageForSpecialEnemies() const {
    return _rifle_IncreaseDamagePercentageForSpecialEnemies;
  }
  float RifleIncreasedCriticalHitProbabilityForSpecialEnemies() const {
    return _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies;
  }
  float PistolFreezeShotProbability() const { return _pistol_FreezeShotProbability; }
  float PistolAoeFreezeShotProbability() const { return _pistol_AoeFreezeShotProbability; }
  float PistolRicochetShotProbability() const { return _pistol_RicochetShotProbability; }
  float PistolMultiRicochetShotProbability() const { return _pistol_MultiRicochetShotProbability; }
  float GrenadeStunDurationForNotEliteEnemies() const { return _grenade_StunDurationForNotEliteEnemies; }
  float GrenadeStunDurationForEliteEnemies() const { return _grenade_StunDurationForEliteEnemies; }
  GrenadeType GetGrenadeType() const { return _grenadeType; }
  RifleScript* WeaponScript() const { return _weaponScript.get(); }

 private:
  WeaponType Type() const;
  const PlayerUnitData& Data() const;
  bool CanEngage() const;
  void FaceTarget();
  Vector3 GroundDirectionToTarget() const;
  Vector3 ModelEulerAngles() const;
  Vector3 MuzzlePosition() const;
  void RoundShot();
  void FireBullet(Vector3 direction);
  void ShotgunShot();
  void PlayShotEffect();
  static GameSoundKind ShotSoundOf(WeaponType type);
  void SetStunDurations(float notElite, float elite);
  void ShowReload(float duration);
  // The end of every shot cycle: a scan of its own, a reload when empty, then the next cycle.
  void FinishShotCycle();

  Routine StartShootingRoutine();
  Routine PistolShotRoutine();
  Routine AutomatShotRoutine();
  Routine RifleShotRoutine();
  Routine ShotgunShotRoutine();
  Routine GrenadeShotRoutine();
  Routine WeaponReloadingRoutine();

  PlayerUnitScript& _unit;
  UnitAnimator& _animator;
  Ref<ParticleSystem> _shotEffect;
  Ref<RifleScript> _weaponScript;

  float _initialDamageValue = 0.0f;
  float _damageValue = 0.0f;
  float _criticalHitProbability = kCriticalHitProbability;
  float _criticalHitMultiplier = kCriticalHitMultiplier;
  float _initialProjectileSpeedValue = 40.0f;
  float _projectileSpeedValue = 40.0f;
  int _weaponMagazineSize = 0;
  int _currentWeaponBulletsAmount = 0;
  int _shotgun_MagazineSize = 6;
  bool _wasStartShooting = false;
  bool _isShooting = false;
  bool _aimRifleToTarget = false;

  // Unit abilities (all 0 until an ability sets them).
  float _pistol_FreezeShotProbability = 0.0f;
  float _pistol_AoeFreezeShotProbability = 0.0f;
  float _pistol_RicochetShotProbability = 0.0f;
  float _pistol_MultiRicochetShotProbability = 0.0f;
  float _shotgun_ImpulseValue = 0.0f;
  float _shotgun_IncreaseDamagePercentage = 0.0f;
  float _shotgun_IncreasedDamage = 0.0f;
  float _shotgun_DoubleShotProbability = 0.0f;
  // The shotgun abilities' values last applied.
  float _unitAbilityCurrentValue_Shotgun_IncreaseImpulse = 0.0f;
  float _unitAbilityCurrentValue_Shotgun_IncreaseDamage = 0.0f;
  float _unitAbilityCurrentValue_Shotgun_IncreaseMagazine = 0.0f;
  float _unitAbilityCurrentValue_Shotgun_DoubleShot = 0.0f;
  float _rifle_MaxTargetsAmount = 1.0f;
  float _rifle_IncreaseDamagePercentage = 0.0f;
  float _rifle_IncreaseDamagePercentageForSpecialEnemies = 0.0f;
  float _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies = 0.0f;
  GrenadeType _grenadeType = GrenadeType::Standart;
  float _grenade_StunDurationForNotEliteEnemies = 0.0f;
  float _grenade_StunDurationForEliteEnemies = 0.0f;

  RoutineHandle _startShootingRoutine;
  RoutineHandle _shootingRoutine;
  RoutineHandle _reloadingRoutine;
};
