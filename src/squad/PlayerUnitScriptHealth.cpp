// PlayerUnitScript: health, healing, death, revival, squad-wide values, unit abilities and seats.
#include <charconv>
#include <cmath>

#include "core/GameConstValues.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/tween/Tweens.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "services/SplashTextScript.h"
#include "services/VibrationHandler.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "squad/RifleScript.h"
#include "squad/UnitsCanvasScript.h"

namespace {

// Halves go to the even neighbour: 25% of 10 is 2.5 and gives 2, 25% of 14 is 3.5 and gives 4.
// Callers divide by 100.0 so that the product reaches this point in double precision.
float RoundedHalfEven(double value) { return static_cast<float>(Mathf::RoundToEven(value)); }

// v percent of a base value, rounded halves to even, added to it.
float Raised(float base, float percentage) { return base + RoundedHalfEven(percentage / 100.0 * base); }

}  // namespace

// Gives nullptr when there is no AssetsManager, so callers test the result before they use it.
EffectScript* PlayerUnitScript::TakeEffect(EffectType type) const {
  return AssetsManager::Instance ? AssetsManager::Instance->GetAvailableEffect(type) : nullptr;
}

// Damage is added up in _receivedDamageValue and _healthValue stays the maximum; the unit is
// finished once the sum reaches it. Hits are ignored after death and while a revival is running,
// so neither can start a second death.
void PlayerUnitScript::GetDamage(float damageValue, bool isCriticalHit) {
  if (_wasKilled || _isRevived) return;
  _splashText = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableSplashText() : nullptr;
  if (VibrationHandler::Instance) VibrationHandler::Instance->LightImpactHaptic();
  // _armorValue is a factor on the damage, so a smaller value protects more. With 0.8, a hit of 12
  // gives 9.6: 10 is added to the received damage, while the splash text cuts the fraction and
  // shows -9.
  const float dmg = _armorValue * damageValue;
  _receivedDamageValue += RoundedHalfEven(dmg);
  if (SplashTextScript* text = _splashText.get()) {
    // The minus sign takes the first char, and a long long needs at most 20 more, so 24 is enough
    // for any value. The text is passed with its length, and the view is valid only while this
    // buffer lives.
    char buffer[24] = {'-'};
    const auto end = std::to_chars(buffer + 1, buffer + sizeof(buffer), static_cast<long long>(std::trunc(dmg))).ptr;
    text->ShowSplashText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), transform(), _data._unitType,
                         isCriticalHit);
  }
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->GetDamage(_healthValue, _receivedDamageValue);
  if (_healthValue <= _receivedDamageValue) Death(false);
}

// A last hit can overshoot, so the difference is held at zero: 130 received against 100 gives 0,
// not -30.
float PlayerUnitScript::CurrentHealthValue() const {
  const float left = _initialHealhtvalue - _receivedDamageValue;
  return left > 0.0f ? left : 0.0f;
}

void PlayerUnitScript::RestoringHealth(float percentageOfMaxHealth, bool isRevival) {
  const float heal = RoundedHalfEven(percentageOfMaxHealth / 100.0 * _healthValue);
  // Damage beyond the maximum is cut off first, so that the whole heal counts. With a maximum of
  // 200, 260 received and 30%, the sum drops to 200 and then to 140, leaving 60 health; without
  // the cut it would stop at 200 and leave none.
  if (_healthValue <= _receivedDamageValue) _receivedDamageValue = _healthValue;
  _receivedDamageValue = std::max(_receivedDamageValue - heal, 0.0f);
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->UpdateCanvas(_healthValue, _receivedDamageValue);
  if (isRevival) return;
  // The effect is taken once and kept for later heals until Zeroing drops the reference.
  if (!_effect_Healing) {
    _effect_Healing = TakeEffect(EffectType::Healing);
    if (EffectScript* effect = _effect_Healing.get()) {
      effect->transform()->SetPosition(transform()->position());
      effect->gameObject()->SetActive(true);
    }
  }
  if (EffectScript* effect = _effect_Healing.get()) effect->Play();
}

