#pragma once

// Holds frames to a target rate: after each presented frame it says how long to wait until the
// next frame is due. A late frame waits nothing and the schedule restarts from it, so a slow
// stretch is not followed by a burst of fast frames.
class FramePacer {
 public:
  // `now` in seconds on a steady clock; targetFps <= 0 means no target. Returns seconds to wait.
  double Wait(double now, int targetFps);

 private:
  double _due = -1.0;
};
