#pragma once

#include "level_objects/DroppedItemData.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class PlayerControllerScript;
class PlayerUnitScript;

// One pooled pick-up: a skull (experience), coin, token, health pick-up or magnet. It plays a
// drop animation, waits on the ground until the squad comes close, flies to its target unit,
// accelerating, and applies its effect once when it arrives; then it shrinks and returns to its
// pool. Distances are SQUARED ground-plane distances.
class DroppedItemScript : public Behaviour {
 public:
  DroppedItemScript() = default;
  explicit DroppedItemScript(const DroppedItemData& data) : _data(data) {}

  void Drop(Vector3 startPos, Vector3 placePoint, float jumpMultiplier);
  void DropWithoutAnimation(Vector3 pos);
  // The per-frame step the dropped-items manager calls.
  void ItemUpdateVoid();
  void SetTarget(PlayerUnitScript* unit);
  // Attracts the item at once (a collected magnet), its speed multiplied by `speedMultiplier`.
  void Attract(float speedMultiplier);
  void SetExperience(float experienceChestValue) { _experienceChestValue = experienceChestValue; }
  void SetCoinValue(float coinValue) { _coinValue = coinValue; }
  void SetRequiredDistanceToTarget(float value) { _requiredDistanceToTarget = value; }

  DroppedItemType ItemType() const { return _data._itemType; }
  int ItemLevel() const { return _data._itemLevel; }
  float CoinValue() const { return _coinValue; }
  float ExperienceChestValue() const { return _experienceChestValue; }
  float HealingValue() const { return _healingValue; }
  float SpeedValue() const { return _speedValue; }
  float JumpPower() const { return _jumpPower; }
  Vector3 PlacePoint() const { return _placePoint; }
  bool WasHit() const { return _wasHit; }
  bool WasTriggered() const { return _wasTriggered; }
  bool CoinRandomAnimationIsFinished() const { return _coinRandomAnimationIsFinished; }
  float LightIntensity() const { return _lightIntensity; }
  bool LightEnabled() const { return _lightEnabled; }
  bool ParticlePlaying() const { return _particlePlaying; }
  PlayerUnitScript* TargetPlayerUnit() const;
  const DroppedItemData& Data() const { return _data; }

 private:
  void ResetForDrop(Vector3 placePoint, float jumpMultiplier);
  void ShowGlow();
  void CoinLandingA(float duration);
  void CoinLandingB(float duration);
  void Hit();
  Routine ReturnToPool();

  DroppedItemData _data;
  float _coinValue = 0.0f;
  float _experienceChestValue = 0.0f;
  float _healingValue = 0.0f;
  float _requiredDistanceToTarget = 7.0f;
  Ref<PlayerUnitScript> _targetPlayerUnit;
  Vector3 _placePoint;
  float _speedValue = 0.0f;
  float _jumpPower = 0.0f;
  float _jumpMultiplier = 1.0f;
  float _lifetime = 0.0f;
  float _distanceToUnit = 0.0f;
  float _distanceToPlayer = 0.0f;
  float _lightIntensity = 0.0f;
  bool _wasHit = false;
  bool _wasTriggered = false;
  bool _coinRandomAnimationIsFinished = false;
  bool _lightEnabled = false;
  bool _particlePlaying = false;
  Tween _jumpTween;
  Sequence _coinSequence;
  Tween _lightTween;
  RoutineHandle _returnRoutine;
};