// Heals by the same share of _healthValue as RestoringHealth but plays no effect. An undamaged
// unit returns before the canvas is touched, and the sum never falls below zero.
void PlayerUnitScript::AutoHealing(float percentage) {
  if (_receivedDamageValue <= 0.0f) return;
  const float heal = RoundedHalfEven(percentage / 100.0 * _healthValue);
  _receivedDamageValue = std::max(_receivedDamageValue - heal, 0.0f);
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->UpdateCanvas(_healthValue, _receivedDamageValue);
}

void PlayerUnitScript::PlaySoulEffect() {
  _effect_Soul = TakeEffect(EffectType::Soul);
  if (EffectScript* soul = _effect_Soul.get()) {
    soul->transform()->SetPosition(transform()->position() + Vector3{0.0f, 1.0f, 0.0f});
    soul->gameObject()->SetActive(true);
    soul->Play();
  }
}

// A defibrillator in the squad turns the death into a Revival, whatever isWin says, and the unit
// stays with the controller. Otherwise isWin skips the removal, the animation and the sinking, and
// only Zeroing runs.
void PlayerUnitScript::Death(bool isWin) {
  PlayerControllerScript* controller = _playerController.get();
  if (controller && controller->IsHasDefibrillator()) {
    Revival();
    return;
  }
  if (!isWin) {
    // Has to come before Zeroing, which sets _tier back to 1; the controller needs the tier the
    // unit died with.
    if (controller) controller->RemoveUnit(this, true, _tier);
    _unitAnimator.SetBool(UnitAnimator::Death, true);
    PlaySoulEffect();
    StopRoutine(_sinkingRoutine);
    _sinkingRoutine = StartRoutine(SinkingRoutine());
  }
  Zeroing();
}

// Runs on after Zeroing, which leaves this routine alone. The tween is not awaited: the second
// wait gives it time, and Kill then ends it if it is still running, so that it can't go on moving
// a unit that has been prepared again.
Routine PlayerUnitScript::SinkingRoutine() {
  co_await GameConstValues::_waitTimeFor_MoveToUnderground;
  _sinkTween = Tweens::DoLocalMoveY(transform(), kSinkDepth, kSinkDuration).SetEase(Ease::Linear);
  co_await GameConstValues::_waitTimeFor_MoveToUnderground;
  _sinkTween.Kill();
  BasicUnitPreparation();
  gameObject()->SetActive(false);
}

// Brings the unit out of play: state flags, navigation, colliders, canvas, combat routines and
// abilities. _wasKilled stays set at the end, which is what makes GetDamage ignore later hits.
void PlayerUnitScript::Zeroing() {
  _tier = 1;
  DisableAbilityFromUnit();
  _inTransport = _isDriver = _isRevived = false;
  _wasKilled = true;
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) {
    // LandingToTransport leaves the agent disabled, so it is switched on to take the stop and the
    // zero speed, then switched off again.
    if (!agent->enabled()) agent->SetEnabled(true);
    agent->SetStopped(true);
    agent->SetSpeed(0.0f);
    agent->SetEnabled(false);
  }
  if (CapsuleCollider* c = _searchingCapsuleCollider.get()) c->SetEnabled(false);
  if (CapsuleCollider* c = _unitCapsuleCollider.get()) c->SetEnabled(false);
  // The canvas is hidden before its reference is dropped, since the unit can't reach it
  // afterwards.
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->HideCanvas();
  _unitCanvas = nullptr;
  _effect_Healing = nullptr;
  // MoveOutOfSeat leaves the model without a parent. It has to hang under the unit again, or the
  // sinking tween, which moves only the unit's transform, would leave it standing on the ground.
  if (Transform* model = _unitModel.get()) model->SetParent(transform());
  StopRoutine(_startShootingRoutine);
  StopRoutine(_shootingRoutine);
  StopRoutine(_findEnemiesRoutine);
  ResetAbilities();
}

void PlayerUnitScript::DisableAbilityFromUnit() {
  if (_data._currentWeaponType != WeaponType::Medic) return;
  StopRoutine(_defibrillatorRoutine);
  _isHasDefibrillator = false;
}

