#pragma once

#include <optional>

#include <array>

#include "core/Layers.h"
#include "core/SharedTypes.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "weapons/BulletData.h"

class EnemyUnitScript;
class GameObject;
class PlayerUnitScript;
class TrailRenderer;
class Transform;

// Every straight-flying projectile: the squad's bullets and pellets, drone bullets, shrapnel and
// the shooter zombies' bullets. Pooled per kind. Fired with a start, a direction, a speed and a
// damage, it looks ahead with a ray every physics step and, on arrival, applies its damage and the
// effects of its kind (critical hits, the shotgun's stun bonus and knock-back, the rifle's
// penetration and bonus against special zombies, the pistol's freeze and ricochet); then it
// shrinks and returns to its pool. A bullet lives at most 0.6 s of flight.
//
// Squad bullets hit colliders tagged "Enemy", zombie bullets colliders tagged "Player"; both stop
// at the level's scenery: colliders tagged "Environment" or on the ground, building (walls and
// props) or obstacle layers, whatever the shooter's mask. A bullet arrives when its path over a
// physics step passes within the arrival distance of what its ray hit, so a faster bullet never
// misses what a slower one hits. Distances are squared (Helper::GetDistance).
class BulletScript : public Behaviour {
 public:
  static constexpr const char* kEnemyTag = "Enemy";
  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kEnvironmentTag = "Environment";
  static constexpr float kMaxLifetime = 0.6f;
  static constexpr float kArrivalDistance = 1.2f;     // squared
  static constexpr float kMuzzleHitDistance = 1.1f;   // squared
  static constexpr float kAoeFreezeDistance = 6.25f;  // squared
  static constexpr int kMaxRicochets = 5;
  static constexpr float kShrinkDuration = 0.25f;
  // The layers of the level's scenery, which stop every bullet.
  static constexpr int kEnvironmentLayers =
      LayerMask::MaskOf(Layers::Ground) | LayerMask::MaskOf(Layers::Building) | LayerMask::MaskOf(Layers::Obstacle);
  // A rifle bullet's ability trails, shown while the values it was given call for them.
  enum class AbilityTrail { Penetration, PenetrationUp, AimedShot, AimedShotUp, Count };

  BulletScript() = default;
  explicit BulletScript(const BulletData& data) : _data(data), _bulletType(data._bulletType) {}

  void FixedUpdate() override;

  // `sightHeight`: the height of the line the shooter's sight found the target on. A level shot
  // looks for what it hits along that line (the smallest zombies stand lower than a muzzle) while
  // it is drawn from `startPos`; without one it looks at its own height.
  void ShotFromPlayer(Vector3 startPos, Vector3 direction, float speedValue, float damageValue,
                      float criticalHitProbability, float criticalHitMultiplier, WeaponType type, int hitLayerMask,
                      std::optional<float> sightHeight = std::nullopt);
  void ShotFromEnemy(Vector3 startPos, Vector3 direction, float speedValue, float damageValue,
                     PlayerUnitScript* playerScript, int targetLayer);
  void SetAdditionalParam_Shotgun(float damageValue, float inpulseValue);
  void SetAdditionalParam_Pistol(float freezeShotProbability, float aoeFreezeShotProbability,
                                 float ricochetShotProbability, float multiRicochetShotProbability);
  void SetAdditionalParam_Rifle(float maxTargetsAmount, float increasedDamagePercentageForSpecialEnemies,
                                float increasedCriticalHitProbabilityForSpecialEnemies);

