/*
 * Steps an Engine by hand with fixed-length frames and checks when routines resume, how their
 * waits follow game or real time, and what ends them. Ticker's routines bump steps as they pass
 * their waits, so a test starts one, runs a chosen number of frames and reads its progress from
 * the counter. In the fixture go is declared before ticker because ticker's initialiser uses it.
 */
#include <gtest/gtest.h>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public Behaviour {
 public:
  int steps = 0;
  bool finished = false;

  Routine CountGameSeconds(float interval, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds{interval};
      ++steps;
    }
    finished = true;
  }
  Routine CountRealSeconds(float interval) {
    while (true) {
      co_await WaitForSecondsRealtime{interval};
      ++steps;
    }
  }
  Routine StepThenWaitFrame() {
    ++steps;
    co_await NextFrame{};
    ++steps;
  }
  // Takes a pointer because the first step runs inside StartRoutine, before the caller has the
  // handle to store. *self is read only after the first NextFrame, when the assignment has been
  // made.
  Routine StopsItself(RoutineHandle* self) {
    ++steps;
    co_await NextFrame{};
    StopRoutine(*self);
    ++steps;  // still runs to the next suspension
    co_await NextFrame{};
    ++steps;  // never reached
  }
};

struct RoutineFixture : ::testing::Test {
  Engine engine;
  GameObject* go = GameObject::Create("ticker");
  Ticker* ticker = go->AddComponent<Ticker>();

  void RunFrames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

TEST_F(RoutineFixture, FirstStepRunsInsideStartAndNextFrameWaitsOneFrame) {
  ticker->StartRoutine(ticker->StepThenWaitFrame());
  EXPECT_EQ(ticker->steps, 1);
  RunFrames(1);
  EXPECT_EQ(ticker->steps, 2);
}

TEST_F(RoutineFixture, RepeatedWaitsCountFromTheirDeadlinesAndDoNotDrift) {
  // 0.083 s never lines up with 1/60 s frames; the routine must still fire 120 times in ~9.96 s.
  ticker->StartRoutine(ticker->CountGameSeconds(0.083f, 1000));
  // The 120th deadline is 120 * 0.083 = 9.96 s and the 121st is 10.043 s, so the run ends between
  // them.
  RunFrames(600);  // 10 s
  EXPECT_EQ(ticker->steps, 120);
}

TEST_F(RoutineFixture, GameTimeWaitsStretchWithTheScaleAndStopAtZero) {
  struct Case {
    float scale;
    int frames;
    int expectedSteps;
  };
  // 60 frames are 1 s of real time: at scale 1 that is 1 / 0.25 = 4 waits, at scale 2 it is 2 /
  // 0.25 = 8. The last deadline falls on the last frame, so resuming a frame late would lose a
  // step.
  const Case cases[] = {{1.0f, 60, 4}, {2.0f, 60, 8}, {0.0f, 600, 0}};
  for (const Case& c : cases) {
    Engine local;
    GameObject* g = GameObject::Create("t");
    Ticker* t = g->AddComponent<Ticker>();
    Time::SetTimeScale(c.scale);
    t->StartRoutine(t->CountGameSeconds(0.25f, 100));
    for (int i = 0; i < c.frames; ++i) local.Frame(kFrame);
    EXPECT_EQ(t->steps, c.expectedSteps) << "time scale " << c.scale;
  }
}

TEST_F(RoutineFixture, RealTimeWaitsRunWhilePaused) {
  Time::SetTimeScale(0.0f);
  ticker->StartRoutine(ticker->CountRealSeconds(0.25f));
  RunFrames(60);
  // One second of frame time over 0.25 s waits gives 4, so real time here is the unscaled dt
  // passed to Frame.
  EXPECT_EQ(ticker->steps, 4);
}

TEST_F(RoutineFixture, DeactivatingTheObjectStopsItsRoutines) {
  RoutineHandle h = ticker->StartRoutine(ticker->CountGameSeconds(0.1f, 100));
  RunFrames(12);
  // 12 frames are 0.2 s, right at the second deadline; a saved count holds on either side of it.
  int before = ticker->steps;
  EXPECT_TRUE(Behaviour::IsRunning(h));
  go->SetActive(false);
  EXPECT_FALSE(Behaviour::IsRunning(h));
  go->SetActive(true);
  // A routine that was merely paused would add about ten steps in this second.
  RunFrames(60);
  EXPECT_EQ(ticker->steps, before);
  // An inactive object cannot start one.
  go->SetActive(false);
  EXPECT_TRUE(ticker->StartRoutine(ticker->CountGameSeconds(0.1f, 1)).IsNull());
}

TEST_F(RoutineFixture, StopByHandleByNameAndFromInsideItself) {
  RoutineHandle a = ticker->StartRoutine("shooting", ticker->CountGameSeconds(0.1f, 100));
  RoutineHandle b = ticker->StartRoutine("shooting", ticker->CountGameSeconds(0.1f, 100));
  RoutineHandle c = ticker->StartRoutine("other", ticker->CountGameSeconds(0.1f, 100));
  ticker->StopRoutine("shooting");
  EXPECT_FALSE(Behaviour::IsRunning(a));
  EXPECT_FALSE(Behaviour::IsRunning(b));
  EXPECT_TRUE(Behaviour::IsRunning(c));
  ticker->StopRoutine(c);
  EXPECT_TRUE(c.IsNull());
  EXPECT_EQ(engine.routines().RunningCount(), 0u);

  ticker->steps = 0;
  RoutineHandle self;
  self = ticker->StartRoutine(ticker->StopsItself(&self));
  RunFrames(5);
  EXPECT_EQ(ticker->steps, 2);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, StaleRoutineHandleDoesNotStopItsSlotsNextTenant) {
  RoutineHandle old = ticker->StartRoutine(ticker->CountGameSeconds(0.01f, 1));
  RunFrames(2);
  EXPECT_FALSE(Behaviour::IsRunning(old));
  RoutineHandle fresh = ticker->StartRoutine(ticker->CountGameSeconds(0.1f, 100));
  // Without the same slot index the next two lines would prove nothing about stale handles.
  EXPECT_EQ(fresh.index, old.index);
  ticker->StopRoutine(old);
  EXPECT_TRUE(Behaviour::IsRunning(fresh));
}

TEST_F(RoutineFixture, RoutineFramesAreReusedNotReallocated) {
  for (int i = 0; i < 50; ++i) ticker->StartRoutine(ticker->CountGameSeconds(0.05f, 2));
  RunFrames(30);
  // The first batch needs 2 * 0.05 = 0.1 s and gets 0.5 s, so its 50 routines have ended and the
  // count covers the peak demand of the later rounds.
  const std::size_t chunks = RoutineFrameAllocator::ChunkAllocations();
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 50; ++i) ticker->StartRoutine(ticker->CountGameSeconds(0.05f, 2));
    RunFrames(30);
  }
  EXPECT_EQ(RoutineFrameAllocator::ChunkAllocations(), chunks);
}

}  // namespace
