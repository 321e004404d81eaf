#pragma once

#include "app/RunOptions.h"
#include "platform/core/Callback.h"

class Engine;

// Runs the game in a window: opens it from the options, starts the engine's renderer on it, then
// each frame polls the window's events, calls `beforeFrame` (false quits), runs the engine frame
// with the measured real frame time (or options.frameTime), and presents. Stops
// on quit, after options.frames frames or once options.seconds of game time have passed, and
// writes options.screenshot of the last frame if asked.
class WindowedRunner {
 public:
  static constexpr int kWindowFailed = 2;
  static constexpr int kRendererFailed = 3;
  static constexpr int kScreenshotFailed = 4;

  // 0 on success; otherwise one of the codes above, with the reason logged.
  static int Run(const RunOptions& options, Engine& engine, Callback<bool()> beforeFrame);
};
