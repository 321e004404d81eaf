/*
 * Ties each scene's index to the function that fills the scene with objects. Start-up creates the
 * objects that live on across scene loads, the lobby adds none, and a level adds just its
 * LevelManager.
 */
#include "app/GameScenes.h"

#include "core/GameManager.h"
#include "core/SceneLoaderScript.h"
#include "enemies/EnemiesController.h"
#include "level/LevelManager.h"
#include "level/PreloadSceneManager.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/object/GameObject.h"
#include "platform/object/SceneManager.h"
#include "services/AssetsManager.h"
#include "services/EventReporter.h"
#include "services/SocialSdkManager.h"
#include "services/VibrationHandler.h"
#include "squad/PlayerControllerScript.h"
#include "ui_level/ChoosingPanelScript.h"
#include "ui_level/JoystickPanelScript.h"

void GameScenes::Register(SceneManager& scenes) {
  // The indices are SceneLoaderScript's own constants; PlayerBot compares the active scene with
  // the same lobby constant, so both follow a renumbering.
  scenes.RegisterBuilder(SceneLoaderScript::kStartupScene, [] { BuildStartup(); });
  scenes.RegisterBuilder(SceneLoaderScript::kLobbyScene, [] { BuildLobby(); });
  scenes.RegisterBuilder(SceneLoaderScript::kGameplayScene, [] { BuildLevel(); });
}

void GameScenes::BuildStartup() {
  // The services survive scene loads; they are created in this order so that each one's Start
  // finds those it reads (the game manager initialises progress before anything reports it).
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  // A new service goes after those its Start reads and before those that read it.
  GameObject::Create("EventReporter")->AddComponent<EventReporter>();
  GameObject::Create("SocialSdkManager")->AddComponent<SocialSdkManager>();
  GameObject::Create("VibrationHandler")->AddComponent<VibrationHandler>();
  GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
  SceneLoaderScript::Create();
  JoystickPanelScript::Create()->ClosePanel();  // shown when a level loads
  PlayerControllerScript::Create();
  ChoosingPanelScript::Create();
  GameObject::Create("EnemiesController")->AddComponent<EnemiesController>();
  GameObject::Create("DroppedItemsController")->AddComponent<DroppedItemsController>();
  GameObject::Create("PreloadSceneManager")->AddComponent<PreloadSceneManager>();
}

// Adds nothing, so the lobby has only what survives from start-up.
void GameScenes::BuildLobby() {}

// Each level load makes a new LevelManager; LevelTally takes a manager it has not seen as the sign
// that the requested level has come up.
void GameScenes::BuildLevel() { GameObject::Create("LevelManager")->AddComponent<LevelManager>(); }
