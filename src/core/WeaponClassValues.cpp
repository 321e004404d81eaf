/*
 * Keeps one constant table of class values and finds a row by using the weapon type as an index.
 * Fields a row leaves out keep the defaults of the struct, so the Melee row still has 200 health.
 */
#include "core/WeaponClassValues.h"

#include <iterator>

namespace {

using G = GameConstValues;
constexpr int kUnconsumed = WeaponClassValues::kUnconsumedMagazine;

// By WeaponType value.
constexpr WeaponClassValues kClasses[] = {
    /* Melee */ {},
    /* Pistol */ {.damage = 70, .magazineSize = 30, .reloadingDuration = G::ReloadingDuration_Pistol},
    /* Automat */
    {.damage = 25,
     .magazineSize = 10,
     .reloadingDuration = G::ReloadingDuration_Automat,
     .reloadingDelay = &G::_waitTimeFor_WeaponReloading_Automat},
    /* Rifle */
    {.damage = 380,
     .magazineSize = kUnconsumed,
     .reloadingDuration = G::ReloadingDuration_Rifle,
     .detectionRadius = G::_playerSphereRadiusWithWeapon_Rifle},
    /* Shotgun */ {.damage = 50, .magazineSize = kUnconsumed, .reloadingDuration = G::ReloadingDuration_Shotgun},
    /* Grenade */ {.damage = 50, .magazineSize = kUnconsumed, .reloadingDuration = G::ReloadingDuration_Grenade},
    /* DroneShooter */ {},
    /* Grenade_Shrapnel */ {},
    /* Medic */ {.magazineSize = 7, .reloadingDuration = 1.0f},
    /* Free */ {},
};
// Checks the number of rows only. Two swapped rows would still compile, so their order must be
// compared with WeaponType by hand.
static_assert(std::size(kClasses) == static_cast<std::size_t>(WeaponType::Free) + 1, "one row per weapon type");

constexpr WeaponClassValues kOtherClass{};

}  // namespace

const WeaponClassValues& WeaponClassValues::Of(WeaponType type) {
  // A negative value becomes a huge unsigned one, so the single upper bound check below rejects it
  // too.
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(kClasses) ? kClasses[index] : kOtherClass;
}
