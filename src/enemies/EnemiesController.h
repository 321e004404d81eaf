#pragma once

#include <vector>

#include "core/Layers.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/routine/Routine.h"

class Camera;
class EnemiesSpawnPointScript;
class EnemyUnitScript;
class PlayerControllerScript;
class PlayerUnitScript;
class Transform;

// The registry of the zombies of the current level. It registers every zombie a spawn point
// creates, gives each zombie its target every 0.15 s (the nearest squad member, or the squad's
// vehicle), drives every spawn point and zombie once per frame, answers the weapons' position
// queries, applies area effects and counts kills. It survives scene loads: switched on for each
// level and parked under the asset catalogue for the lobby.
//
// Every radius given to or used here is a SQUARED ground-plane distance (Helper::GetDistance):
// a caller that passes 25 selects the zombies within 5 units. Query loops walk the registry in
// registration order and skip killed zombies; despawned ones are not skipped.
class EnemiesController : public Behaviour {
 public:
  static inline EnemiesController* Instance = nullptr;
  // Raised after every counted kill with the level's new kill total.
  static inline Event<int> onIncreasedKillsAmount;
  static constexpr WaitForSeconds _waitTimeFor_FindNearestTargetForEnemy{0.15f};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Lifecycle.
  void Prepare();
  void StartLevel();
  void PlayerStartedLevel();
  void LevelIsEnd();
  void StopLevel();

  // Registration.
  void AddEnemyToArmyList(EnemyUnitScript* enemy);
  void AddEnemiesSpawnPointToList(EnemiesSpawnPointScript* spawnPoint, bool isLastPoint);
  // The zombie a registered transform belongs to; nullptr for one never registered.
  EnemyUnitScript* GetEnemyComponent(const Transform* enemy) const;
  // The same for a zombie's behaviour already at hand: itself once registered, else nullptr.
  EnemyUnitScript* KnownEnemy(EnemyUnitScript* enemy) const;
  void WasKilledEnemy();

  // Queries and area effects.
  Transform* GetNearestEnemyFromPoint(Vector3 startPos);
  int GetAmountOfEnemiesByDistance(Vector3 startPos, float distanceValue) const;
  Transform* GetNearestEnemyWithMinHealth(Vector3 startPos, float distanceValue);
  void FreezeByDistance(Vector3 startPos, float distanceValue);
  void MakeStunByDistance(Vector3 startPos, float distanceValue, float durationForNotElite, float durationForElite);
  void MakeDamageByDistance(Vector3 startPos, float distanceValue, float damageValue);
  void MakeDamageByDistanceWithProbability(Vector3 startPos, float distanceValue, float baseDamageValue,
                                           float criticalHitProbability, float criticalHitMultiplier);

  int KilledEnemiesAmount() const { return _killedEnemiesAmount; }
  bool LevelStarted() const { return _levelStarted; }
  int GroundLayer() const { return _groundLayer; }
  void SetGroundLayer(int mask) { _groundLayer = mask; }
  Camera* GetCamera() const { return _camera.get(); }
  const std::vector<Ref<EnemyUnitScript>>& EnemiesArmy() const { return _enemiesArmy; }
  const std::vector<Ref<EnemiesSpawnPointScript>>& EnemiesSpawnPoints() const { return _enemiesSpawnPoints; }
  // Zombies neither killed nor despawned (the run report and the HUD).
  int AliveEnemiesAmount() const;
  // From this many registered zombies on, the frame's lines of sight are cast ahead of the pass
  // on worker threads; the pass comes to the same conclusions either way.
  void SetThreadingThreshold(int zombies) { _threadingThreshold = zombies; }

 private:
  // One groan from somewhere in the horde every so often (game seconds).
  static constexpr float kGroanPeriod = 2.2f;
  void Groan();
  Routine FindNearestTargetForEnemy();
  void AssignNearestTarget(EnemyUnitScript* enemy);
  void StopTargetSearch();
  // Every zombie's line of sight, cast at once on the worker threads for a large horde.
  void LookAhead();

  std::vector<Ref<EnemyUnitScript>> _enemiesArmy;
  std::vector<Ref<EnemiesSpawnPointScript>> _enemiesSpawnPoints;
  Ref<PlayerControllerScript> _playerController;
  PlayerUnitScript* _nearestPlayer = nullptr;
  Transform* _nearestTarget = nullptr;
  bool _levelStarted = false;
  int _killedEnemiesAmount = 0;
  Ref<Camera> _camera;
  int _groundLayer = LayerMask::MaskOf(Layers::Ground);
  RoutineHandle _findTargetRoutine;
  int _threadingThreshold = 256;
  double _nextGroanTime = 0.0;
  std::size_t _groanStep = 0;
};
