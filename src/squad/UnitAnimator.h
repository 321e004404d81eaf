#pragma once

#include <cstdint>

#include "core/SharedTypes.h"

// The animation parameters of a squad unit: the bools its controller sets by the game's
// parameter names ("ShootingBool", "PistolIdle", "Death", ...) and the float "Vertical" (+1
// walking forward, -1 backward, 0 standing). The unit's look reads them to pose the figure.
class UnitAnimator {
 public:
  enum Param : uint32_t {
    ShootingBool = 1u << 0,
    Death = 1u << 1,
    Waving = 1u << 2,
    PistolIdle = 1u << 3,
    AutomatIdle = 1u << 4,
    RifleIdle = 1u << 5,
    ShotgunIdle = 1u << 6,
    GrenadeIdle = 1u << 7,
    MeleeIdle = 1u << 8,
    PistolShot = 1u << 9,
    AutomatShot = 1u << 10,
    RifleShot = 1u << 11,
    ShotgunShot = 1u << 12,
    GrenadeShot = 1u << 13,
    MeleeAttack = 1u << 14,
  };

  // The idle pose and shot animation of a class; the medic uses the pistol's, classes without
  // a weapon pose the melee ones.
  static uint32_t IdleOf(WeaponType type);
  static uint32_t ShotOf(WeaponType type);

  void SetBool(uint32_t param, bool value);
  bool GetBool(uint32_t param) const { return param != 0 && (_bools & param) == param; }
  void SetVertical(float value) { _vertical = value; }
  float Vertical() const { return _vertical; }
  // Plays the state of that parameter at once: its bool is set and its clip starts over.
  void Play(uint32_t param);
  // The class's idle pose: standing ("Vertical" 0), its idle bool set, and with `isSwitch` its
  // idle state played at once.
  void SetIdlePose(WeaponType type, bool isSwitch);
  void ResetAll();

  // Seconds since the last shot animation started, and since the current state was played.
  float shotTime() const { return _shotTime; }
  float stateTime() const { return _stateTime; }
  void Advance(float dt);

 private:
  uint32_t _bools = 0;
  float _vertical = 0.0f;
  float _shotTime = 1000.0f;
  float _stateTime = 0.0f;
};
