/*
 * Keeps a list of enemies near a unit, filled and emptied by the volume callbacks, and picks a
 * target from it. Scan first drops the killed ones, then ranks the rest and casts rays in order of
 * rank until one is accepted. The choice is held twice: _nearestTargetEnemy remembers it across
 * scans that accept nobody, while _currentTargetEnemy is what callers see.
 */
#include "squad/UnitTargeting.h"

#include <algorithm>

#include "core/Helper.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "squad/PlayerUnitData.h"

void UnitTargeting::OnEnemyEntered(Collider* other) {
  if (!other->gameObject()->CompareTag(EnemyUnitScript::kTag)) return;
  Transform* enemy = other->transform();
  // An enemy may enter again while still listed; a second entry would outlive the single erase in
  // OnEnemyLeft.
  for (const EnemyAround& entry : _enemiesAroundPlayer)
    if (entry.transform.Is(enemy)) return;
  _enemiesAroundPlayer.push_back({enemy, enemy->gameObject()->GetComponent<EnemyUnitScript>()});
}

void UnitTargeting::OnEnemyLeft(Collider* other) {
  Transform* enemy = other->transform();
  for (std::size_t i = 0; i < _enemiesAroundPlayer.size(); ++i) {
    if (_enemiesAroundPlayer[i].transform.Is(enemy)) {
      _enemiesAroundPlayer.erase(_enemiesAroundPlayer.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void UnitTargeting::DropKilledEnemies() {
  EnemiesController* registry = EnemiesController::Instance;
  // Runs backwards, since erasing an entry shifts those behind it, which have already been
  // checked.
  for (std::size_t i = _enemiesAroundPlayer.size(); i-- > 0;) {
    const EnemyAround& around = _enemiesAroundPlayer[i];
    // The stored pointer is not followed directly: the registry is asked for it first, and a null
    // answer leaves the entry in the list.
    EnemyUnitScript* enemy = registry && around.transform.get() ? registry->KnownEnemy(around.zombie) : nullptr;
    if (enemy && enemy->WasKilled())
      _enemiesAroundPlayer.erase(_enemiesAroundPlayer.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool UnitTargeting::Scan(WeaponType type, Vector3 self, const PlayerUnitData& data) {
  DropKilledEnemies();
  _canHitEnemy = false;
  if (_enemiesAroundPlayer.empty()) {
    if (_currentTargetEnemy) _currentTargetEnemy = nullptr;
    _nearestTargetIndicatorStatus = false;
    return false;
  }

  // Candidates are ranked first so that rays are cast only until one is accepted.
  EnemiesController* registry = EnemiesController::Instance;
  const Vector3 origin = self + data._offsetForRayCast;
  _candidates.clear();
  for (std::size_t i = 0; i < _enemiesAroundPlayer.size(); ++i) {
    const EnemyAround& around = _enemiesAroundPlayer[i];
    Transform* entry = around.transform.get();
    if (!entry) continue;
    float rank;
    if (type == WeaponType::Rifle) {
      EnemyUnitScript* enemy = registry ? registry->KnownEnemy(around.zombie) : nullptr;
      // Health is negated so that the lowest rank wins for the rifle too: 300 health ranks -300,
      // ahead of 50 health at -50.
      rank = -(enemy ? enemy->EnemyCurrentHealthValue() : 0.0f);
    } else {
      rank = Helper::GetDistance(entry->position(), self);
    }
    _candidates.push_back({rank, static_cast<int>(i), entry});
  }
  // A heap gives the candidates most wanted first; the first ray usually accepts, so sorting all
  // of them would be wasted.
  const auto lessWanted = [](const Candidate& x, const Candidate& y) {
    // The heap puts its greatest element first, so "less wanted" means a higher rank. With equal
    // ranks at entries 0 and 2, entry 2 comes first.
    return x.rank != y.rank ? x.rank > y.rank : x.entry < y.entry;
  };
  std::make_heap(_candidates.begin(), _candidates.end(), lessWanted);
  const bool needsSight = type != WeaponType::Rifle && type != WeaponType::Grenade;
  const auto accepts = [&](Transform* enemy) {
    RaycastHit hit;
    const Vector3 direction = Helper::GetDirection(enemy->position(), self);
    if (!Physics::Raycast(origin, direction, data._raycastMaxDistance, hit, data._hitLayerMask)) return false;
    // Even without the need for sight the ray has to hit something within the range and layer
    // mask.
    return !needsSight || hit.collider->transform() == enemy;
  };
  bool inSight = false;
  for (auto end = _candidates.end(); end != _candidates.begin(); --end) {
    // pop_heap moves the best remaining candidate to the slot just before `end`, and the loop then
    // shrinks the heap by that slot.
    std::pop_heap(_candidates.begin(), end, lessWanted);
    Transform* enemy = (end - 1)->enemy;
    if (!accepts(enemy)) continue;
    _nearestTargetEnemy = enemy;
    inSight = true;
    break;
  }

  // With none accepted, the last choice stays the candidate if it is still there.
  Transform* candidate = _nearestTargetEnemy.get();
  if (!candidate) return false;
  // The last choice may have left the list and so had no ray in the loop; it gets one here. A
  // candidate accepted above is not tested twice.
  if (!inSight) inSight = accepts(candidate);
  if (inSight) {
    _canHitEnemy = true;
    _currentTargetEnemy = candidate;
    _nearestTargetIndicatorStatus = true;
  } else {
    _currentTargetEnemy = nullptr;
    _nearestTargetIndicatorStatus = false;
  }
  return inSight;
}
