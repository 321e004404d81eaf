#include <gtest/gtest.h>

#include "platform/render/FramePacer.h"

namespace {

TEST(FramePacer, HoldsTheTargetWithoutMakingUpForLateFrames) {
  struct Step {
    double workSeconds;  // time the frame took before it was presented
    int targetFps;
    double expectedWait;
  };
  const double period = 1.0 / 60.0;
  const Step steps[] = {
      {0.005, 60, period},          // the first frame sets the schedule
      {0.005, 60, period - 0.005},  // quick frames wait out the rest
      {0.010, 60, period - 0.010},
      {0.030, 60, 0.0},             // a late frame waits nothing...
      {0.005, 60, period - 0.005},  // ...and the schedule restarts from it
      {0.005, 0, 0.0},              // no target: never waits
      {0.005, 30, 1.0 / 30.0},      // a new target starts a new schedule
      {0.005, 30, 1.0 / 30.0 - 0.005},
  };
  FramePacer pacer;
  double now = 100.0;
  for (const Step& s : steps) {
    now += s.workSeconds;
    const double wait = pacer.Wait(now, s.targetFps);
    EXPECT_NEAR(wait, s.expectedWait, 1e-9);
    now += wait;
  }
}

}  // namespace
