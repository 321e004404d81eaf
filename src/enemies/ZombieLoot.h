#pragma once

#include "core/SharedTypes.h"
#include "platform/math/Vector3.h"

struct EnemyUnitData;

// What a dying zombie leaves: now and then a coin or a token, and its experience, a skull whose
// level follows the zombie's health, or for an elite or a boss (unless it is the level's last
// zombie) a chest and a health pack. Each item is thrown from the zombie onto walkable ground
// within the zombie's drop radius, through the dropped-items manager.
class ZombieLoot {
 public:
  // Draws of a landing point before an item falls back to the zombie's own position.
  static constexpr int kMaxLandingDraws = 16;

  static void Drop(const EnemyUnitData& data, bool isLastEnemy, float experienceChestValue, Vector3 position);

 private:
  static void DropItem(const EnemyUnitData& data, Vector3 position, DroppedItemType type, int level,
                       float experienceValue, Vector3 euler);
  static Vector3 DrawLandingPoint(const EnemyUnitData& data, Vector3 position);
};