// _isRevived is true while the revival is in progress, not after it. Until RevivalRoutine clears
// it, damage and further calls are ignored. _wasKilled stays false, so the unit counts as alive
// throughout.
void PlayerUnitScript::Revival() {
  if (_isRevived) return;
  _isRevived = true;
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->HideCanvas();
  StopShooting();
  _unitAnimator.SetBool(UnitAnimator::Death, true);
  PlaySoulEffect();
  StopRoutine(_revivalRoutine);
  _revivalRoutine = StartRoutine(RevivalRoutine());
}

Routine PlayerUnitScript::RevivalRoutine() {
  co_await WaitForSeconds{2.0f};
  _unitAnimator.SetBool(UnitAnimator::Death, false);
  SetIdlePose(true);
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->ShowCanvas();
  // RestoringHealth first cuts the received damage to the maximum, so the unit comes back with
  // kRevivalHealthPercentage of its maximum however hard the last hit was. Passing true leaves out
  // the healing effect.
  RestoringHealth(kRevivalHealthPercentage, true);
  _isRevived = false;
}

// Stopping the old routine keeps a single reload running; a call during a reload starts the full
// wait again.
void PlayerUnitScript::UseDefibrillator() {
  _isHasDefibrillator = false;
  StopRoutine(_defibrillatorRoutine);
  _defibrillatorRoutine = StartRoutine(DefibrillatorReloadingRoutine());
}

Routine PlayerUnitScript::DefibrillatorReloadingRoutine() {
  co_await GameConstValues::WaitTimeFor_DefibrillatorReloading;
  _isHasDefibrillator = true;
}

// Starts from the initial value, so a new percentage replaces the last one: 100 raised by 10 and
// later by 20 ends at 120, not 132. Received damage is kept, so the added maximum is added to the
// remaining health too.
void PlayerUnitScript::IncreaseMaxHealth(float percentage) {
  _healthValue = Raised(_initialHealhtvalue, percentage);
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->UpdateCanvas(_healthValue, _receivedDamageValue);
}

// The damage is rebuilt from its initial value, which wipes out the rifle bonus and outdates the
// shotgun one, so both are worked out again here. For a shotgun with an initial 10, 50% gives 15,
// and a stored bonus of 100 then makes _shotgun_IncreasedDamage 30.
void PlayerUnitScript::IncreaseDamage(float percentage) {
  _damageValue = Raised(_initialDamageValue, percentage);
  if (_data._currentWeaponType == WeaponType::Rifle && _rifle_IncreaseDamagePercentage > 0.0f)
    Count_RifleIncreasedDamage(_rifle_IncreaseDamagePercentage);
  if (_data._currentWeaponType == WeaponType::Shotgun && _shotgun_IncreaseDamagePercentage > 0.0f)
    Count_ShotgunIncreasedDamage(_shotgun_IncreaseDamagePercentage);
}

void PlayerUnitScript::IncreaseSpeed(float percentage) {
  _speedValue = Raised(_data._initialSpeedValue, percentage);
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetSpeed(_speedValue);
}

// Both branches start from the initial value, so calls don't stack. At 25%, a grenade's flight
// time of 2 becomes 1.6, unrounded, while another weapon's 40 becomes 50.
void PlayerUnitScript::IncreaseProjectileSpeed(float percentage) {
  // A grenade's value is its flight time: faster means shorter.
  _projectileSpeedValue = _data._currentWeaponType == WeaponType::Grenade
                              ? _initialProjectileSpeedValue / (1.0f + percentage / 100.0f)
                              : Raised(_initialProjectileSpeedValue, percentage);
}

void PlayerUnitScript::Count_ShotgunIncreasedDamage(float increasePercentage) {
  _shotgun_IncreasedDamage = Raised(_damageValue, increasePercentage);
}

// Changes _damageValue in place, so calling it again compounds. IncreaseDamage can call it because
// it has just reset that value. The shotgun's counterpart writes to a field of its own and leaves
// _damageValue alone.
void PlayerUnitScript::Count_RifleIncreasedDamage(float increasePercentage) {
  _damageValue = 2.0f * _damageValue + RoundedHalfEven(increasePercentage / 100.0 * _damageValue);
}

