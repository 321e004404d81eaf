/*
 * Rolls what a dead zombie leaves and hands the items over to be thrown. Drop makes the choices,
 * DropItem takes a matching item from the catalogue and turns it, and DrawLandingPoint picks where
 * it comes down. The coin and token rolls are independent of each other and of the skull, so one
 * death can leave several items.
 */
#include "enemies/ZombieLoot.h"

#include "enemies/EnemyUnitData.h"
#include "level_objects/DroppedItemScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/object/GameObject.h"
#include "services/AssetsManager.h"

namespace {

// A point drawn uniformly inside the unit sphere.
Vector3 InsideUnitSphere() {
  // Points are drawn from the enclosing cube and rejected outside the sphere, which keeps the
  // spread uniform. About 52 percent are accepted, so two draws are typical.
  while (true) {
    const Vector3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace

void ZombieLoot::Drop(const EnemyUnitData& data, bool isLastEnemy, float experienceChestValue, Vector3 position) {
  const float health = data._initialHealthValue;
  // Both limits belong to the lower level: 100 health gives 1, 101 gives 2, 300 still gives 2 and
  // 301 gives 3.
  const int experienceLevel = health <= 100.0f ? 1 : (health <= 300.0f ? 2 : 3);
  if (Random::Range(0.0f, 1.0f) <= 0.05f) DropItem(data, position, DroppedItemType::Coin, 1, 0.0f, {0.0f, 90.0f, 0.0f});
  if (Random::Range(0.0f, 1.0f) <= 0.02f) {
    const float turn = static_cast<float>(Random::Range(0, 360));
    DropItem(data, position, DroppedItemType::Token, 1, 0.0f, {0.0f, turn, 0.0f});
  }
  if (isLastEnemy || (!data._isElite && !data._isBoss)) {
    DropItem(data, position, DroppedItemType::Skull, experienceLevel, 0.0f, Vector3::zero());
  } else {
    DropItem(data, position, DroppedItemType::Skull, 4, experienceChestValue, Vector3::zero());
    DropItem(data, position, DroppedItemType::HealthUp, 1, 0.0f, Vector3::zero());
  }
}

Vector3 ZombieLoot::DrawLandingPoint(const EnemyUnitData& data, Vector3 position) {
  const float radius = data._dropItemMaxRadius;
  for (int draw = 0; draw < kMaxLandingDraws; ++draw) {
    const Vector3 candidate = position + InsideUnitSphere() * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(candidate, hit, radius, NavMesh::AllAreas))
      return {candidate.x, position.y, candidate.z};
  }
  return position;
}

void ZombieLoot::DropItem(const EnemyUnitData& data, Vector3 position, DroppedItemType type, int level,
                          float experienceValue, Vector3 euler) {
  AssetsManager* catalogue = AssetsManager::Instance;
  DroppedItemsController* items = DroppedItemsController::Instance;
  DroppedItemScript* item =
      catalogue && items ? catalogue->GetAvailableDroppedItem(type, level, experienceValue) : nullptr;
  // A missing manager or no available item skips this drop quietly; the zombie's other drops still
  // go ahead.
  if (!item) return;
  item->transform()->SetEulerAngles(euler);
  const Vector3 landing = DrawLandingPoint(data, position);
  items->DropItem(item, position + data._offsetForRayCast, landing, 1.0f);
}
