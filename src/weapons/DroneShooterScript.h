#pragma once

#include <array>

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "weapons/DroneShooterData.h"

class MeshRenderer;
class ParticleSystem;
class Transform;

// The automat's shooter drone, pooled: a small drone circling its unit at a fixed height (radius
// 2, 3 upgraded; one circle per 4 s) that every 0.2 s fires a bullet at the zombie with the least
// health left within 5 units of it, for as long as its unit lives. Its root stands on the unit
// (the unit moves it every frame) and turns; the model sits off the root. Times are seconds of
// game time; the 5 units are compared squared (25).
class DroneShooterScript : public Behaviour {
 public:
  static constexpr float kTargetDistance = 25.0f;  // squared
  static constexpr float kGunPitch = 39.0f;        // degrees down
  static constexpr float kAimHeight = 0.35f;       // above the zombie's feet
  static constexpr float kUpgradedRadiusMultiplier = 1.5f;
  static constexpr int kBodyParts = 2;  // the hull and the arms take the upgrade's colour

  DroneShooterScript() = default;
  explicit DroneShooterScript(const DroneShooterData& data) : _data(data) {}

  // (Re)starts the drone round `target` (its unit), at `YAngle` degrees; its bullets deal its
  // initial damage raised by `increasedPercentageForDamage` percent. The lifetime is not used:
  // the drone lives until its unit hides it.
  void SetShooter(Transform* target, float YAngle, float lifetimeValue, float increasedPercentageForDamage,
                  bool isUpgraded);
  // Every frame, from its unit: the root stands on the unit.
  void UpdateVoid(Vector3 playerControllerPos);
  // Stops firing, shrinks and returns to its pool 0.75 s later.
  void Hide(bool willReturn);

  Transform* Target() const { return _target.get(); }
  Transform* TargetEnemy() const { return _targetEnemy.get(); }
  Transform* Model() const { return _drone.get(); }
  Transform* Muzzle() const { return _weaponMuzzle.get(); }
  float DamageValue() const { return _damageValue; }
  bool IsUpgraded() const { return _isUpgraded; }
  bool TimeIsOver() const { return _timeIsOver; }
  const DroneShooterData& Data() const { return _data; }

 private:
  friend class DroneShooterBuilder;

  void Fire();
  Routine ShootingRoutine();
  Routine ClosingRoutine();
  void PauseTweens();

  DroneShooterData _data;
  Ref<Transform> _drone;
  Ref<Transform> _droneWeapon;
  Ref<Transform> _weaponMuzzle;
  Ref<Transform> _propellerL;
  Ref<Transform> _propellerR;
  Ref<Transform> _target;
  Ref<Transform> _targetEnemy;
  std::array<Ref<MeshRenderer>, kBodyParts> _meshesWithMaterials;
  Ref<ParticleSystem> _effect;
  float _rotationSpeed = 4.0f;
  float _damageValue = 10.0f;
  bool _isUpgraded = false;
  bool _endlessLifetime = true;
  bool _timeIsOver = true;
  Tween _circlingTween;
  Tween _propellerTweenL;
  Tween _propellerTweenR;
  Tween _shrinkTween;
  RoutineHandle _shootingRoutine;
  RoutineHandle _closingRoutine;
};
