#pragma once

#include "core/SharedTypes.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

class EffectScript;
class PlayerUnitScript;
class SplashTextScript;
class UnitAnimator;

// A squad unit's health: damage taken against a maximum, through an armour factor, shown on the
// health bar and as a floating text; healing; the revival by a charged medic and a medic's own
// defibrillator. At the maximum the unit dies (PlayerUnitScript::Death). Its routines run on the
// unit. All timings are seconds of game time; values are rounded with halves to even.
class UnitHealth {
 public:
  static constexpr float kRevivalHealthPercentage = 50.0f;

  UnitHealth(PlayerUnitScript& unit, UnitAnimator& animator) : _unit(unit), _animator(animator) {}

  // Full health at `baseHealth`, no damage, no armour, not being revived.
  void Prepare(float baseHealth);
  // The maximum returns to `baseHealth`; the share of it the unit had stays.
  void ResetToBase(float baseHealth);

  void GetDamage(float damageValue, bool isCriticalHit);
  float CurrentHealthValue() const;
  void RestoringHealth(float percentageOfMaxHealth, bool isRevival);
  void AutoHealing(float percentage);
  void IncreaseMaxHealth(float percentage);
  void SetArmorValue(float armor) { _armorValue = armor; }

  // Revival: down for 2 s, then back with half of the maximum.
  void Revival();
  void UseDefibrillator();
  void ChargeDefibrillator() { _isHasDefibrillator = true; }
  // The unit stands down: a medic's defibrillator is spent and stops recharging; a revival
  // in progress no longer counts; the healing effect is let go.
  void StandDown();
  void PlaySoulEffect();
  // Every frame: the healing effect stays on the unit.
  void FollowUnit();

  float InitialHealthValue() const { return _initialHealhtvalue; }
  float HealthValue() const { return _healthValue; }
  float ReceivedDamageValue() const { return _receivedDamageValue; }
  float ArmorValue() const { return _armorValue; }
  bool IsRevived() const { return _isRevived; }
  bool IsHasDefibrillator() const { return _isHasDefibrillator; }

 private:
  Routine RevivalRoutine();
  Routine DefibrillatorReloadingRoutine();

  PlayerUnitScript& _unit;
  UnitAnimator& _animator;
  float _initialHealhtvalue = 200.0f;
  float _healthValue = 200.0f;
  float _receivedDamageValue = 0.0f;
  float _armorValue = 1.0f;
  bool _isRevived = false;
  bool _isHasDefibrillator = false;
  Ref<SplashTextScript> _splashText;
  Ref<EffectScript> _effect_Healing;
  Ref<EffectScript> _effect_Soul;
  RoutineHandle _revivalRoutine;
  RoutineHandle _defibrillatorRoutine;
};
