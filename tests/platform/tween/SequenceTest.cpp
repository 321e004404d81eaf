/*
 * Plays sequences frame by frame at 60 frames a second and checks when their entries and callbacks
 * run. The tests build a timeline first, then advance the fixture's engine, because a sequence
 * accepts entries only until it has started. Expected values follow from frame counts: 30 frames
 * are 0.5 s. Most callbacks record into local logs or counters, which the checks then compare with
 * the timeline; the last two tests cover killing and refused entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/time/Time.h"
#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace tween_test;
using Log = std::vector<std::pair<std::string, int>>;

// Like the fixture's AnimateValue, but for a float of the caller's, so that several entries can be
// watched side by side. Both lambdas keep the bare pointer, so the float must stay alive for as
// long as the tween can step.
Tween Animate(float* target, float end, float duration) {
  return Tweens::To([target] { return *target; }, [target](float v) { *target = v; }, end, duration)
      .SetEase(Ease::Linear);
}

TEST_F(TweenFixture, IntervalThenCallbackThenTweenPlayOnTheTimeline) {
  Log log;
  Sequence seq = Sequence::Create();
  seq.AppendInterval(0.5f)
      .AppendCallback([this, &log] {
        log.push_back({"callback", frame});
      })
      .Append(AnimateValue(1.0f, 0.5f))
      .AppendCallback([this, &log] {
        log.push_back({"end", frame});
      });
  // Completion is logged after the last callback although both fall on frame 60, so the log also
  // fixes their order within one frame.
  seq.OnComplete([this, &log] { log.push_back({"complete", frame}); });
  EXPECT_FLOAT_EQ(seq.duration(), 1.0f);

  RunFrames(20);
  EXPECT_EQ(value, 0.0f) << "an entry waits for the sequence to reach it";
  value = 0.4f;  // its start value is read when it is reached
  RunFrames(9);
  EXPECT_TRUE(log.empty());
  RunFrames(1);
  EXPECT_EQ(log, (Log{{"callback", 30}}));
  RunFrames(15);
  // Frame 45 is half-way through the tween, which runs from the 0.4 set above and not from 0: 0.4
  // + 0.6 · 0.5 = 0.7.
  EXPECT_NEAR(value, 0.7f, 1e-3f);
  RunFrames(15);
  EXPECT_EQ(log, (Log{{"callback", 30}, {"end", 60}, {"complete", 60}}));
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, JoinRunsWithThePreviousEntryAndInsertAtItsTime) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence seq = Sequence::Create();
  // On the timeline a runs 0 to 1 s, b joins it at 0, c runs 0.25 to 0.5 s, and d starts at 1 s.
  // The last Append goes to the end of the whole sequence, not to the end of the inserted c, which
  // gives 1.5 s in total.
  seq.Append(Animate(&a, 1.0f, 1.0f))
      .Join(Animate(&b, 1.0f, 0.5f))
      .Insert(0.25f, Animate(&c, 1.0f, 0.25f))
      .Append(Animate(&d, 1.0f, 0.5f));
  EXPECT_FLOAT_EQ(seq.duration(), 1.5f);
  struct Sample {
    int frames;
    float a, b, c, d;
  };
  // The frame counts are steps, not totals: the samples fall on 0.25, 0.5 and 1.25 s. At 0.25 s c
  // has only just been reached, so it still reads 0.
  const Sample samples[] = {{15, 0.25f, 0.5f, 0.0f, 0.0f}, {15, 0.5f, 1.0f, 1.0f, 0.0f}, {45, 1.0f, 1.0f, 1.0f, 0.5f}};
  for (const Sample& s : samples) {
    RunFrames(s.frames);
    EXPECT_NEAR(a, s.a, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(b, s.b, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(c, s.c, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(d, s.d, 1e-3f) << "frame " << frame;
  }
}

TEST_F(TweenFixture, SequenceLoopsReplayEntriesAndCallbacks) {
  struct Case {
    LoopType type;
    int loops;
    float valueAfter40Frames;
    int callbacks;  // after 10 s
    bool completes;
    float finalValue;
  };
  // One loop lasts 0.5 s, so frame 40 (0.667 s) is a third into the second loop: a restart reads
  // 1/3, a yoyo on its way back reads 2/3. In 10 s the endless case passes the callback 20 times.
  const Case cases[] = {
      {LoopType::Restart, 3, 1.0f / 3.0f, 3, true, 1.0f},
      {LoopType::Yoyo, 2, 2.0f / 3.0f, 1, true, 0.0f},  // callbacks fire going forwards only
      {LoopType::Restart, -1, 1.0f / 3.0f, 20, false, 1.0f},
  };
  for (const Case& c : cases) {
    value = 0.0f;
    int callbacks = 0;
    int completions = 0;
    Sequence seq = Sequence::Create();
    seq.Append(AnimateValue(1.0f, 0.5f)).AppendCallback([&callbacks] { ++callbacks; });
    seq.SetLoops(c.loops, c.type).OnComplete([&completions] { ++completions; });
    RunFrames(40);
    EXPECT_NEAR(value, c.valueAfter40Frames, 1e-3f) << "loops " << c.loops;
    RunFrames(560);
    EXPECT_EQ(callbacks, c.callbacks) << "loops " << c.loops;
    EXPECT_EQ(completions, c.completes ? 1 : 0) << "loops " << c.loops;
    EXPECT_EQ(seq.IsActive(), !c.completes);
    // The endless case is still running here and would go on writing the fixture's value; for the
    // finished ones the handle is already dead.
    seq.Kill();
  }
}

TEST_F(TweenFixture, RealTimeSequenceRunsWhilePaused) {
  for (bool realTime : {false, true}) {
    // With a time scale of 0 game time stands still, so the 0.5 s interval can pass only on real
    // time. The 60 frames are one real second, enough for the callback to fire once.
    Time::SetTimeScale(0.0f);
    int fired = 0;
    Sequence seq = Sequence::Create();
    seq.AppendInterval(0.5f).AppendCallback([&fired] { ++fired; });
    seq.SetUpdate(realTime);
    RunFrames(60);
    EXPECT_EQ(fired, realTime ? 1 : 0) << "real time " << realTime;
    seq.Kill();
  }
}

TEST_F(TweenFixture, KillingTheSequenceKillsItsEntriesEvenFromItsOwnCallback) {
  int fired = 0;
  Tween entry = AnimateValue(1.0f, 0.5f);
  Sequence seq = Sequence::Create();
  // The first callback fires at 0 s and the second at 0.25 s. The third is due at that same
  // moment, right after the kill, so a count of 2 shows that the sequence stops within the step
  // and not just before the next frame.
  seq.AppendCallback([&fired] { ++fired; })
      .AppendInterval(0.25f)
      .AppendCallback([&fired, &seq] {
        ++fired;
        seq.Kill();
      })
      .AppendCallback([&fired] { ++fired; })
      .Append(entry);
  RunFrames(60);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(value, 0.0f) << "the entry after the kill never ran";
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(entry.IsActive());
  // Both the sequence's slot and that of the entry it never reached must be given back.
  EXPECT_EQ(engine.tweens().SlotsInUse(), 0u);
}

TEST_F(TweenFixture, SequenceRefusesEntriesOnceStartedOrTakenElsewhere) {
  Sequence seq = Sequence::Create();
  Tween entry = AnimateValue(1.0f, 1.0f);
  seq.Append(entry);
  Sequence other = Sequence::Create();
  // Both appends are refused: entry already belongs to seq, and seq is itself a sequence. A
  // refusal leaves the timeline as it was, so the duration stays 0.
  other.Append(entry).Append(seq);
  EXPECT_EQ(other.duration(), 0.0f) << "an entry of another sequence, or a sequence, cannot join";
  RunFrames(1);
  // One frame has started seq, so its timeline is now fixed: none of these three calls may stretch
  // it past 1 s.
  seq.Append(AnimateValue(5.0f, 1.0f)).AppendInterval(3.0f).AppendCallback([] {});
  EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
  Tween started = AnimateValue(2.0f, 1.0f);
  RunFrames(1);
  Sequence late = Sequence::Create();
  late.Append(started);
  EXPECT_EQ(late.duration(), 0.0f) << "a tween that already runs on its own cannot join";
  // Being refused must not harm the tween: it goes on running by itself.
  EXPECT_TRUE(started.IsActive());
}

}  // namespace
