#pragma once

#include <cstdint>

#include "core/SharedTypes.h"

// The animation parameters of a zombie: the bools of the game's parameter names ("RunBool",
// "MeleeAttack", ...) and the playback speed. The zombie's look reads them to walk, strike,
// stagger and fall.
class ZombieAnimator {
 public:
  enum Param : uint16_t {
    RunBool = 1 << 0,
    ShootingBool = 1 << 1,
    StunBool = 1 << 2,
    Death = 1 << 3,
    MeleeIdle = 1 << 4,
    MeleeAttack = 1 << 5,
    PistolIdle = 1 << 6,
    PistolShot = 1 << 7,
    AutomatIdle = 1 << 8,
    AutomatShot = 1 << 9,
    RifleIdle = 1 << 10,
    RifleShot = 1 << 11,
    ShotgunIdle = 1 << 12,
    ShotgunShot = 1 << 13,
    GrenadeIdle = 1 << 14,
    GrenadeShot = 1 << 15,
  };

  // The idle and attack parameters of a weapon; 0 for weapons that have none.
  static uint16_t IdleOf(WeaponType weapon);
  static uint16_t AttackOf(WeaponType weapon);

  void SetBool(uint16_t param, bool value) {
    if (value) {
      _bools |= param;
    } else {
      _bools &= static_cast<uint16_t>(~param);
    }
  }
  bool GetBool(uint16_t param) const { return param != 0 && (_bools & param) == param; }
  void ResetAll() { _bools = 0; }

  // Playback speed of every clip (0 holds the pose).
  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

 private:
  uint16_t _bools = 0;
  float _speed = 1.0f;
};