  WeaponType BulletType() const { return _bulletType; }
  bool IsPlayerShot() const { return _isPlayerShot; }
  bool WasHit() const { return _wasHit; }
  float BaseDamageValue() const { return _baseDamageValue; }
  float FinalDamageValue() const { return _finalDamageValue; }
  bool IsCriticalHit() const { return _isCriticalHit; }
  float SpeedValue() const { return _speedValue; }
  float BulletLifetime() const { return _bulletLifetime; }
  int RicochetsAmount() const { return _ricochetsAmount; }
  int PenetratedTargetsAmount() const { return _penetratedTargetsAmount; }
  Transform* Target() const { return _target.get(); }
  Vector3 ShotDirection() const { return _direction; }
  bool IsAbilityTrailShown(AbilityTrail trail) const;
  // The ability values the shooter handed over.
  float ShotgunIncreasedDamage() const { return _additionalParam_Shotgun_IncreasedDamage; }
  float ShotgunImpulseValue() const { return _additionalParam_Shotgun_ImpulseValue; }
  float PistolFreezeShotProbability() const { return _additionalParam_Pistol_FreezeShotProbability; }
  float PistolAoeFreezeShotProbability() const { return _additionalParam_Pistol_AoeFreezeShotProbability; }
  float PistolRicochetShotProbability() const { return _additionalParam_Pistol_RicochetShotProbability; }
  float PistolMultiRicochetShotProbability() const { return _additionalParam_Pistol_MultiRicochetShotProbability; }
  float RifleMaxTargetsAmount() const { return _additionalParam_Rifle_MaxTargetsAmount; }
  float RifleIncreaseDamagePercentageForSpecialEnemies() const {
    return _additionalParam_Rifle_IncreaseDamagePercentageForSpecialEnemies;
  }
  float RifleIncreasedCriticalHitProbabilityForSpecialEnemies() const {
    return _additionalParam_Rifle_IncreasedCriticalHitProbabilityForSpecialEnemies;
  }
  const BulletData& Data() const { return _data; }

 private:
  friend class BulletBuilder;

  void StartEffects();
  void ShowAbilityTrails(bool shown);
  // Whether a collider is scenery that stops the bullet.
  static bool IsEnvironment(const GameObject* object);
  void Hit();
  void CriticalRollAndDamage(EnemyUnitScript* enemy, float criticalHitProbability);
  void RiflePenetration(EnemyUnitScript* enemy);
  void PistolEffects(EnemyUnitScript* enemy);
  void Ricochet();
  // Starts the return to the pool (shrink, then deactivate).
  void ReturnToPool();
  Routine ReturnBulletBackToPool();
  // A start check: the first collider along the ray is tagged "Enemy".
  bool StartCheck(Vector3 origin, Vector3 direction, bool withinMuzzleReach);

  BulletData _data;
  WeaponType _bulletType = WeaponType::Pistol;
  bool _isPlayerShot = false;
  Ref<EnemyUnitScript> _enemy;
  Ref<PlayerUnitScript> _player;
  Ref<Transform> _target;
  Vector3 _direction;
  // How far above the bullet it looks for what it hits (the sight line's height less its own).
  float _sightLift = 0.0f;
  Vector3 _hitPoint;
  int _hitLayerMask = ~0;
  float _speedValue = 0.0f;
  float _baseDamageValue = 0.0f;
  float _finalDamageValue = 0.0f;
  float _bulletLifetime = 0.0f;
  float _criticalHitProbability = 0.0f;
  float _criticalHitMultiplier = 0.0f;
  bool _isCriticalHit = false;
  float _additionalParam_Shotgun_IncreasedDamage = 0.0f;
  float _additionalParam_Shotgun_ImpulseValue = 0.0f;
  float _additionalParam_Pistol_FreezeShotProbability = 0.0f;
  float _additionalParam_Pistol_AoeFreezeShotProbability = 0.0f;
  float _additionalParam_Pistol_RicochetShotProbability = 0.0f;
  float _additionalParam_Pistol_MultiRicochetShotProbability = 0.0f;
  int _ricochetsAmount = 0;
  float _additionalParam_Rifle_MaxTargetsAmount = 1.0f;
  float _additionalParam_Rifle_IncreaseDamagePercentageForSpecialEnemies = 0.0f;
  float _additionalParam_Rifle_IncreasedCriticalHitProbabilityForSpecialEnemies = 0.0f;
  int _penetratedTargetsAmount = 0;
  float _currentDist = 0.0f;
  float _previousDist = 0.0f;
  bool _wasHit = false;
  Ref<TrailRenderer> _particleFX;
  std::array<Ref<TrailRenderer>, static_cast<std::size_t>(AbilityTrail::Count)> _abilityTrails;
  Tween _shrinkTween;
  RoutineHandle _returnRoutine;
};
