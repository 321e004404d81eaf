/*
 * Covers the life of single tweens and their handles: timing, loops, delays, stepping order,
 * pausing, completing, killing and bad arguments. The tests create tweens, advance the engine by a
 * known number of frames of 1/60 s and compare the written value, the callback counts and the
 * handle's state. Several of them share the fixture's value, so the order in which tweens step
 * decides what is read. Handles may outlive their tweens, and much of the code checks that a dead
 * one has no effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/time/Time.h"
#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace tween_test;

TEST_F(TweenFixture, PositionTweenLandsExactlyOnItsEndAtItsDuration) {
  struct Case {
    float duration;
    int frames;
    Ease ease;
  };
  // 0.3 s is no whole sum of float frame times: the last frame must still land on the end.
  const Case cases[] = {
      {1.0f, 60, Ease::Linear}, {0.3f, 18, Ease::OutQuad}, {2.0f, 120, Ease::OutBack}, {0.25f, 15, Ease::InOutSine}};
  for (const Case& c : cases) {
    const Vector3 start{1.0f, 2.0f, 3.0f};
    const Vector3 end{4.1f, -5.3f, 0.7f};
    go->transform()->SetPosition(start);
    int completions = 0;
    Tween t =
        Tweens::DoMove(go->transform(), end, c.duration).SetEase(c.ease).OnComplete([&completions] { ++completions; });
    RunFrames(c.frames - 1);
    EXPECT_TRUE(t.IsActive()) << "duration " << c.duration;
    EXPECT_FALSE(go->transform()->position() == end) << "duration " << c.duration;
    RunFrames(1);
    EXPECT_TRUE(go->transform()->position() == end)
        << "duration " << c.duration << ": " << Str(go->transform()->position());
    EXPECT_FALSE(t.IsActive());
    // Frames after the end would expose a completion callback that fires again.
    RunFrames(5);
    EXPECT_EQ(completions, 1) << "duration " << c.duration;
  }
}

TEST_F(TweenFixture, RealTimeTweensIgnoreTheTimeScaleAndGameTimeOnesFollowIt) {
  struct Case {
    float timeScale;
    bool realTime;
    int completesOnFrame;  // 0: never within the run
  };
  const Case cases[] = {{1.0f, false, 60}, {0.0f, false, 0}, {0.0f, true, 60},
                        {2.0f, false, 30}, {2.0f, true, 60}, {0.5f, false, 120}};
  for (const Case& c : cases) {
    // A new engine for each case keeps the tweens of earlier cases from stepping along. It is the
    // one that must be advanced here, not the fixture's.
    Engine local;
    float v = 0.0f;
    int frames = 0;
    int doneOn = 0;
    Time::SetTimeScale(c.timeScale);
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
        .SetUpdate(c.realTime)
        .OnComplete([&doneOn, &frames] { doneOn = frames; });
    // The counter is raised before the frame runs and is captured by reference, so the callback
    // stores the number of the frame it fires in. At scale 0.5 one second of game time takes 120
    // frames, which 150 leaves room for.
    for (frames = 1; frames <= 150; ++frames) local.Frame(kFrame);
    EXPECT_EQ(doneOn, c.completesOnFrame) << "scale " << c.timeScale << " real " << c.realTime;
    if (c.completesOnFrame == 0) {
      EXPECT_EQ(v, 0.0f) << "game time stood still, so must the tween";
    }
  }
}

TEST_F(TweenFixture, LoopsRestartYoyoAndAddUp) {
  struct Case {
    LoopType type;
    int loops;
    float at[4];  // value after 0.5, 1, 1.5 and 2 s of a 0 -> 10 tween of 1 s
    bool completes;
  };
  // A sample on a loop boundary shows the end of the loop just played, not the start of the next:
  // a restart reads 10 after 1 s, not 0. Incremental starts the second loop where the first ended,
  // so 15 and 20 follow.
  const Case cases[] = {
      {LoopType::Restart, 2, {5, 10, 5, 10}, true},
      {LoopType::Yoyo, 2, {5, 10, 5, 0}, true},  // each direction is one loop
      {LoopType::Incremental, 2, {5, 10, 15, 20}, true},
      {LoopType::Yoyo, -1, {5, 10, 5, 0}, false},
      {LoopType::Restart, -1, {5, 10, 5, 10}, false},
  };
  for (const Case& c : cases) {
    value = 0.0f;
    int completions = 0;
    Tween t = AnimateValue(10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&completions] { ++completions; });
    for (float expected : c.at) {
      RunFrames(30);
      EXPECT_NEAR(value, expected, 1e-3f) << "loop type " << static_cast<int>(c.type) << " loops " << c.loops;
    }
    // Ten more seconds show that a finite tween completes just once and an endless one goes on.
    RunFrames(600);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    EXPECT_EQ(t.IsActive(), !c.completes);
    // An endless tween left alive would write the shared value during the next case.
    t.Kill();
  }
}

TEST_F(TweenFixture, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  go->transform()->SetPosition({0, 0, 0});
  Tweens::DoMove(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  RunFrames(15);
  EXPECT_TRUE(go->transform()->position() == Vector3(0, 0, 0)) << "nothing moves during the delay";
  // Moved while the delay still runs. The tween then starts from (0, 4, 0), so half-way to (10, 0,
  // 0) is (5, 2, 0); a start read at creation would give y = 0.
  go->transform()->SetPosition({0, 4, 0});
  RunFrames(15 + 30);  // delay over, then half the tween
  EXPECT_TRUE(Near(go->transform()->position(), {5, 2, 0})) << Str(go->transform()->position());

  int reads = 0;
  value = 1.0f;
  Tweens::To(
      [this, &reads] {
        ++reads;
        return value;
      },
      [this](float v) { value = v; }, 3.0f, 0.5f);
  RunFrames(40);
  EXPECT_EQ(reads, 1) << "the getter is read once, at the start";
  EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenFixture, TweensStepInCreationOrderAndNewOnesWaitForTheNextPass) {
  // Both tweens write the same value, so what is left after a frame comes from the one that
  // stepped last.
  std::vector<std::string> log;
  Tween late;
  auto fromZero = [] { return 0.0f; };
  auto write = [this](float v) { value = v; };
  Tweens::To(fromZero, write, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    log.push_back("first");
    // When this runs the value is 1, written by the first tween. The new tween reads its start
    // only on its first step, after the second has written 2, so half-way to -1 is 2 - 3 · 0.5 =
    // 0.5.
    late = AnimateValue(-1.0f, 1.0f);  // created during the pass
  });
  Tweens::To(fromZero, write, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second"); });
  RunFrames(29);
  EXPECT_NEAR(value, 2.0f * 29.0f / 30.0f, 1e-3f) << "the later tween writes last";
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(value, 2.0f) << "the tween created in the pass has not stepped yet";
  RunFrames(30);
  EXPECT_NEAR(value, 2.0f - 3.0f * 0.5f, 1e-3f);
  EXPECT_TRUE(late.IsActive());
}

TEST_F(TweenFixture, KillingFromCallbacksIsSafeAndFinal) {
  float other = 0.0f;
  int completions = 0;
  Tween victim = Tweens::To([&other] { return other; }, [&other](float v) { other = v; }, 10.0f, 2.0f);
  // Declared before it is assigned, so that the callback can hold a reference to the handle of its
  // own tween. The handles later and quitter below follow the same pattern.
  Tween self;
  self = AnimateValue(1.0f, 0.5f).OnComplete([&] {
    ++completions;
    self.Kill();  // already dead: nothing happens
    // The tween counts as finished before its completion callback runs, so this call must not
    // bring the callback up a second time.
    self.Complete();
    victim.Kill();  // another, still running
  });
  RunFrames(30);
  // The victim was created first and has therefore already stepped in the frame that killed it.
  // That last write is included here, and the value must not change afterwards.
  const float frozen = other;
  RunFrames(120);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(other, frozen);

  // A tween killed by one that steps before it in the same pass does not step again.
  float untouched = 5.0f;
  Tween later;
  // The killer is older, so its update callback runs before the other tween's first step. In the
  // frames after that it calls Kill on a dead handle.
  Tween killer = AnimateValue(2.0f, 1.0f).OnUpdate([&later] { later.Kill(); });
  later = Tweens::To([&untouched] { return untouched; }, [&untouched](float v) { untouched = v; }, 0.0f, 1.0f);
  RunFrames(1);
  EXPECT_EQ(untouched, 5.0f);
  EXPECT_FALSE(later.IsActive());
  EXPECT_TRUE(killer.IsActive());

  // A tween killing itself from its own update stops at once, without completing.
  int selfCompletions = 0;
  Tween quitter;
  quitter = AnimateValue(9.0f, 1.0f).OnUpdate([&quitter] { quitter.Kill(); }).OnComplete([&selfCompletions] {
    ++selfCompletions;
  });
  // Half a second longer than the duration, so a tween that had survived its own kill would have
  // completed by now.
  RunFrames(90);
  EXPECT_EQ(selfCompletions, 0);
}

// Writes into memory owned by its object: a tween that outlived the object would touch freed memory.
struct Fader : Behaviour {
  float alpha = 1.0f;
  int callbacks = 0;
};

TEST_F(TweenFixture, DestroyingTheTargetKillsItsTweensSilently) {
  Fader* fader = go->AddComponent<Fader>();
  int completions = 0;
  auto done = [&completions] { ++completions; };
  Tween move = Tweens::DoMove(go->transform(), {5, 0, 0}, 1.0f).OnComplete(done);
  // This tween only knows two lambdas, so nothing links it to the object until SetTarget does. The
  // moves and scales take the object from the transform they are given.
  Tween fade = Tweens::To([fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0.0f, 1.0f)
                   .SetTarget(go)
                   .OnComplete(done);
  Sequence seq = Sequence::Create();
  // The sequence has no target of its own and dies because its scale entry does. When the object
  // goes, it is still in the interval and the entry has not been reached; its callback would come
  // at 1.25 s and write into the destroyed component.
  seq.AppendInterval(0.75f).Append(Tweens::DoScale(go->transform(), 2.0f, 0.5f)).AppendCallback([fader] {
    ++fader->callbacks;
  });
  seq.OnComplete(done);
  Tween paused = Tweens::DoScale(go->transform(), 3.0f, 1.0f);
  // A paused tween does not step, so it has to be killed by the destruction itself and cannot wait
  // for its next step to notice.
  paused.Pause();

  RunFrames(30);
  GameObject::Destroy(go);
  // Long enough to pass the end of all the running tweens and of the sequence.
  RunFrames(90);
  for (Tween t : {move, fade, Tween(seq), paused}) EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(engine.tweens().SlotsInUse(), 0u) << "their slots are free again";
}

TEST_F(TweenFixture, KillCompleteKillAllPauseAndPlay) {
  int completions = 0;
  Tween t = AnimateValue(4.0f, 1.0f).OnComplete([&completions] { ++completions; });
  RunFrames(10);
  // With true, the tween jumps to its end and reports completion before it dies.
  t.Kill(true);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(completions, 1);

  // Completing an endless tween ends its current loop.
  value = 0.0f;
  Tween endless = AnimateValue(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&completions] { ++completions; });
  RunFrames(90);  // half-way back
  endless.Complete();
  // The current loop is the way back, so its end is 0 and not the target 1.
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(completions, 2);

  GameObject* other = GameObject::Create("other");
  Tween a = Tweens::DoMove(go->transform(), {1, 0, 0}, 1.0f);
  Tween b = AnimateValue(7.0f, 1.0f).SetTarget(go);
  Sequence s = Sequence::Create();
  s.Append(Tweens::DoScale(go->transform(), 2.0f, 1.0f));
  Tween kept = Tweens::DoMove(other->transform(), {1, 0, 0}, 1.0f);
  // Moves get their target from the transform, and b through SetTarget. The scale inside the
  // sequence is not counted separately.
  EXPECT_EQ(Tween::KillAll(go), 3);  // two tweens and the sequence, whose entry dies with it
  for (Tween x : {a, b, Tween(s)}) EXPECT_FALSE(x.IsActive());
  EXPECT_TRUE(kept.IsActive());

  value = 0.0f;
  Tween p = AnimateValue(1.0f, 1.0f);
  RunFrames(15);
  p.Pause();
  EXPECT_FALSE(p.IsPlaying());
  // Time spent paused is not made up: 15 frames before and 45 after the pause add up to the full
  // second.
  RunFrames(60);
  EXPECT_NEAR(value, 0.25f, 1e-3f);
  p.Play();
  RunFrames(45);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(p.IsActive());
}

TEST_F(TweenFixture, StaleHandleStaysDeadAfterItsSlotIsReused) {
  Tween old = AnimateValue(1.0f, 0.1f);
  RunFrames(10);
  ASSERT_FALSE(old.IsActive());
  // The first tween ended after 6 frames and freed its slot, which this one can take over. The old
  // handle must then be recognised as stale and not address the newcomer.
  Tween reuser = AnimateValue(2.0f, 1.0f);
  old.Kill();
  old.Pause();
  // Had this reached the new tween, it would loop for ever and still be active at the last check.
  // A Pause that got through would show in IsPlaying.
  old.SetLoops(-1);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(reuser.IsPlaying());
  RunFrames(60);
  EXPECT_EQ(value, 2.0f);
  EXPECT_FALSE(reuser.IsActive()) << "settings sent through the stale handle must not reach the new tween";
}

TEST_F(TweenFixture, BadSetUpGivesNullHandlesOrSafeValues) {
  EXPECT_TRUE(Tweens::DoMove(nullptr, {1, 2, 3}, 1.0f).IsNull());
  EXPECT_TRUE(Tweens::To(
                  nullptr, [this](float v) { value = v; }, 1.0f, 1.0f)
                  .IsNull());
  Tween none;
  none.SetLoops(3).OnComplete([] {}).Kill(true);  // calls on a null handle do nothing
  EXPECT_FALSE(none.IsActive());

  const float nan = std::nanf("");
  // A negative or NaN duration or delay counts as zero, so both of these tweens finish in the
  // first frame.
  Tween instant = Tweens::DoMove(go->transform(), {1, 2, 3}, -1.0f);
  Tween alsoInstant = AnimateValue(2.0f, nan).SetDelay(nan);
  // An enormous shake count must neither hang nor leave the scale off: after 31 frames the 0.5 s
  // are over and it is back at 1.
  Tween wild = Tweens::DoShakeScale(go->transform(), 0.5f, 1.0f, 2000000000);
  Sequence seq = Sequence::Create();
  // NaN and negative times add nothing to the timeline. A single NaN let through would turn the
  // whole duration into NaN.
  seq.AppendInterval(nan).AppendInterval(-2.0f).Insert(nan, AnimateValue(1.0f, 0.0f));
  EXPECT_EQ(seq.duration(), 0.0f);
  RunFrames(1);
  EXPECT_TRUE(go->transform()->position() == Vector3(1, 2, 3));
  EXPECT_FALSE(instant.IsActive());
  EXPECT_FALSE(alsoInstant.IsActive());
  RunFrames(30);
  EXPECT_FALSE(wild.IsActive());
  EXPECT_TRUE(go->transform()->localScale() == Vector3(1, 1, 1));
}

// Uses TEST and not the fixture, because the fixture creates an engine. The first assertion stops
// the test if an engine is still current, since the later checks would then mean nothing.
TEST(Tweens, WithoutAnEngineNothingIsCreated) {
  ASSERT_EQ(TweenManager::Current(), nullptr);
  GameObject* noObject = nullptr;
  EXPECT_TRUE(Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).IsNull());
  EXPECT_TRUE(Sequence::Create().IsNull());
  EXPECT_EQ(Tween::KillAll(noObject), 0);
}

}  // namespace
