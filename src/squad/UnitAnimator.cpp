/*
 * Holds a unit's animation parameters as bits of one mask, next to two clocks that Advance moves
 * on. Setting a shot bool restarts the shot clock and Play restarts the state clock.
 */
#include "squad/UnitAnimator.h"

uint32_t UnitAnimator::IdleOf(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol:
    case WeaponType::Medic: return PistolIdle;
    case WeaponType::Automat: return AutomatIdle;
    case WeaponType::Rifle: return RifleIdle;
    case WeaponType::Shotgun: return ShotgunIdle;
    case WeaponType::Grenade: return GrenadeIdle;
    default: return MeleeIdle;
  }
}

uint32_t UnitAnimator::ShotOf(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol:
    case WeaponType::Medic: return PistolShot;
    case WeaponType::Automat: return AutomatShot;
    case WeaponType::Rifle: return RifleShot;
    case WeaponType::Shotgun: return ShotgunShot;
    case WeaponType::Grenade: return GrenadeShot;
    default: return MeleeAttack;
  }
}

void UnitAnimator::SetBool(uint32_t param, bool value) {
  constexpr uint32_t kShots = PistolShot | AutomatShot | RifleShot | ShotgunShot | GrenadeShot | MeleeAttack;
  // The clock restarts only when the bool goes from off to on, so a shot bool must be cleared
  // between two shots for the second to count as new.
  if (value && (param & kShots) && !GetBool(param)) _shotTime = 0.0f;
  _bools = value ? (_bools | param) : (_bools & ~param);
}

void UnitAnimator::Play(uint32_t param) {
  SetBool(param, true);
  _stateTime = 0.0f;
}

void UnitAnimator::SetIdlePose(WeaponType type, bool isSwitch) {
  const uint32_t idle = IdleOf(type);
  SetVertical(0.0f);
  SetBool(idle, true);
  if (isSwitch) Play(idle);
}

void UnitAnimator::ResetAll() {
  _bools = 0;
  _vertical = 0.0f;
  // A large value, so that a unit just reset does not look as if it had just fired.
  _shotTime = 1000.0f;
  _stateTime = 0.0f;
}

void UnitAnimator::Advance(float dt) {
  _shotTime += dt;
  _stateTime += dt;
}
