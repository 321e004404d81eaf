/*
 * Takes the game from launch to its first real scene. Start reports the launch and begins a
 * routine that waits briefly, applies the application settings, requests panels and loads either
 * the gameplay scene or the lobby.
 */
#include "level/PreloadSceneManager.h"

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/SceneLoaderScript.h"
#include "platform/time/ApplicationSettings.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"
#include "services/EventReporter.h"

void PreloadSceneManager::Start() {
  if (EventReporter::Instance)
    EventReporter::Instance->SendStandartEventWithLevel(GameConstValues::EventParameter_GameLoaded);
  // Stops a routine left from an earlier Start, so that two cannot both load a scene.
  StopRoutine(_startGameWithSmallDelay);
  _startGameWithSmallDelay = StartRoutine(StartGameWithSmallDelay());
}

Routine PreloadSceneManager::StartGameWithSmallDelay() {
  co_await WaitForSeconds{kStartDelay};
  ApplicationSettings::SetTargetFrameRate(kTargetFrameRate);
  ApplicationSettings::SetSleepTimeout(ApplicationSettings::kNeverSleep);
  Time::SetTimeScale(GameManager::kNormalTimeScale);

  GameManager* game = GameManager::Instance;
  AssetsManager* assets = AssetsManager::Instance;
  for (int number = 1; number <= GameConstValues::PlayerUnitTypesAmount; ++number) {
    if (!game->IsWeaponTypeWasUnlocked(Helper::GetWeaponTypeByNumber(number))) {
      if (assets) assets->GetNewUnitWasOpenPanel();
      // One locked class is enough to request the panel, so the search ends here; with every class
      // unlocked it is not requested.
      break;
    }
  }
  // Progression level 1 marks a new player, who also gets the tutorial panel before the scene
  // loads.
  if (game->GetCurrentProgressionLevel() == 1) {
    if (assets) assets->GetTutorialPanel();
    SceneLoaderScript::Instance->LoadScene(SceneLoaderScript::kGameplayScene);
  } else {
    SceneLoaderScript::Instance->LoadScene(SceneLoaderScript::kLobbyScene);
  }
}
