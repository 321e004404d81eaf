/*
 * Runs the objectives of one level over the lists the builder filled in. StartLevel resets the
 * progress, passes items and spawn points to their controllers and starts the first stage; after
 * that, each CompleteScenarioStage call moves _currentScenarioStage on by one. That zero-based
 * index is the state the stage methods share, while events and log lines show it plus one.
 */
#include "level/LevelSampleScript.h"

#include "core/GameConstValues.h"
#include "core/Helper.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemiesSpawnPointScript.h"
#include "level_objects/DroppedItemScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"
#include "services/AssetsManager.h"
#include "services/EventReporter.h"
#include "squad/PlayerControllerScript.h"

void LevelSampleScript::SetPlayerPos() {
  PlayerControllerScript* player = PlayerControllerScript::Instance;
  if (player && _spawnPoint) player->SetStartPosition(_spawnPoint->position());
}

void LevelSampleScript::StartLevel() {
  _currentScenarioStage = 0;
  // Counts the NewUnit stages started so far, so it reads 1 while the first of them runs.
  _newUnitNumber = 0;
  PlayerControllerScript* player = PlayerControllerScript::Instance;
  _player = player ? player->transform() : nullptr;
  _evacuationPoint = _scenarioStages.empty() ? nullptr : _scenarioStages.back().Point;

  AssetsManager* catalogue = AssetsManager::Instance;
  DroppedItemsController* items = DroppedItemsController::Instance;
  for (const ::InitialDroppedItems& initial : _initialDroppedItems) {
    // An item without a point, or with either service absent, is left out and the rest are still
    // laid.
    if (!catalogue || !items || !initial.Point) continue;
    if (DroppedItemScript* item = catalogue->GetAvailableDroppedItem(initial.ItemType, initial.Level, 0.0f))
      items->AddDropWithoutAnimation(item, initial.Point->position());
  }

  if (EnemiesController* registry = EnemiesController::Instance) {
    // With no evacuation point, the spawn points are given the layout's own position instead.
    const Vector3 evacuation = _evacuationPoint ? _evacuationPoint->position() : transform()->position();
    for (std::size_t i = 0; i < _enemiesSpawnPoints.size(); ++i) {
      EnemiesSpawnPointScript* point = _enemiesSpawnPoints[i];
      if (!point) continue;
      point->SetSpawnPoint(evacuation);
      // The second argument is true only at the end of the list: with three points, for i = 2.
      registry->AddEnemiesSpawnPointToList(point, i + 1 == _enemiesSpawnPoints.size());
    }
  }
  StartCurrentScenarioStage();
}

void LevelSampleScript::StartCurrentScenarioStage() {
  // Completing the last stage moves the index past the end. With four stages it becomes 4, and the
  // call logs a missing objective 5 and starts nothing.
  if (_currentScenarioStage < 0 || _currentScenarioStage >= static_cast<int>(_scenarioStages.size())) {
    Debug::Logf(Debug::Level::Warning, "level layout ", gameObject()->name(), " has no objective ",
                _currentScenarioStage + 1);
    return;
  }
  if (EventReporter* reporter = EventReporter::Instance)
    reporter->SendEventWithScenarioStage(GameConstValues::EventParameter_ObjectiveStarted, _currentScenarioStage + 1);
  // A survivor stage consumes the next survivor class.
  if (_scenarioStages[static_cast<std::size_t>(_currentScenarioStage)].StageType == ScenarioStageType::NewUnit)
    _newUnitNumber += 1;
}

WeaponType LevelSampleScript::ChooseNewUnitType(WeaponType requested) {
  PlayerControllerScript* player = PlayerControllerScript::Instance;
  // Without a squad to compare against, the requested class is granted as it is.
  if (!player || !player->IsPlayerHaveUnitWithThisClass(requested)) return requested;
  for (int number = 1; number <= GameConstValues::PlayerUnitTypesAmount; ++number) {
    const WeaponType candidate = Helper::GetWeaponTypeByNumber(number);
    if (!player->IsPlayerHaveUnitWithThisClass(candidate)) return candidate;
  }
  return WeaponType::Free;
}

void LevelSampleScript::CompleteScenarioStage() {
  // The report needs the old index, so it precedes the increment: finishing index 1 reports
  // objective 2, then objective 3 starts.
  if (EventReporter* reporter = EventReporter::Instance)
    reporter->SendEventWithScenarioStage(GameConstValues::EventParameter_ObjectiveCompleted, _currentScenarioStage + 1);
  _currentScenarioStage += 1;
  StartCurrentScenarioStage();
}

bool LevelSampleScript::isNextScenarioStageIsTransport() const {
  const std::size_t next = static_cast<std::size_t>(_currentScenarioStage + 1);
  // During the last stage next equals the size, so the bounds test answers false before the list
  // is read.
  return next < _scenarioStages.size() && _scenarioStages[next].StageType == ScenarioStageType::Transport;
}

Transform* LevelSampleScript::GetNearestTransportSpawnPointOffScreen(Vector3 from) {
  // Cleared first, so a search that finds nothing does not return the point of an earlier one.
  _nearestPoint = nullptr;
  float best = -1.0f;
  for (Transform* point : _transportSpawnPoints) {
    if (!point || Helper::IsPositionWithinScreenBounds(point->position())) continue;
    const float d = Helper::GetDistance(point->position(), from);
    // A negative best means no candidate yet, so the first off-screen point is taken at any
    // distance. For distances 8, 5 and 5 the third point wins.
    if (best < 0.0f || d <= best) {
      best = d;
      _nearestPoint = point;
    }
  }
  return _nearestPoint.get();
}

void LevelSampleScript::HideLevel() { gameObject()->SetActive(false); }
