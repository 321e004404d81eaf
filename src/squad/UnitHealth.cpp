/*
 * Tracks a unit's health as damage counted up from zero against a maximum, _healthValue, which
 * hits leave alone. GetDamage adds to the count and reports death once it reaches the maximum; the
 * healing methods take from it and stop at zero. Revival and the defibrillator's recharge are
 * timed by routines on the unit, with _isRevived and _isHasDefibrillator as their state.
 */
#include "squad/UnitHealth.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/GameConstValues.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "services/GameSoundBank.h"
#include "services/SplashTextScript.h"
#include "services/VibrationHandler.h"
#include "squad/PlayerUnitScript.h"
#include "squad/UnitAnimator.h"
#include "squad/UnitsCanvasScript.h"

namespace {

// Halves go to the even whole number: 2.5 gives 2 and 3.5 gives 4.
float RoundedHalfEven(double value) { return static_cast<float>(Mathf::RoundToEven(value)); }

// v percent of a base value, rounded halves to even, added to it.
float Raised(float base, float percentage) { return base + RoundedHalfEven(percentage / 100.0 * base); }

EffectScript* TakeEffect(EffectType type) {
  return AssetsManager::Instance ? AssetsManager::Instance->GetAvailableEffect(type) : nullptr;
}

}  // namespace

void UnitHealth::Prepare(float baseHealth) {
  _isRevived = false;
  _receivedDamageValue = 0.0f;
  _armorValue = 1.0f;
  _initialHealhtvalue = _healthValue = baseHealth;
}

void UnitHealth::ResetToBase(float baseHealth) {
  // A raised maximum keeps its ratio to the base: 240 over a base of 200, reset to a base of 300,
  // gives 360. The old base is still needed here, so it is replaced afterwards; a base of zero
  // would divide by zero and takes the new one directly.
  _healthValue = _initialHealhtvalue > 0.0f ? _healthValue * baseHealth / _initialHealhtvalue : baseHealth;
  _initialHealhtvalue = baseHealth;
}

void UnitHealth::GetDamage(float damageValue, bool isCriticalHit) {
  // Further hits on a killed unit, or on one lying down for its revival, have no effect at all: no
  // text, sound or damage.
  if (_unit.WasKilled() || _isRevived) return;
  _splashText = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableSplashText() : nullptr;
  if (VibrationHandler::Instance) VibrationHandler::Instance->LightImpactHaptic();
  const float dmg = _armorValue * damageValue;
  _receivedDamageValue += RoundedHalfEven(dmg);
  GameSoundBank::PlayAt(GameSoundKind::HitSoldier, _unit.transform()->position());
  if (SplashTextScript* text = _splashText.get()) {
    // Room for the minus sign and the longest long long, 20 characters. to_chars writes no
    // terminator, so the text is passed on with its length.
    char buffer[24] = {'-'};
    const auto end = std::to_chars(buffer + 1, buffer + sizeof(buffer), static_cast<long long>(std::trunc(dmg))).ptr;
    text->ShowSplashText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), _unit.transform(),
                         _unit.GetUnitType(), isCriticalHit);
  }
  if (UnitsCanvasScript* canvas = _unit.UnitCanvas()) canvas->GetDamage(_healthValue, _receivedDamageValue);
  if (_healthValue <= _receivedDamageValue) _unit.Death(false);
}

float UnitHealth::CurrentHealthValue() const {
  const float left = _initialHealhtvalue - _receivedDamageValue;
  return left > 0.0f ? left : 0.0f;
}

