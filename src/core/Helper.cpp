/*
 * Answers small gameplay questions from the arguments, the main camera, the game manager's
 * progression level and the weapon class table. The random placement methods build on each other:
 * one draws a point around a start, another tests it against the viewport, and a third repeats the
 * two until a draw lands on screen. The class, ability and vehicle lookups are plain switches with
 * a fallback for unlisted values. The text lookups write into one shared string, so they are the
 * only methods here that leave state behind.
 */
#include "core/Helper.h"

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/WeaponClassValues.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"

// The two axes are drawn independently, so the points fill a square of half-side radius, not a
// circle, and height is kept. With radius 10 and draws 0.5 and -1 the offset is (5, 0, -10), about
// 11.2 units away.
Vector3 Helper::GetRandomPosByDistance(Vector3 startPos, float radius) {
  float rx = Random::Range(-1.0f, 1.0f);
  float rz = Random::Range(-1.0f, 1.0f);
  return {startPos.x + rx * radius, startPos.y, startPos.z + rz * radius};
}

Vector3 Helper::GetRandomPositionInsideScreenSide(Vector3 startPos, float radius) {
  for (int i = 0; i < kMaxScreenSideDraws; ++i) {
    Vector3 p = GetRandomPosByDistance(startPos, radius);
    if (IsPositionWithinScreenBounds(p)) {
      Debug::Logf(Debug::Level::Info, "GetRandomPositionInsideScreenSide ", p.x, ", ", p.y, ", ", p.z);
      return p;
    }
  }
  // Also reached when there is no main camera, because the bounds test then rejects every draw.
  // The caller gets its own start point back, which may be off screen.
  return startPos;
}

bool Helper::IsPositionWithinScreenBounds(Vector3 pos) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vector3 v = camera->WorldToViewportPoint(pos);
  // Viewport coordinates run from 0 to 1 across the screen whatever its resolution. The
  // comparisons are strict, so a point exactly on an edge counts as outside.
  return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

Vector3 Helper::GetRandomDirection() {
  // The result is not normalized: its length varies from 0 to about 7.06, so a caller that needs a
  // unit direction must normalize it.
  float a = Random::Range(-4.99f, 4.99f);
  float b = Random::Range(-4.99f, 4.99f);
  return {a, 0.0f, b};
}

float Helper::GetRandomProbability01() { return Random::Range(0.0f, 1.0f); }

float Helper::PistolMultiRicochetShotProbability(int level) { return level == 0 ? 1.0f : 0.0f; }

bool Helper::IsWeaponTypeIsUnlocked(WeaponType type) {
  if (type == WeaponType::Pistol) return true;
  // The pistol is answered before this, so it never depends on the manager. Without a manager the
  // level counts as 1. The comparisons below are strict: a class whose unlock level is 3 stays
  // locked at level 3 and opens at 4.
  int p = GameManager::Instance ? GameManager::Instance->GetCurrentProgressionLevel() : 1;
  switch (type) {
    case WeaponType::Shotgun: return p > GameConstValues::UnlockLevel_Shotgun;
    case WeaponType::Automat: return p > GameConstValues::UnlockLevel_Automat;
    case WeaponType::Grenade: return p > GameConstValues::UnlockLevel_Grenade;
    case WeaponType::Rifle: return p > GameConstValues::UnlockLevel_Rifle;
    default: return false;
  }
}

int Helper::GetLobbySectionNumberByType(LobbySectionType type) {
  switch (type) {
    case LobbySectionType::Shop: return 1;
    case LobbySectionType::Squad: return 2;
    case LobbySectionType::Mission: return 3;
    case LobbySectionType::Garage: return 4;
    case LobbySectionType::Contracts: return 5;
  }
  // The switch has no default, which lets a compiler warn about a new section left unnumbered.
  // Only a value outside the enumeration gets here.
  return 0;
}

// These numbers are not the enumeration's integers: Shotgun is stored as 4 but numbered 2, so a
// cast cannot replace this switch. Types without a number give 0.
int Helper::GetWeaponNumberByType(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: return 1;
    case WeaponType::Shotgun: return 2;
    case WeaponType::Automat: return 3;
    case WeaponType::Grenade: return 4;
    case WeaponType::Rifle: return 5;
    default: return 0;
  }
}

