#pragma once

#include "platform/object/Behaviour.h"

// The start-up scene's starter: reports the launch, sets the frame rate, screen and game-speed
// defaults, creates two interface panels in advance, and sends a new player straight into the
// first level and everyone else to the lobby.
class PreloadSceneManager : public Behaviour {
 public:
  static constexpr float kStartDelay = 0.25f;  // seconds of game time
  static constexpr int kTargetFrameRate = 60;

  void Start() override;

 private:
  Routine StartGameWithSmallDelay();

  RoutineHandle _startGameWithSmallDelay;
};
