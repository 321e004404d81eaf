#pragma once

#include "core/SharedTypes.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Sequence.h"
#include "weapons/GrenadeData.h"

class ParticleSystem;
class TrailRenderer;
class Transform;

// The grenadier's projectile, pooled per GrenadeType: thrown in an arc to where the target stood,
// it explodes on landing, damages (and optionally stuns) every zombie within its blast radius,
// and by its kind scatters six shrapnel bullets or three small grenades, or (a molotov) sets the
// ground alight for 2 s, burning every zombie within the blast radius every 0.5 s. Flight and
// blast run on tweens in game time.
class GrenadeScript : public Behaviour {
 public:
  static constexpr int kShrapnelBulletsAmount = 6;
  static constexpr float kShrapnelBulletsDamage = 30.0f;
  static constexpr int kClusterGrenadesAmount = 3;
  static constexpr float kClusterDistance = 2.0f;
  static constexpr float kClusterFlightTime = 1.0f;
  static constexpr float kClusterJumpPower = 2.0f;
  static constexpr float kClusterDamage = 10.0f;
  static constexpr float kTumblePeriod = 2.0f;
  static constexpr float kAreaMarkerScale = 5.0f;
  static constexpr int kFireTicks = 4;  // every 0.5 s for 2 s

  GrenadeScript() = default;
  explicit GrenadeScript(const GrenadeData& data) : _data(data), _grenadeType(data._grenadeType) {}

  void SetAdditionalParam_Stun(float stunTimeValueForNotEliteEnemies, float stunTimeValueForEliteEnemies);
  void ShotFromPlayer(Transform* startPos, Vector3 targetPos, float speedValue, float grenadeJumpPowerValue,
                      float damageValue, float criticalHitProbability, float criticalHitMultiplier, int hitLayerMask);
  void Hit();

  void LateUpdate() override;

  GrenadeType GetGrenadeType() const { return _grenadeType; }
  bool IsPlayerShot() const { return _isPlayerShot; }
  bool IsFlying() const;
  bool IsBurning() const { return _isBurning; }
  float BaseDamageValue() const { return _baseDamageValue; }
  float FlightTime() const { return _grenadeFlightTimeValue; }
  float JumpPower() const { return _grenadeJumpPowerValue; }
  float StunTimeForNotElite() const { return _stunTimeValueForNotEliteEnemies; }
  float StunTimeForElite() const { return _stunTimeValueForEliteEnemies; }
  const GrenadeData& Data() const { return _data; }

 private:
  friend class GrenadeBuilder;

  void ShrapnelBurst();
  void ClusterBurst();
  void KillTweens();
  Routine Disabling();
  Routine Burning();

  GrenadeData _data;
  GrenadeType _grenadeType = GrenadeType::Standart;
  Ref<Transform> _grenadeMesh;
  Ref<Transform> _grenadeArea;
  Ref<TrailRenderer> _trail;
  Ref<ParticleSystem> _explosionEffect;
  Ref<ParticleSystem> _fireEffect;
  Ref<Transform> _fireArea;
  int _hitLayerMask = ~0;
  Vector3 _targetPos;
  float _grenadeFlightTimeValue = 1.05f;
  float _grenadeJumpPowerValue = 5.5f;
  float _baseDamageValue = 0.0f;
  float _criticalHitProbability = 0.0f;
  float _criticalHitMultiplier = 0.0f;
  float _shrapnelBulletsAmount = 0.0f;
  float _shrapnelBulletsDamageValue = 0.0f;
  float _stunTimeValueForNotEliteEnemies = 0.0f;
  float _stunTimeValueForEliteEnemies = 0.0f;
  bool _isPlayerShot = false;
  bool _isBurning = false;
  Sequence _arcSequence;
  Tween _tumbleTween;
  Tween _areaTween;
  RoutineHandle _disablingRoutine;
};
