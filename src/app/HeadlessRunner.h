#pragma once

#include "app/RunOptions.h"
#include "platform/core/Callback.h"

class Engine;

// Runs frames without a window at a fixed frame time until the frame or game-time limit.
class HeadlessRunner {
 public:
  // Game seconds a headless run lasts when neither --frames nor --seconds is given.
  static constexpr double kDefaultSeconds = 10.0;
  // The same for a run the player bot plays (it ends sooner when the bot has nothing to do).
  static constexpr double kAutoplayDefaultSeconds = 900.0;

  // beforeFrame runs at the start of every frame (input scripts); it returns false to stop.
  // realSeconds gives the wall-clock seconds since the run began (the steady clock when null).
  static void Run(const RunOptions& options, Engine& engine, Callback<bool()> beforeFrame,
                  Callback<double()> realSeconds = nullptr);
};