// Inverse of GetWeaponNumberByType for 1 to 5 and must change together with it. Any other number
// gives Free, so Melee does not survive the round trip: it becomes 0, then Free.
WeaponType Helper::GetWeaponTypeByNumber(int number) {
  switch (number) {
    case 1: return WeaponType::Pistol;
    case 2: return WeaponType::Shotgun;
    case 3: return WeaponType::Automat;
    case 4: return WeaponType::Grenade;
    case 5: return WeaponType::Rifle;
    default: return WeaponType::Free;
  }
}

TransportType Helper::GetTransportTypeByPlayerArmyAmount(int armyAmount) {
  return armyAmount > 2 ? TransportType::Pickup : TransportType::Buggy;
}

WeaponType Helper::GetWeaponTypeByUnitAbility(UnitAbilityType type) {
  using U = UnitAbilityType;
  switch (type) {
    case U::Shotgun_IncreaseImpulse:
    case U::Shotgun_IncreaseDamage:
    case U::Shotgun_IncreaseMagazine:
    case U::Shotgun_DoubleShot: return WeaponType::Shotgun;
    case U::Automat_DroneSaw:
    case U::Automat_DroneShooter:
    case U::Automat_DroneSawUp:
    case U::Automat_DroneShooterUp: return WeaponType::Automat;
    case U::Grenade_Shrapnel:
    case U::Grenade_Cluster:
    case U::Grenade_Stun:
    case U::Grenade_StunUp: return WeaponType::Grenade;
    case U::Pistol_FreezeShot:
    case U::Pistol_AoeFreezeShot:
    case U::Pistol_RicochetShot:
    case U::Pistol_MultiRicochetShot: return WeaponType::Pistol;
    case U::Rifle_Penetration:
    case U::Rifle_PenetrationUp:
    case U::Rifle_AimedShot:
    case U::Rifle_AimedShotUp: return WeaponType::Rifle;
    // Abilities without a case end here, Medic_AutoHealing for example, so a new ability needs its
    // own case above to be tied to a class.
    default: return WeaponType::Melee;
  }
}

float Helper::GetWeaponReloadingDuration(WeaponType type) { return WeaponClassValues::Of(type).reloadingDuration; }

const WaitForSeconds& Helper::GetWeaponReloadingDelay(WeaponType type) {
  // The dereference relies on every row having a delay: rows that set none keep the default
  // pointer to the pistol's delay, and so does the fallback row.
  return *WeaponClassValues::Of(type).reloadingDelay;
}

// The reference points at the shared slot, so the next title or description call changes the text
// behind it. Copy the string before asking for another one.
const std::string& Helper::GetWeaponTitle(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: _returnText = "Stormtrooper"; break;
    case WeaponType::Shotgun: _returnText = "Shotgunner"; break;
    case WeaponType::Automat: _returnText = "Engineer"; break;
    case WeaponType::Grenade: _returnText = "Grenadier"; break;
    case WeaponType::Rifle: _returnText = "Sniper"; break;
    case WeaponType::Melee: _returnText = ""; break;
    default: break;
  }
  return _returnText;
}

const std::string& Helper::GetWeaponDescription(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: _returnText = "Rapid fire, ideal for breaking through zombie crowd"; break;
    case WeaponType::Shotgun: _returnText = "Volley fire, extremely effective at close range"; break;
    case WeaponType::Automat: _returnText = "The master in creating deadly devices, ideal support"; break;
    case WeaponType::Grenade: _returnText = "Throws grenades, effective against large zombie crowds"; break;
    case WeaponType::Rifle: _returnText = "High firing range, incredibly high pinpoint damage"; break;
    case WeaponType::Melee: _returnText = ""; break;
    default: break;
  }
  return _returnText;
}

const std::string& Helper::GetTransportTitle(TransportType type) {
  switch (type) {
    case TransportType::Buggy: _returnText = "Buggy"; break;
    case TransportType::Pickup: _returnText = "Pickup"; break;
  }
  return _returnText;
}
