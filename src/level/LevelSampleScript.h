#pragma once

#include <vector>

#include "core/LevelLayoutProgress.h"
#include "core/SharedTypes.h"
#include "level/InitialDroppedItems.h"
#include "level/ScenarioStage.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "services/PooledLevelLayout.h"

class DestructionBlockScript;
class EnemiesSpawnPointScript;
class LootableObjectScript;
class Transform;

// A level layout: the authored content of one level. It sits on the layout's root object; every
// point and object it lists is a child of that root (built from "Levels/LevelN" by
// LevelLayoutBuilder), so the pointers live exactly as long as the layout.
//
// A valid layout ends with an Evacuation stage, holds at least one survivor class per NewUnit
// stage, and has every point on the walkable navigation mesh; the builder refuses any other.
//
// In play it runs the objectives: StartLevel resets them, lays the initial items, arms the spawn
// points and starts the first stage; each completed stage starts the next. The last stage, the
// evacuation, wins the level by itself.
class LevelSampleScript : public Behaviour, public LevelLayoutProgress, public PooledLevelLayout {
 public:
  // The squad's start position.
  Transform* SpawnPoint() const { return _spawnPoint; }
  // Objectives in order; the last one's Point is the evacuation point.
  const std::vector<ScenarioStage>& ScenarioStages() const { return _scenarioStages; }
  // Survivor classes, consumed one per NewUnit stage in order.
  const std::vector<WeaponType>& NewUnitsTypes() const { return _newUnitsTypes; }
  const std::vector<EnemiesSpawnPointScript*>& EnemiesSpawnPoints() const { return _enemiesSpawnPoints; }
  // Places where spare vehicles may appear.
  const std::vector<Transform*>& TransportSpawnPoints() const { return _transportSpawnPoints; }
  const std::vector<DestructionBlockScript*>& DestructionBlocks() const { return _destructionBlocks; }
  const std::vector<LootableObjectScript*>& LootableObjects() const { return _lootableObjects; }
  const std::vector<::InitialDroppedItems>& InitialDroppedItems() const { return _initialDroppedItems; }
  // Size multiplier of the evacuation zone.
  float EvacuationPointScale() const { return _evacuationPointScale; }

  // Puts the squad at the start position.
  void SetPlayerPos();
  void StartLevel();
  // Reports the finished stage, advances to the next one and starts it.
  void CompleteScenarioStage();
  // The 1-based number of the running stage.
  int GetCurrenScenarioStage() const override { return _currentScenarioStage + 1; }
  // Whether a stage follows the running one and it is an objective vehicle.
  bool isNextScenarioStageIsTransport() const;
  // The spare-vehicle point: of the vehicle points that are off screen, the nearest to `from`
  // on the ground plane (the later one on equal distance); nullptr when every point is in view.
  Transform* GetNearestTransportSpawnPointOffScreen(Vector3 from);
  // The class a survivor of `requested` brings: the requested one unless the squad has it, then
  // the first class (by weapon number) the squad lacks, or Free when it has them all.
  static WeaponType ChooseNewUnitType(WeaponType requested);
  // Switches the layout off for the lobby.
  void HideLevel() override;

  int CurrentScenarioStage() const { return _currentScenarioStage; }
  int NewUnitNumber() const { return _newUnitNumber; }
  Transform* EvacuationPoint() const { return _evacuationPoint.get(); }

 private:
  friend class LevelLayoutBuilder;

  Transform* _spawnPoint = nullptr;
  std::vector<ScenarioStage> _scenarioStages;
  std::vector<WeaponType> _newUnitsTypes;
  std::vector<EnemiesSpawnPointScript*> _enemiesSpawnPoints;
  std::vector<Transform*> _transportSpawnPoints;
  std::vector<DestructionBlockScript*> _destructionBlocks;
  std::vector<LootableObjectScript*> _lootableObjects;
  std::vector<::InitialDroppedItems> _initialDroppedItems;
  float _evacuationPointScale = 1.0f;

  void StartCurrentScenarioStage();

  Ref<Transform> _player;
  Ref<Transform> _evacuationPoint;
  Ref<Transform> _nearestPoint;
  int _currentScenarioStage = 0;
  int _newUnitNumber = 0;
};
