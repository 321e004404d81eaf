#pragma once

#include "core/GameConstValues.h"
#include "core/SharedTypes.h"
#include "platform/routine/Routine.h"

// The base values of a weapon class at class level 1, one row per WeaponType: the game manager's
// class statistics, a unit's preparation and base reset, its reloads and its detection volume all
// read them here. Projectile speeds are template data (PlayerUnitData), not class values.
struct WeaponClassValues {
  // The magazine of a class whose shots use no rounds.
  static constexpr int kUnconsumedMagazine = 1000;

  int damage = 0;  // per bullet, pellet or grenade
  int health = 200;
  int magazineSize = 0;            // rounds; 0 for a class that never starts an engagement
  float reloadingDuration = 0.0f;  // seconds the health bar shows a reload (and a rifle, shotgun
                                   // or grenade shot) over
  const WaitForSeconds* reloadingDelay = &GameConstValues::_waitTimeFor_WeaponReloading_Pistol;
  float detectionRadius = GameConstValues::_playerSphereRadiusWithWeapon_Pistol;  // world units, not squared

  // The row of the class; a value outside WeaponType gets the defaults above.
  static const WeaponClassValues& Of(WeaponType type);
};
