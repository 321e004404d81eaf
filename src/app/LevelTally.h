#pragma once

#include <cstdint>
#include <vector>

#include "core/SharedTypes.h"
#include "platform/object/Ref.h"

class LevelManager;

// What became of every level played in a run, for the run report and the balance table: kept
// from the game's own events (a level scene requested, units joining, kills, the level's end) and
// from a look at the level once per frame (Observe), so it reads nothing a player could not see.
class LevelTally {
 public:
  enum class Result : uint8_t { Playing, Won, Lost };
  struct Level {
    int progressionLevel = 0;
    Result result = Result::Playing;
    double startedAt = -1.0;  // game seconds; -1 until the level shows
    double endedAt = -1.0;    // game seconds; -1 while playing
    int kills = 0;
    int squadLevel = 1;
    int soldiersJoined = 0;
    int soldiersLost = 0;
    int dropsCollected = 0;

    // Game seconds from the level's start to its end, or to `now` while it is played.
    double GameSeconds(double now) const;
  };

  LevelTally();
  LevelTally(const LevelTally&) = delete;
  LevelTally& operator=(const LevelTally&) = delete;
  ~LevelTally();

  // Once per frame, before the engine's frame.
  void Observe();

  const std::vector<Level>& levels() const { return _levels; }

  static const char* ResultName(Result result);

 private:
  void OnGameplaySceneRequested();
  void OnUnitJoining(WeaponType type);
  void OnKills(int kills);
  void OnLevelWon();
  void OnLevelEnded();
  Level* Current();
  void CountSoldiers(Level& level) const;
  void CountDrops(Level& level);

  std::vector<Level> _levels;
  // Whether each listed drop of the level was collected at the last look, by list position.
  std::vector<uint8_t> _dropWasHit;
  Ref<LevelManager> _levelManager;
};
