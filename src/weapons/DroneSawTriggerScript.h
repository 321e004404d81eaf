#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

class EnemyUnitScript;
class ParticleSystem;
class Transform;

// The saw drone's cutting edge: a trigger round the spinning blade. Every zombie that enters it is
// cut once: it takes the saw's damage (no critical hit) and, unless crowd-control immune, is
// knocked back. A zombie that stays inside is not cut again.
class DroneSawTriggerScript : public Behaviour {
 public:
  DroneSawTriggerScript() = default;
  DroneSawTriggerScript(float initialDamageValue, float impulseValue, float rotationSpeed)
      : _initialDamageValue(initialDamageValue), _impulseValue(impulseValue), _rotationSpeed(rotationSpeed) {}

  // Arms the trigger: damage = the initial damage raised by `damagePercentage` percent (rounded
  // halves to even), the cutting effect plays and the blade spins.
  void SetSaw(float damagePercentage);
  // Disarms it: the blade stops and the trigger is switched off.
  void Hide();

  void OnTriggerEnter(Collider* other) override;

  float DamageValue() const { return _damageValue; }
  float ImpulseValue() const { return _impulseValue; }
  EnemyUnitScript* LastEnemy() const { return _enemy.get(); }

 private:
  friend class DroneSawBuilder;

  Ref<Transform> _sawTransform;
  Ref<ParticleSystem> _effect;
  float _initialDamageValue = 30.0f;
  float _damageValue = 30.0f;
  float _impulseValue = 1.0f;
  float _rotationSpeed = 0.08f;  // seconds per turn
  Ref<EnemyUnitScript> _enemy;
  Tween _spinTween;
};
