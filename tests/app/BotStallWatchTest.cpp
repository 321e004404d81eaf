#include <gtest/gtest.h>

#include "app/BotStallWatch.h"

namespace {

TEST(BotStallWatch, OnlyGettingCloserOrProgressPutsTheStallOff) {
  BotStallWatch watch;
  watch.NewGoal();
  watch.Distance(30.0f, 0.0);
  // Hovering around the same distance is no progress.
  for (int s = 1; s < 60; ++s) watch.Distance(30.0f + (s % 2 ? 0.4f : -0.4f), s);
  EXPECT_TRUE(watch.Stalled(60.0));
  // Closer by more than half a unit is.
  watch.Distance(29.0f, 60.0);
  EXPECT_FALSE(watch.Stalled(60.0));
  EXPECT_TRUE(watch.Stalled(120.0));
  // A new goal is measured afresh: its first distance is no progress, however short.
  watch.NewGoal();
  watch.Distance(2.0f, 100.0);
  EXPECT_TRUE(watch.Stalled(120.0));
  watch.Progress(119.0);
  EXPECT_FALSE(watch.Stalled(120.0));
}

}  // namespace
