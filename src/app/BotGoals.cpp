/*
 * Decides where the squad should go by working out the objective first, letting a collectable drop
 * override it, and patrolling spawn points once no objective is left. Because the objective is
 * worked out on every Choose call, its arrival record and waiting clock advance even while a drop
 * is being fetched. The chosen drop, objective stage and patrol point persist between calls, which
 * keeps the goal steady. Reset clears them at the start of a level, while the list of reached
 * objectives runs on across levels.
 */
#include "app/BotGoals.h"

#include <algorithm>
#include <limits>

#include "app/BotThreatMap.h"
#include "enemies/EnemiesSpawnPointScript.h"
#include "level/LevelSampleScript.h"
#include "level_objects/DroppedItemScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {

// The top two bits mark the kind of id, 01 for an objective and 10 for a patrol, with the stage or
// point index below them. A drop's id is its address, untagged.
constexpr uint64_t kObjectiveIds = 1ULL << 62;
constexpr uint64_t kPatrolIds = 2ULL << 62;

Vector2 Ground(Vector3 v) { return {v.x, v.z}; }

}  // namespace

// _reached is kept, since its entries carry the level number. _nextShunned may also stay where it
// is: all slots are emptied, so the ring can start anywhere.
void BotGoals::Reset(double now) {
  _levelNumber += 1;
  _levelStart = now;
  _seenStage = -1;
  _goalStage = 0;
  _waited = 0.0f;
  _drop = nullptr;
  _dropWaited = 0.0f;
  _shunned.fill({});
  _patrol = -1;
  _lastPatrolled = -1;
}

BotGoals::Goal BotGoals::Choose(const LevelSampleScript& level, const DroppedItemsController* items, Vector3 squad,
                                const BotThreatMap& threat, float danger, bool squadNeedsHealing, double now,
                                float dt) {
  const Vector2 at = Ground(squad);
  Goal goal;
  const bool objective = ChooseObjective(level, at, now, dt, goal);
  if (const DroppedItemScript* drop = ChooseDrop(items, at, threat, danger, squadNeedsHealing, now)) {
    // The clock runs within 1.8 units (1.2 * 1.5), a little beyond the arrival distance, so a
    // squad standing slightly off still uses up its patience. Stepping away pauses the clock;
    // choosing a drop anew zeroes it.
    if ((Ground(drop->transform()->position()) - at).magnitude() <= kDropReach * 1.5f) _dropWaited += dt;
    if (_dropWaited >= kDropPatience) {
      // It does not come to the squad: leave it and try again later.
      Shun(drop, now);
      _drop = nullptr;
      _dropWaited = 0.0f;
      return objective ? goal : ChoosePatrol(level, at);
    }
    goal.kind = Kind::Drop;
    goal.point = drop->transform()->position();
    goal.arrival = kDropReach;
    goal.id = reinterpret_cast<uintptr_t>(drop);
    return goal;
  }
  return objective ? goal : ChoosePatrol(level, at);
}

// Returns true while a stage's point is still to be walked to or waited at. On false, `goal` may
// already hold a stage that was given up, so the caller must go by the result.
bool BotGoals::ChooseObjective(const LevelSampleScript& level, Vector2 squad, double now, float dt, Goal& goal) {
  const int stage = level.CurrentScenarioStage();
  if (stage != _seenStage) {
    _seenStage = stage;
    // The maximum keeps the bot from turning back: if it gave up waiting and heads for index 2
    // while the game moves from 0 to 1, it stays at 2. The wait still starts afresh, because the
    // game has reacted.
    _goalStage = std::max(_goalStage, stage);
    _waited = 0.0f;
  }
  const std::vector<ScenarioStage>& stages = level.ScenarioStages();
  while (_goalStage < static_cast<int>(stages.size())) {
    const Transform* point = stages[static_cast<std::size_t>(_goalStage)].Point;
    if (!point) {
      ++_goalStage;
      continue;
    }
    goal.kind = Kind::Objective;
    goal.point = point->position();
    goal.arrival = kObjectiveReach;
    goal.id = kObjectiveIds | static_cast<uint64_t>(_goalStage);
    const float distance = (Ground(goal.point) - squad).magnitude();
    const int number = _goalStage + 1;
    const bool arrived = std::any_of(_reached.begin(), _reached.end(),
                                     [&](const Reached& r) { return r.level == _levelNumber && r.stage == number; });
    if (!arrived && distance <= kObjectiveReach) _reached.push_back({_levelNumber, number, now - _levelStart});
    // Until the point has been reached once, being near is not enough. At 4 units the clock stands
    // still on the first approach but runs if the squad was within 2.5 before. Beyond 6 units it
    // pauses without losing the time already waited.
    if (!arrived && distance > kObjectiveReach) return true;
    if (distance > kObjectiveNear) return true;
    _waited += dt;
    if (_waited < kObjectiveWait) return true;
    // The loop goes round again, so the next stage's point overwrites `goal` within the same call.
    ++_goalStage;
    _waited = 0.0f;
  }
  return false;
}

