/*
 * Drives the game in a window from opening to shutdown. Setup failures return their own code
 * before any frame runs; after that a single loop polls, asks the callback, runs a frame and
 * presents it. Each pass measures the time that the next engine frame is given, unless the options
 * fix it.
 */
#include "app/WindowedRunner.h"

#include <chrono>

#include "app/GameIdentity.h"
#include "platform/core/Debug.h"
#include "platform/object/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/time/Time.h"

namespace {

// The first frame has no earlier frame to measure, so it is given this time.
constexpr float kFirstFrameTime = 1.0f / 60.0f;

// Whichever limit is reached first ends the run, and a limit that was not given never does. With
// --frames 0 the loop body is not entered at all.
bool Finished(const RunOptions& options, int frames) {
  if (options.frames && frames >= *options.frames) return true;
  return options.seconds && Time::time() >= *options.seconds;
}

}  // namespace

int WindowedRunner::Run(const RunOptions& options, Engine& engine, Callback<bool()> beforeFrame) {
  WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  settings.fullscreen = options.fullscreen;
  settings.title = GameIdentity::kTitle;
  Window window;
  if (!window.Open(settings)) {
    Debug::LogError("The game window could not open: " + window.error());
    return kWindowFailed;
  }
  RenderSystem& renderer = engine.renderer();
  if (!renderer.Initialize()) {
    renderer.Shutdown();
    Debug::LogError("The renderer could not start on this display");
    return kRendererFailed;
  }

  int frames = 0;
  bool framePending = false;  // drawn but not presented: the screenshot reads it
  auto last = std::chrono::steady_clock::now();
  float frameTime = options.frameTime.value_or(kFirstFrameTime);
  while (!Finished(options, frames)) {
    window.PollEvents();
    if (beforeFrame && !beforeFrame()) break;
    engine.Frame(frameTime);
    ++frames;
    // The same test as the loop's, made early: the last frame must be caught before it is
    // presented, since OpenGL does not guarantee the back buffer's contents after a swap.
    if (options.screenshot && Finished(options, frames)) {
      framePending = true;
      break;
    }
    window.Present();
    const auto now = std::chrono::steady_clock::now();
    if (!options.frameTime) frameTime = static_cast<float>(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  int result = 0;
  if (options.screenshot) {
    // After a quit the last frame was presented already: draw it again to read it back.
    if (!framePending) renderer.OnRender();
    if (!renderer.SaveScreenshot(*options.screenshot)) result = kScreenshotFailed;
  }
  renderer.Shutdown();  // while the window's GL context lives
  return result;
}
