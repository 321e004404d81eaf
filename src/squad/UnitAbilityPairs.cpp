/*
 * Answers which unit abilities belong to a weapon class and which ability follows which, from one
 * constant table. The lookups scan that table from the start, so a new pair needs no change
 * outside it. The pointer that Of returns leads into static storage and stays valid for the life
 * of the program.
 */
#include "squad/UnitAbilityPairs.h"

namespace {

using A = UnitAbilityType;

struct ClassEntry {
  WeaponType type;
  UnitAbilityPairs::ClassPairs pairs;
};

constexpr ClassEntry kClasses[] = {
    {WeaponType::Pistol,
     {{{A::Pistol_FreezeShot, A::Pistol_AoeFreezeShot}, {A::Pistol_RicochetShot, A::Pistol_MultiRicochetShot}}}},
    {WeaponType::Automat,
     {{{A::Automat_DroneSaw, A::Automat_DroneSawUp}, {A::Automat_DroneShooter, A::Automat_DroneShooterUp}}}},
    {WeaponType::Rifle, {{{A::Rifle_Penetration, A::Rifle_PenetrationUp}, {A::Rifle_AimedShot, A::Rifle_AimedShotUp}}}},
    {WeaponType::Shotgun,
     {{{A::Shotgun_IncreaseImpulse, A::Shotgun_IncreaseDamage}, {A::Shotgun_IncreaseMagazine, A::Shotgun_DoubleShot}}}},
    {WeaponType::Grenade, {{{A::Grenade_Shrapnel, A::Grenade_Cluster}, {A::Grenade_Stun, A::Grenade_StunUp}}}},
};

}  // namespace

const UnitAbilityPairs::ClassPairs* UnitAbilityPairs::Of(WeaponType type) {
  for (const ClassEntry& entry : kClasses)
    if (entry.type == type) return &entry.pairs;
  return nullptr;
}

// Leaves *followUp untouched when it returns false, so check the result before reading it.
// Pistol_FreezeShot gives Pistol_AoeFreezeShot; Pistol_AoeFreezeShot gives false.
bool UnitAbilityPairs::FollowUpOf(UnitAbilityType base, UnitAbilityType* followUp) {
  for (const ClassEntry& entry : kClasses)
    for (const UnitAbilityPair& pair : entry.pairs)
      if (pair.base == base) {
        *followUp = pair.followUp;
        return true;
      }
  return false;
}

bool UnitAbilityPairs::IsFollowUp(UnitAbilityType ability) {
  for (const ClassEntry& entry : kClasses)
    for (const UnitAbilityPair& pair : entry.pairs)
      if (pair.followUp == ability) return true;
  return false;
}
