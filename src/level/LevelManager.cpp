/*
 * Starts a level, or falls back to the lobby. Awake claims Instance, then Start fetches the layout
 * and either switches it on and runs StartGameplay or calls ReturnToLobby. The lobby message is
 * static, so it outlives this object until TakeLobbyMessage empties it.
 */
#include "level/LevelManager.h"

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/SceneLoaderScript.h"
#include "enemies/EnemiesController.h"
#include "level/LevelSampleScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"
#include "services/AssetsManager.h"
#include "services/EventReporter.h"
#include "squad/PlayerControllerScript.h"

void LevelManager::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void LevelManager::OnDestroy() {
  // A duplicate that destroys itself in Awake must not clear the Instance held by the first
  // manager.
  if (Instance == this) Instance = nullptr;
}

void LevelManager::Start() {
  if (Instance != this) return;
  GameManager* game = GameManager::Instance;
  AssetsManager* catalogue = AssetsManager::Instance;
  const int level = game ? game->GetCurrentProgressionLevel() : 1;
  GameObject* layoutObject = catalogue ? catalogue->GetAvailableLevel(level) : nullptr;
  LevelSampleScript* layout = layoutObject ? layoutObject->GetComponent<LevelSampleScript>() : nullptr;
  if (!layout) {
    ReturnToLobby(level);
    return;
  }
  // Switching the layout on builds its navigation mesh, so this comes before the squad is placed.
  layoutObject->SetActive(true);
  _level = layout;
  StartGameplay();
}

void LevelManager::StartGameplay() {
  LevelSampleScript* layout = _level.get();
  GameManager* game = GameManager::Instance;
  layout->SetPlayerPos();
  for (int place = 0; place < GameConstValues::PlayerArmyCompositionPlacesAmount; ++place) {
    const int number = game ? game->GetPlayerArmyCompositionInType(place) : 0;
    if (number <= 0) continue;
    // Overwritten for each filled place, so the last one is what gets reported: places holding 2,
    // 0 and 3 end with weapon number 3. An empty composition leaves Melee.
    startUnitType = Helper::GetWeaponTypeByNumber(number);
    if (PlayerControllerScript* squad = PlayerControllerScript::Instance)
      squad->AddNewUnit(startUnitType, true, nullptr);
  }
  if (game) game->SetCurrentLevel(layout);
  if (EventReporter* reporter = EventReporter::Instance)
    reporter->SendEventWithUnitType(GameConstValues::EventParameter_LevelStarted, startUnitType);
  // Hands the initial items and spawn points to their controllers, so it runs before those
  // controllers start below.
  layout->StartLevel();
  if (DroppedItemsController* items = DroppedItemsController::Instance) items->StartLevel();
  if (EnemiesController* registry = EnemiesController::Instance) registry->StartLevel();
}

void LevelManager::ReturnToLobby(int level) {
  Debug::Logf(Debug::Level::Error, "level ", level, ": its layout cannot be built; back to the lobby");
  s_lobbyMessage = kMissingLayoutMessage;
  if (SceneLoaderScript* loader = SceneLoaderScript::Instance) loader->LoadScene(SceneLoaderScript::kLobbyScene);
}
