#pragma once

#include <array>

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "weapons/DroneSawData.h"

class DroneSawTriggerScript;
class MeshRenderer;
class TrailRenderer;

// The automat's saw drone, pooled: a spinning saw launched from its unit toward the unit's target.
// It grows in over 0.5 s, flies straight along the ground for 1.5 s (15 units; 1.5 times as fast
// when upgraded) cutting every zombie it passes (DroneSawTriggerScript), then shrinks where it
// stopped, its trigger still armed, and returns to its pool 0.75 s later. Times are seconds of
// game time.
class DroneSawScript : public Behaviour {
 public:
  static constexpr float kFlightTime = 1.5f;
  static constexpr float kUpgradedSpeedMultiplier = 1.5f;
  static constexpr float kGrowDuration = 0.5f;
  static constexpr int kBladeParts = 2;  // the blade and its teeth take the upgrade's colour

  DroneSawScript() = default;
  explicit DroneSawScript(const DroneSawData& data) : _data(data), _movementSpeed(data._initialMovementSpeed) {}

  // Launches the saw from `startPos` (its offset above) along `direction` turned to the ground
  // plane; its cuts deal the trigger's damage raised by `increasedPercentageForDamage` percent.
  void SetSaw(Vector3 startPos, Vector3 direction, float increasedPercentageForDamage, bool isUpgraded);

  void Update() override;

  bool TimeIsOver() const { return _timeIsOver; }
  bool IsUpgraded() const { return _isUpgraded; }
  float MovementSpeed() const { return _movementSpeed; }
  float DroneLifetime() const { return _droneLifetime; }
  DroneSawTriggerScript* Trigger() const { return _triggerScript.get(); }
  const DroneSawData& Data() const { return _data; }

 private:
  friend class DroneSawBuilder;

  Routine ReturnToPool();

  DroneSawData _data;
  Ref<DroneSawTriggerScript> _triggerScript;
  Ref<TrailRenderer> _trailRenderer;
  std::array<Ref<MeshRenderer>, kBladeParts> _meshesWithMaterials;
  float _movementSpeed = 10.0f;
  float _droneLifetime = 0.0f;
  bool _timeIsOver = true;
  bool _isUpgraded = false;
  Tween _scaleTween;
  RoutineHandle _returnRoutine;
};