void PlayerUnitScript::PlayAbilityEffect(EffectType type) {
  _effect_Ability = TakeEffect(type);
  EffectScript* effect = _effect_Ability.get();
  if (!effect) return;
  effect->gameObject()->SetActive(true);
  // As a child of the unit the effect moves along with it, unlike the soul effect, which is only
  // placed at a position.
  effect->transform()->SetParent(transform(), false);
  effect->transform()->SetLocalPosition(Vector3::zero());
  effect->Play();
}

// The tier, health bar image and effect change on every call, even if the ability belongs to
// another weapon; the weapon check in each case guards only the ability's own values.
void PlayerUnitScript::ActivateUnitAbility(UnitAbilityType abilityType) {
  _tier += 1;
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->ChangePlayerHealthBarImage(_tier);
  PlayAbilityEffect(EffectType::UnitAbility);
  // Each ability is taken once per level, so its first-level value applies.
  const WeaponType type = _data._currentWeaponType;
  switch (abilityType) {
    case UnitAbilityType::Pistol_FreezeShot:
      if (type == WeaponType::Pistol) _pistol_FreezeShotProbability = 1.0f;
      break;
    case UnitAbilityType::Pistol_AoeFreezeShot:
      if (type == WeaponType::Pistol) _pistol_AoeFreezeShotProbability = 1.0f;
      break;
    case UnitAbilityType::Pistol_RicochetShot:
      if (type == WeaponType::Pistol) _pistol_RicochetShotProbability = 1.0f;
      break;
    case UnitAbilityType::Pistol_MultiRicochetShot:
      if (type == WeaponType::Pistol) _pistol_MultiRicochetShotProbability = 1.0f;
      break;
    case UnitAbilityType::Shotgun_IncreaseImpulse:
      // The factor comes to 3, so an initial impulse of 5 becomes 15.
      if (type == WeaponType::Shotgun) _shotgun_ImpulseValue = _data._shotgun_InitialImpulseValue * (1.0f + 2.0f * 100.0f / 100.0f);
      break;
    case UnitAbilityType::Shotgun_IncreaseDamage:
      if (type == WeaponType::Shotgun) {
        // The percentage is stored as well as applied, so that IncreaseDamage can renew the bonus
        // later.
        _shotgun_IncreaseDamagePercentage = 100.0f;
        Count_ShotgunIncreasedDamage(_shotgun_IncreaseDamagePercentage);
      }
      break;
    case UnitAbilityType::Shotgun_IncreaseMagazine:
      if (type == WeaponType::Shotgun) _shotgun_MagazineSize = _data._shorgun_InitialMagazineSize + 6;
      break;
    case UnitAbilityType::Shotgun_DoubleShot:
      if (type == WeaponType::Shotgun) _shotgun_DoubleShotProbability = 1.0f;
      break;
    case UnitAbilityType::Rifle_Penetration:
      if (type == WeaponType::Rifle) _rifle_MaxTargetsAmount = 2.0f;
      break;
    case UnitAbilityType::Rifle_PenetrationUp:
      if (type == WeaponType::Rifle) {
        _rifle_MaxTargetsAmount = -1.0f;
        _rifle_IncreaseDamagePercentage = 20.0f;
        Count_RifleIncreasedDamage(_rifle_IncreaseDamagePercentage);
      }
      break;
    case UnitAbilityType::Rifle_AimedShot:
      if (type == WeaponType::Rifle) _rifle_IncreaseDamagePercentageForSpecialEnemies = 20.0f;
      break;
    case UnitAbilityType::Rifle_AimedShotUp:
      if (type == WeaponType::Rifle) _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies = 0.5f;
      break;
    case UnitAbilityType::Grenade_Shrapnel:
      // Shrapnel and Cluster share one field, so the one taken last wins.
      if (type == WeaponType::Grenade) _grenadeType = GrenadeType::Shrapnel;
      break;
    case UnitAbilityType::Grenade_Cluster:
      if (type == WeaponType::Grenade) _grenadeType = GrenadeType::Cluster;
      break;
    case UnitAbilityType::Grenade_Stun:
      if (type == WeaponType::Grenade) _grenade_StunDurationForNotEliteEnemies = _grenade_StunDurationForEliteEnemies = 2.0f;
      break;
    case UnitAbilityType::Grenade_StunUp:
      if (type == WeaponType::Grenade) {
        _grenade_StunDurationForNotEliteEnemies = 3.0f;
        _grenade_StunDurationForEliteEnemies = 0.25f;
      }
      break;
    default: break;
  }
}

