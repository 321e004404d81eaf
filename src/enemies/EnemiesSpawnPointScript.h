#pragma once

#include "core/SharedTypes.h"
#include "platform/object/Behaviour.h"

// A zombie spawn point of a level layout: a child object of the layout whose position is the
// point and whose local scale x is its activation diameter (the squad starts it by coming within
// half of it). The fields are the layout's authored values.
class EnemiesSpawnPointScript : public Behaviour {
 public:
  // Kind of zombie spawned.
  ::EnemyType EnemyType() const { return _enemyType; }
  // Zombies per spawn batch.
  int EnemiesCount() const { return _enemiesCount; }
  // Seconds between spawn batches while the spawn routine runs undisturbed.
  float SpawnPeriodicity() const { return _spawnPeriodicity; }
  // Health multiplier handed to each zombie's set-up.
  float HPMultiplier() const { return _hPMultiplier; }
  // A batch spawns only while this point's live zombies number at most this.
  int MinLeftEnemies() const { return _minLeftEnemies; }
  // Seconds of active time after which the point finishes.
  float SpawnDuration() const { return _spawnDuration; }

 private:
  friend class LevelLayoutBuilder;

  ::EnemyType _enemyType = ::EnemyType::BaseZombie;
  int _enemiesCount = 1;
  float _spawnPeriodicity = 1.0f;
  float _hPMultiplier = 1.0f;
  int _minLeftEnemies = 0;
  float _spawnDuration = 10.0f;
};