void UnitHealth::RestoringHealth(float percentageOfMaxHealth, bool isRevival) {
  const float heal = RoundedHalfEven(percentageOfMaxHealth / 100.0 * _healthValue);
  // Damage beyond the maximum is cut first, or it would eat up the heal. With a maximum of 200 and
  // 260 damage, a 50 percent heal cuts the damage to 200 and then leaves 100.
  if (_healthValue <= _receivedDamageValue) _receivedDamageValue = _healthValue;
  _receivedDamageValue = std::max(_receivedDamageValue - heal, 0.0f);
  if (UnitsCanvasScript* canvas = _unit.UnitCanvas()) canvas->UpdateCanvas(_healthValue, _receivedDamageValue);
  if (isRevival) return;
  // The effect is taken once and kept, so later heals replay the same one until StandDown lets it
  // go.
  if (!_effect_Healing) {
    _effect_Healing = TakeEffect(EffectType::Healing);
    if (EffectScript* effect = _effect_Healing.get()) {
      effect->transform()->SetPosition(_unit.transform()->position());
      effect->gameObject()->SetActive(true);
    }
  }
  if (EffectScript* effect = _effect_Healing.get()) effect->Play();
}

void UnitHealth::AutoHealing(float percentage) {
  if (_receivedDamageValue <= 0.0f) return;
  const float heal = RoundedHalfEven(percentage / 100.0 * _healthValue);
  _receivedDamageValue = std::max(_receivedDamageValue - heal, 0.0f);
  if (UnitsCanvasScript* canvas = _unit.UnitCanvas()) canvas->UpdateCanvas(_healthValue, _receivedDamageValue);
}

void UnitHealth::IncreaseMaxHealth(float percentage) {
  // Works from the base value, so a new percentage replaces the last one: on a base of 200, 10 and
  // then 20 percent give 240, not 264. Damage received stays, so the unit gains the added health
  // at once.
  _healthValue = Raised(_initialHealhtvalue, percentage);
  if (UnitsCanvasScript* canvas = _unit.UnitCanvas()) canvas->UpdateCanvas(_healthValue, _receivedDamageValue);
}

void UnitHealth::PlaySoulEffect() {
  _effect_Soul = TakeEffect(EffectType::Soul);
  if (EffectScript* soul = _effect_Soul.get()) {
    soul->transform()->SetPosition(_unit.transform()->position() + Vector3{0.0f, 1.0f, 0.0f});
    soul->gameObject()->SetActive(true);
    soul->Play();
  }
}

void UnitHealth::FollowUnit() {
  if (EffectScript* healing = _effect_Healing.get()) healing->transform()->SetPosition(_unit.transform()->position());
}

void UnitHealth::StandDown() {
  if (_unit.Type() == WeaponType::Medic) {
    _unit.StopRoutine(_defibrillatorRoutine);
    _isHasDefibrillator = false;
  }
  _isRevived = false;
  _effect_Healing = nullptr;
}

void UnitHealth::Revival() {
  if (_isRevived) return;
  // While this is set, GetDamage ignores hits, UnitWeapon cannot engage and a second Revival
  // returns at once.
  _isRevived = true;
  if (UnitsCanvasScript* canvas = _unit.UnitCanvas()) canvas->HideCanvas();
  _unit.StopShooting();
  // Set after StopShooting, which changes the shot and idle bools of the same animator.
  _animator.SetBool(UnitAnimator::Death, true);
  PlaySoulEffect();
  _unit.StopRoutine(_revivalRoutine);
  _revivalRoutine = _unit.StartRoutine(RevivalRoutine());
}

Routine UnitHealth::RevivalRoutine() {
  co_await WaitForSeconds{2.0f};
  _animator.SetBool(UnitAnimator::Death, false);
  _animator.SetIdlePose(_unit.Type(), true);
  if (UnitsCanvasScript* canvas = _unit.UnitCanvas()) canvas->ShowCanvas();
  RestoringHealth(kRevivalHealthPercentage, true);
  _isRevived = false;
}

void UnitHealth::UseDefibrillator() {
  _isHasDefibrillator = false;
  // Stopping an earlier recharge keeps it from handing the charge back before the new wait is
  // over.
  _unit.StopRoutine(_defibrillatorRoutine);
  _defibrillatorRoutine = _unit.StartRoutine(DefibrillatorReloadingRoutine());
}

Routine UnitHealth::DefibrillatorReloadingRoutine() {
  co_await GameConstValues::WaitTimeFor_DefibrillatorReloading;
  _isHasDefibrillator = true;
}
