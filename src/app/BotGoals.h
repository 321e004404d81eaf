#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

class BotThreatMap;
class DroppedItemScript;
class DroppedItemsController;
class LevelSampleScript;

// Where the bot wants the squad to be in a level, in order:
//   a drop lying near the squad when the squad is not outnumbered and the place is calm (a health
//   pick-up only while someone needs healing; a coin once it has landed);
//   the running objective's point: the squad walks there and waits near it; an objective that
//   does not react within kObjectiveWait game seconds of the squad's arrival is taken as done, and
//   the next stage's point follows;
//   after the last objective, the layout's spawn points in turn, those still spawning first.
// A goal has an id that changes whenever the bot means a different place.
class BotGoals {
 public:
  static constexpr float kObjectiveReach = 2.5f;
  // The squad waits for an objective while it is this near its point (zombies may keep it from
  // standing on it).
  static constexpr float kObjectiveNear = 6.0f;
  static constexpr float kObjectiveWait = 12.0f;
  static constexpr float kDropSearch = 10.0f;
  // The squad attracts a drop from 2 units: the bot walks to within this of it.
  static constexpr float kDropReach = 1.2f;
  // A drop the squad stood by this long without it coming is left alone for kDropShunSeconds.
  static constexpr float kDropPatience = 2.0f;
  static constexpr float kDropShunSeconds = 20.0f;
  static constexpr float kCalmCost = 0.2f;
  // A spawn point wakes up from far away: passing this near it is enough.
  static constexpr float kPatrolReach = 6.0f;

  enum class Kind : uint8_t { Objective, Drop, Patrol };
  struct Goal {
    Kind kind = Kind::Objective;
    Vector3 point;
    float arrival = kObjectiveReach;
    uint64_t id = 0;
  };
  // An objective's point the squad reached: the level's number in the run (from 1), the
  // objective's 1-based stage and the game seconds since the level started.
  struct Reached {
    int level = 0;
    int stage = 0;
    double gameSeconds = 0.0;
  };

  // Room for the objective points of this many levels is made at once.
  static constexpr std::size_t kExpectedLevels = 16;

  BotGoals() { _reached.reserve(kExpectedLevels * 3); }

  // A new level starts at game time `now`.
  void Reset(double now);
  // The goal for a squad at `squad` at game time `now` (`dt` game seconds since the last call),
  // with `danger` as BotThreatMap::CostAt takes it.
  Goal Choose(const LevelSampleScript& level, const DroppedItemsController* items, Vector3 squad,
              const BotThreatMap& threat, float danger, bool squadNeedsHealing, double now, float dt);

  const std::vector<Reached>& reached() const { return _reached; }
  // The running objective's 1-based stage the bot is heading for (later than the game's when it
  // has given up waiting at one).
  int goalStage() const { return _goalStage + 1; }

 private:
  struct Shunned {
    Ref<const DroppedItemScript> item;
    double until = 0.0;
  };

  bool Collectable(const DroppedItemScript& item, Vector2 squad, const BotThreatMap& threat, float danger,
                   bool squadNeedsHealing, double now) const;
  const DroppedItemScript* ChooseDrop(const DroppedItemsController* items, Vector2 squad, const BotThreatMap& threat,
                                      float danger, bool squadNeedsHealing, double now);
  bool ChooseObjective(const LevelSampleScript& level, Vector2 squad, double now, float dt, Goal& goal);
  Goal ChoosePatrol(const LevelSampleScript& level, Vector2 squad);
  void Shun(const DroppedItemScript* item, double now);
  bool IsShunned(const DroppedItemScript* item, double now) const;

  int _levelNumber = 0;
  double _levelStart = 0.0;
  int _seenStage = -1;
  int _goalStage = 0;
  float _waited = 0.0f;
  Ref<const DroppedItemScript> _drop;
  float _dropWaited = 0.0f;
  std::array<Shunned, 16> _shunned{};
  std::size_t _nextShunned = 0;
  int _patrol = -1;
  int _lastPatrolled = -1;
  std::vector<Reached> _reached;
};
