#pragma once

class SceneManager;

// Builds the game's three scenes: 0 start-up (the persistent services and the starter),
// 1 lobby, 2 level.
class GameScenes {
 public:
  static void Register(SceneManager& scenes);

  static void BuildStartup();
  static void BuildLobby();
  static void BuildLevel();
};
