#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>

#include "platform/object/Engine.h"
#include "platform/time/Time.h"

void HeadlessRunner::Run(const RunOptions& options, Engine& engine, Callback<bool()> beforeFrame,
                         Callback<double()> realSeconds) {
  const float dt = options.frameTime.value_or(1.0f / 60.0f);
  const bool bounded = options.frames.has_value() || options.seconds.has_value();
  const double defaultSeconds = options.autoplay ? kAutoplayDefaultSeconds : kDefaultSeconds;
  const std::optional<double> gameSeconds = bounded ? options.seconds : std::optional<double>(defaultSeconds);
  // Game time stands still while the game is paused: a run limited by game seconds also ends
  // after ten times as many real seconds, so a pause no input lifts cannot hold it forever. Real
  // time is the frames' own and the wall clock's, whichever is first: frames too short for their
  // times to add up, or frames that take long, still end the run.
  const double realLimit = gameSeconds ? std::max(*gameSeconds * 10.0, *gameSeconds + 60.0) : 0.0;
  const auto start = std::chrono::steady_clock::now();
  auto wallClock = [&] {
    if (realSeconds) return realSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (long long frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (gameSeconds &&
        (Time::time() >= *gameSeconds || Time::unscaledTime() >= realLimit || wallClock() >= realLimit)) {
      break;
    }
    if (beforeFrame && !beforeFrame()) break;
    engine.Frame(dt);
  }
}