bool BotGoals::Collectable(const DroppedItemScript& item, Vector2 squad, const BotThreatMap& threat, float danger,
                           bool squadNeedsHealing, double now) const {
  if (!item.gameObject()->activeInHierarchy() || item.WasHit() || item.WasTriggered() || IsShunned(&item, now))
    return false;
  if (item.ItemType() == DroppedItemType::HealthUp && !squadNeedsHealing) return false;
  if (item.ItemType() == DroppedItemType::Coin && !item.CoinRandomAnimationIsFinished()) return false;
  const Vector2 at = Ground(item.transform()->position());
  // ChooseDrop applies this test to the drop already chosen too, so one that ends up too far away
  // or in a threatened place is given up.
  return (at - squad).magnitude() <= kDropSearch && threat.CostAt(at, danger) <= kCalmCost;
}

const DroppedItemScript* BotGoals::ChooseDrop(const DroppedItemsController* items, Vector2 squad,
                                              const BotThreatMap& threat, float danger, bool squadNeedsHealing,
                                              double now) {
  if (!items || danger >= 1.0f) {
    // _dropWaited can stay as it is: with no drop chosen, the next search clears it.
    _drop = nullptr;
    return nullptr;
  }
  // The drop chosen before stays chosen while it can still be had, so the squad does not waver.
  const DroppedItemScript* chosen = _drop.get();
  if (!chosen || !Collectable(*chosen, squad, threat, danger, squadNeedsHealing, now)) {
    _drop = nullptr;
    _dropWaited = 0.0f;
    float best = std::numeric_limits<float>::max();
    for (const Ref<DroppedItemScript>& ref : items->DroppedItems()) {
      const DroppedItemScript* item = ref.get();
      if (!item || !Collectable(*item, squad, threat, danger, squadNeedsHealing, now)) continue;
      const float d = (Ground(item->transform()->position()) - squad).magnitude();
      if (d < best) {
        best = d;
        _drop = item;
      }
    }
  }
  return _drop.get();
}

BotGoals::Goal BotGoals::ChoosePatrol(const LevelSampleScript& level, Vector2 squad) {
  const std::vector<EnemiesSpawnPointScript*>& points = level.EnemiesSpawnPoints();
  Goal goal;
  goal.kind = Kind::Patrol;
  goal.arrival = kPatrolReach;
  if (points.empty()) {
    // Without spawn points the level object's own position serves as the goal.
    goal.point = level.transform()->position();
    goal.id = kPatrolIds;
    return goal;
  }
  const int count = static_cast<int>(points.size());
  auto position = [&](int i) { return points[static_cast<std::size_t>(i)]->transform()->position(); };
  if (_patrol >= 0 && (Ground(position(_patrol)) - squad).magnitude() <= kPatrolReach) {
    _lastPatrolled = _patrol;
    _patrol = -1;
  }
  if (_patrol < 0) {
    // The nearest spawn point still spawning; when none is, the next one in the layout's order.
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
      // The point just visited is left out, or the squad standing beside it would choose it again
      // at once.
      if (i == _lastPatrolled || points[static_cast<std::size_t>(i)]->IsFinised()) continue;
      const float d = (Ground(position(i)) - squad).magnitude();
      if (d < best) {
        best = d;
        _patrol = i;
      }
    }
    // Also reached when the only point still spawning is the one just visited. With 4 points and 3
    // visited last, (3 + 1) % 4 gives 0; with none visited, -1 gives 0 as well.
    if (_patrol < 0) _patrol = (_lastPatrolled + 1) % count;
  }
  goal.point = position(_patrol);
  goal.id = kPatrolIds | static_cast<uint64_t>(_patrol);
  return goal;
}

void BotGoals::Shun(const DroppedItemScript* item, double now) {
  // The slots form a ring: with 16 in use, the next entry overwrites the oldest, whose drop may
  // then be chosen before its time is up.
  _shunned[_nextShunned] = {item, now + kDropShunSeconds};
  _nextShunned = (_nextShunned + 1) % _shunned.size();
}

bool BotGoals::IsShunned(const DroppedItemScript* item, double now) const {
  return std::any_of(_shunned.begin(), _shunned.end(),
                     [&](const Shunned& s) { return s.until > now && s.item.Is(item); });
}
