#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "platform/object/Engine.h"

namespace {

TEST(HeadlessRunner, TheFrameTimeIsRefusedOutsideASaneRange) {
  struct Case {
    const char* value;
    bool accepted;
  };
  const Case cases[] = {{"1e-30", false}, {"0", false}, {"0.00009", false}, {"0.0001", true},
                        {"0.016", true},  {"1", true},  {"1.5", false},     {"nan", false}};
  for (const Case& c : cases) {
    const char* argv[] = {"evacsquad", "--headless", "--frame-time", c.value};
    const CommandLine::Result result = CommandLine::Parse(4, argv);
    EXPECT_EQ(result.action != CommandLine::Action::Error, c.accepted) << c.value;
    if (!c.accepted) {
      EXPECT_EQ(result.message, "--frame-time needs seconds from 0.0001 to 1") << c.value;
    }
  }
}

// Frames so short that their times never add up to the limit: the wall clock ends the run after
// ten times its game seconds, at least a minute more than them (61 s for a one-second run).
TEST(HeadlessRunner, TheWallClockEndsARunWhoseFramesAddUpToNothing) {
  Engine engine;
  RunOptions options;
  options.headless = true;
  options.seconds = 1.0;
  options.frameTime = 1e-30f;
  int frames = 0;
  double wallSeconds = 0.0;
  HeadlessRunner::Run(
      options, engine, [&frames] { return ++frames < 100000; }, [&wallSeconds] { return wallSeconds += 1.0; });
  EXPECT_EQ(frames, 60);
}

}  // namespace
