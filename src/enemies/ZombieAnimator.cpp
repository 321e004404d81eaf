/*
 * Maps a weapon type to the one animator bit for its idle or its attack, with no state of its own.
 */
#include "enemies/ZombieAnimator.h"

uint16_t ZombieAnimator::IdleOf(WeaponType weapon) {
  switch (weapon) {
    case WeaponType::Melee: return MeleeIdle;
    case WeaponType::Pistol: return PistolIdle;
    case WeaponType::Automat: return AutomatIdle;
    case WeaponType::Rifle: return RifleIdle;
    case WeaponType::Shotgun: return ShotgunIdle;
    case WeaponType::Grenade: return GrenadeIdle;
    // Zero names no bit: SetBool then changes nothing and GetBool answers false, so the result can
    // be passed on unchecked.
    default: return 0;
  }
}

uint16_t ZombieAnimator::AttackOf(WeaponType weapon) {
  switch (weapon) {
    case WeaponType::Melee: return MeleeAttack;
    case WeaponType::Pistol: return PistolShot;
    case WeaponType::Automat: return AutomatShot;
    case WeaponType::Rifle: return RifleShot;
    case WeaponType::Shotgun: return ShotgunShot;
    case WeaponType::Grenade: return GrenadeShot;
    default: return 0;
  }
}