// The flags change at once, but the unit moves only in the middle of the sequence, when its model
// has shrunk to nothing. The agent is disabled first so that it doesn't steer the transform while
// it is being seated. Without a model there is nothing to shrink and the move is immediate.
void PlayerUnitScript::LandingToTransport(Transform* seat, bool isDriver) {
  _isDriver = isDriver;
  _inTransport = true;
  StopWalking();
  StopShooting();
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetEnabled(false);
  // An earlier landing or drop-off may still be running and would move the unit against this one.
  // The new sequence ends at scale 1, so a model caught half shrunk grows back.
  _teleportationAnimation.Kill();
  Transform* model = _unitModel.get();
  if (!model || !seat) {
    MoveIntoSeat(seat);
    return;
  }
  Ref<Transform> seatRef = seat;
  _teleportationAnimation = Sequence::Create()
                                .Append(Tweens::DoScale(model, 0.0f, kSeatScaleDuration).SetEase(Ease::Linear))
                                .AppendCallback([this, seatRef] { MoveIntoSeat(seatRef.get()); })
                                .Append(Tweens::DoScale(model, 1.0f, kSeatScaleDuration).SetEase(Ease::Linear));
}

void PlayerUnitScript::MoveIntoSeat(Transform* seat) {
  if (!seat) return;
  transform()->SetPosition(seat->position());
  transform()->SetParent(seat);
  if (Transform* model = _unitModel.get()) {
    model->SetPosition(seat->position());
    model->SetParent(transform());
    model->SetLocalEulerAngles(seat->localEulerAngles());
  }
  transform()->SetLocalEulerAngles(seat->localEulerAngles());
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->HideCanvas();
}

// The unit still counts as in transport while its model shrinks; MoveOutOfSeat clears the flags.
void PlayerUnitScript::DropOffFromTransport() {
  _teleportationAnimation.Kill();
  Transform* model = _unitModel.get();
  if (!model) {
    MoveOutOfSeat();
    return;
  }
  _teleportationAnimation = Sequence::Create()
                                .Append(Tweens::DoScale(model, 0.0f, kSeatScaleDuration).SetEase(Ease::Linear))
                                .AppendCallback([this] { MoveOutOfSeat(); })
                                .Append(Tweens::DoScale(model, 1.0f, kSeatScaleDuration).SetEase(Ease::Linear));
}

void PlayerUnitScript::MoveOutOfSeat() {
  // Without a target the unit gets out where it is now.
  const Vector3 placePosition = _targetPositionTransform ? _targetPositionTransform->position() : transform()->position();
  transform()->SetParent(nullptr);
  transform()->SetPosition(placePosition);
  if (Transform* model = _unitModel.get()) {
    model->SetParent(nullptr);
    model->SetPosition(placePosition);
  }
  // Enabled only after the unit has been placed, so navigation starts from the new spot and not
  // from the seat.
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetEnabled(true);
  _inTransport = _isDriver = false;
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->ShowCanvas();
}

void PlayerUnitScript::PrepareNewFreeUnit() {
  gameObject()->SetActive(true);
  if (Transform* model = _unitModel.get()) model->SetLocalEulerAngles(Vector3::zero());
  if (Transform* weapon = _weaponObject.get()) weapon->gameObject()->SetActive(false);
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetEnabled(false);
  _unitAnimator.SetBool(UnitAnimator::Waving, true);
}

// Switches off navigation too, not just the collider; the searching collider keeps its state.
void PlayerUnitScript::OffCollider() {
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetEnabled(false);
  if (CapsuleCollider* c = _unitCapsuleCollider.get()) c->SetEnabled(false);
}
