#pragma once

#include <string>

#include "core/SharedTypes.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"

// Stateless helpers: random positions, the on-screen test, the ground-plane distance, the
// mappings between weapon classes, their lobby numbers and their abilities, reload durations,
// and the display titles of classes and vehicles.
class Helper {
 public:
  // A draw bound for GetRandomPositionInsideScreenSide: from a start point off screen no draw
  // may ever land inside, so after this many draws the start point itself is returned.
  static constexpr int kMaxScreenSideDraws = 64;

  static Vector3 GetRandomPosByDistance(Vector3 startPos, float radius);
  static Vector3 GetRandomPositionInsideScreenSide(Vector3 startPos, float radius);
  static bool IsPositionWithinScreenBounds(Vector3 pos);
  static Vector3 GetRandomDirection();
  static Vector3 GetDirection(Vector3 targetPos, Vector3 yourPos) {
    return {targetPos.x - yourPos.x, 0.0f, targetPos.z - yourPos.z};
  }
  // The SQUARED distance in the ground plane; callers compare it with squared radii.
  static float GetDistance(Vector3 targetPos, Vector3 yourPos) {
    const float dx = targetPos.x - yourPos.x, dz = targetPos.z - yourPos.z;
    return dx * dx + dz * dz;
  }
  static float GetRandomProbability01();
  static float PistolMultiRicochetShotProbability(int level);
  static bool IsWeaponTypeIsUnlocked(WeaponType type);
  static int GetLobbySectionNumberByType(LobbySectionType type);
  static int GetWeaponNumberByType(WeaponType type);
  static WeaponType GetWeaponTypeByNumber(int number);
  static TransportType GetTransportTypeByPlayerArmyAmount(int armyAmount);
  static WeaponType GetWeaponTypeByUnitAbility(UnitAbilityType type);
  static float GetWeaponReloadingDuration(WeaponType type);
  static const WaitForSeconds& GetWeaponReloadingDelay(WeaponType type);
  // The three text operations share one result slot: a type none of them knows returns the slot
  // unchanged, holding whatever text was produced last.
  static const std::string& GetWeaponTitle(WeaponType type);
  static const std::string& GetWeaponDescription(WeaponType type);
  static const std::string& GetTransportTitle(TransportType type);

 private:
  static inline std::string _returnText;
};
