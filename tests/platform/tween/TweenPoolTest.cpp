/*
 * Loads the tween pool with a steady mix of new, finished, completed and killed tweens and checks
 * that its capacity stops growing and that no slot stays in use. Only counts are compared; where
 * the objects end up does not matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace tween_test;

TEST_F(TweenFixture, SteadyPlayReusesThePoolAndLeaksNoSlot) {
  Random::InitState(5);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 8; ++i) objects.push_back(GameObject::Create("o"));
  int callbacks = 0;
  // Each frame, what a busy level does: moves, a jump finished early, a killed fade, a sequence
  // with a callback.
  auto play = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      // The fixture's frame counter picks the object and drives the modulo conditions below, so
      // the pattern goes on across both calls of play instead of starting over.
      Transform* t = objects[static_cast<std::size_t>(frame % 8)]->transform();
      Tweens::DoMove(t, {Random::Range(-5.0f, 5.0f), 0, 0}, Random::Range(0.1f, 0.6f));
      Tween jump = Tweens::DoJump(t, {0, 0, 1}, 1.0f, 1, 0.5f);
      if (frame % 7 == 0) jump.Complete();
      Tween fade = AnimateValue(1.0f, 1.0f).SetTarget(t->gameObject());
      if (frame % 3 == 0) fade.Kill();
      Sequence seq = Sequence::Create();
      seq.Append(Tweens::DoScale(t, 1.2f, 0.2f)).AppendInterval(0.1f).AppendCallback([&callbacks] { ++callbacks; });
      RunFrames(1);
    }
  };
  // Warm-up: the longest tween lasts 60 frames, so after 300 frames as many end as begin and the
  // capacity measured next is that of steady play.
  play(300);
  const std::size_t capacity = engine.tweens().capacity();
  play(3000);
  EXPECT_EQ(engine.tweens().capacity(), capacity);
  // The callback comes 0.3 s after its sequence starts, so of the 3300 sequences only those of the
  // last few frames are still waiting.
  EXPECT_GT(callbacks, 3000);
  RunFrames(120);  // everything finishes
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
  EXPECT_EQ(engine.tweens().SlotsInUse(), 0u);
}

}  // namespace
