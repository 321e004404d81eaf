#pragma once

#include <vector>

#include "core/InitialDroppedItems.h"
#include "core/ScenarioStage.h"
#include "core/SharedTypes.h"
#include "platform/object/Behaviour.h"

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
class LevelSampleScript : public Behaviour {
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
};
