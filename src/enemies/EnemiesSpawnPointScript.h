#pragma once

#include <vector>

#include "core/SharedTypes.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class EnemyUnitScript;
class Transform;

// A zombie spawn point of a level layout: a child object of the layout whose position is the
// point and whose local scale x is its activation diameter (the squad starts it by coming within
// half of it). The fields are the layout's authored values.
//
// While the squad is near, the point keeps a small population of its zombie kind alive around
// itself for its spawn duration, pauses when the squad walks away, and re-arms once the squad
// has left after it finished. An evacuation wave keeps it spawning wherever the squad is.
// Distances are SQUARED ground-plane distances.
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

  // Level start: clears the state, measures the distance to the evacuation point and takes the
  // squad controller and both radii.
  void SetSpawnPoint(Vector3 evacuationPointPosition);
  // The registry's per-frame tick while the level runs.
  void UpdateVoid();
  void StartSpawn();
  void StartEvacuationWave();
  void PauseSpawn();
  void ResumeSpawn();
  void FinishSpawn();
  void ResetSpawnPoint();
  // Stops spawning and forgets the point's zombies (they stay where they are; no kills counted).
  void CleatSpawnedEnemies();

  float DistanceToEvacuationPoint() const { return _distanceToEvacuationPoint; }
  float CurrentDistanceToPlayer() const { return _currentDistanceToPlayer; }
  float RequiredDistanceToPlayerForStart() const { return _requiredDistanceToPlayerForStart; }
  float RequiredDistanceToPlayerForPause() const { return _requiredDistanceToPlayerForPause; }
  float Lifetime() const { return _lifetime; }
  bool IsStarted() const { return _isStarted; }
  bool IsPaused() const { return _isPaused; }
  bool IsFinised() const { return _isFinised; }
  bool IsEvacuationWave() const { return _isEvacuationWave; }
  int SpawnedEnemiesAmount() const { return static_cast<int>(_spawnedEnemies.size()); }
  const std::vector<Ref<EnemyUnitScript>>& SpawnedEnemies() const { return _spawnedEnemies; }

 private:
  friend class LevelLayoutBuilder;

  ::EnemyType _enemyType = ::EnemyType::BaseZombie;
  int _enemiesCount = 1;
  float _spawnPeriodicity = 1.0f;
  float _hPMultiplier = 1.0f;
  int _minLeftEnemies = 0;
  float _spawnDuration = 10.0f;

  Routine SpawnRoutine();
  void RestartSpawnRoutine();
  void SpawnEnemy();
  void OnEnemyKilled(EnemyUnitScript* enemy);
  void OnEnemyDisabled(EnemyUnitScript* enemy);
  void Forget(EnemyUnitScript* enemy);
  bool RemoveFromSpawned(EnemyUnitScript* enemy);

  Ref<Transform> _player;
  float _lifetime = 0.0f;
  float _currentDistanceToPlayer = 0.0f;
  float _requiredDistanceToPlayerForStart = 0.0f;
  float _requiredDistanceToPlayerForPause = 0.0f;
  float _distanceToEvacuationPoint = 0.0f;
  bool _isStarted = false;
  bool _isPaused = false;
  bool _isFinised = false;
  bool _isEvacuationWave = false;
  WaitForSeconds _spawnWait{1.0f};
  std::vector<Ref<EnemyUnitScript>> _spawnedEnemies;
  RoutineHandle _spawnRoutine;
};
