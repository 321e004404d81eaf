/*
 * Runs the tweens that act on a transform and compares the object's pose with values worked out by
 * hand. Jumps and rotations are sampled at fixed frames, while punches and shakes are judged by
 * their widest swing and their exact return to the start. Shakes draw on the shared random
 * generator, so the tests seed it before starting them. The last test mixes a tween with a
 * component that writes the same transform in its own update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace tween_test;

TEST_F(TweenFixture, JumpArcsPeakBetweenLandingsAndEndOnThePoint) {
  struct Case {
    int jumps;
    float power;
    float heightAt[3];  // y after 1/4, 1/2 and 3/4 of the jump
  };
  // From height 1 down to 0: the line under the arcs sinks while the arcs rise from it.
  const Case cases[] = {{1, 3.0f, {0.75f + 2.1213203f, 0.5f + 3.0f, 0.25f + 2.1213203f}},
                        {2, 2.0f, {0.75f + 2.0f, 0.5f, 0.25f + 2.0f}}};
  for (const Case& c : cases) {
    const Vector3 end{4.0f, 0.0f, -2.0f};
    go->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    Tween jump = Tweens::DoJump(go->transform(), end, c.power, c.jumps, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 3; ++i) {
      RunFrames(15);
      const Vector3 p = go->transform()->position();
      EXPECT_NEAR(p.y, c.heightAt[i], 1e-3f) << c.jumps << " jumps, quarter " << i + 1;
      // Sideways the motion is linear: 4 units in 4 quarters, so 1, 2 and 3 at the samples.
      EXPECT_NEAR(p.x, 1.0f * static_cast<float>(i + 1), 1e-3f);
    }
    RunFrames(15);
    // Compared with == and not within a tolerance: the last frame has to set the end point itself,
    // without rounding left over from the arcs.
    EXPECT_TRUE(go->transform()->position() == end) << Str(go->transform()->position());
    EXPECT_FALSE(jump.IsActive());
  }
}

TEST_F(TweenFixture, RotationTakesTheShortWayOrAddsFullTurns) {
  Transform* t = go->transform();
  // From 350 to 10 degrees is 20 the short way, through 0. Interpolating the raw angles would go
  // back through 180.
  t->SetLocalRotation(Quaternion::Euler(0, 350, 0));
  Tweens::DoRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  RunFrames(30);
  EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::identity()), 0.01f) << "half-way through 0, not 180";
  RunFrames(30);
  EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 10, 0)), 1e-3f);

  // A target of -360 degrees is the same orientation as the start, so a short-way rotation would
  // not move at all. LocalAxisAdd treats it as an angle to travel.
  t->SetLocalRotation(Quaternion::identity());
  Tween spin =
      Tweens::DoLocalRotate(t, {0, -360, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
  struct Sample {
    int frames;
    float yaw;
  };
  // The steps add up to 30 frames and then 600 more. Those are ten whole turns of 60 frames, so
  // the yaw is back at -180. The sample at -90 is the one that shows the direction, because -180
  // and 180 are the same rotation.
  for (Sample s : {Sample{15, -90.0f}, Sample{15, -180.0f}, Sample{600, -180.0f}}) {
    RunFrames(s.frames);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, s.yaw, 0)), 0.05f) << "frame " << frame;
  }
  EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweenFixture, PunchesAndShakesSwingWithinTheirStrengthAndReturnToTheStart) {
  // Both members are plain function pointers, so one loop can drive position and scale alike. The
  // lambdas assigned to them must not capture, which is why they repeat the strength {1, 2, 0} as
  // a literal.
  struct Case {
    const char* name;
    Tween (*start)(Transform*);
    Vector3 (*read)(const Transform*);
    Vector3 strength;
  };
  const Vector3 strength{1.0f, 2.0f, 0.0f};
  auto localPosition = [](const Transform* t) { return t->localPosition(); };
  auto localScale = [](const Transform* t) { return t->localScale(); };
  const Case cases[] = {
      {"punch position",
       [](Transform* t) {
         return Tweens::DoPunchPosition(t, {1, 2, 0}, 1.0f, 6, 0.5f);
       },
       localPosition, strength},
      {"punch scale",
       [](Transform* t) {
         return Tweens::DoPunchScale(t, {1, 2, 0}, 1.0f);
       },
       localScale, strength},
      {"shake position",
       [](Transform* t) {
         return Tweens::DoShakePosition(t, 1.0f, {1, 2, 0}, 8);
       },
       localPosition, strength},
      {"shake scale",
       [](Transform* t) {
         return Tweens::DoShakeScale(t, 1.0f, {1, 2, 0}, 5, 90.0f, false);
       },
       localScale, strength},
  };
  // Seeding makes the shakes the same on each run, so the lower limit on the swing below cannot
  // pass or fail by chance.
  Random::InitState(3);
  for (const Case& c : cases) {
    Transform* t = go->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({1, 1, 1});
    const Vector3 start = c.read(t);
    Tween tween = c.start(t);
    Vector3 widest{};
    // The 60 steps cover the whole second the tweens last, including the final frame that puts the
    // value back.
    for (int i = 0; i < 60; ++i) {
      RunFrames(1);
      const Vector3 d = c.read(t) - start;
      widest = {std::max(widest.x, std::fabs(d.x)), std::max(widest.y, std::fabs(d.y)),
                std::max(widest.z, std::fabs(d.z))};
    }
    EXPECT_FALSE(tween.IsActive()) << c.name;
    EXPECT_TRUE(c.read(t) == start) << c.name << " ends at " << Str(c.read(t));
    // The strength {1, 2, 0} has length √5 ≈ 2.24, so the widest swings must together exceed about
    // 0.67. Without this a tween that did nothing would pass the other checks.
    EXPECT_GT(widest.magnitude(), 0.3f * c.strength.magnitude()) << c.name << " barely moved";
    EXPECT_LE(widest.x, c.strength.x + 1e-4f) << c.name;
    EXPECT_LE(widest.y, c.strength.y + 1e-4f) << c.name;
    EXPECT_EQ(widest.z, 0.0f) << c.name << ": an axis of no strength stays put";
  }
}

TEST(Tweens, ShakeIsReproducibleFromTheSeed) {
  // Each run has an engine and an object of its own, so that the seed is the only thing that
  // differs between two traces.
  auto run = [](uint64_t seed) {
    Engine engine;
    GameObject* go = GameObject::Create("shaken");
    Random::InitState(seed);
    Tweens::DoShakePosition(go->transform(), 0.5f, 1.0f);
    std::vector<float> trace;
    for (int i = 0; i < 30; ++i) {
      engine.Frame(kFrame);
      const Vector3 p = go->transform()->localPosition();
      trace.insert(trace.end(), {p.x, p.y, p.z});
    }
    return trace;
  };
  EXPECT_EQ(run(11), run(11));
  EXPECT_NE(run(11), run(12));
}

// Game code that moves the object sideways every frame while a height tween runs.
struct Drifter : Behaviour {
  void Update() override {
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x + 1.0f, p.y, p.z - 1.0f});
  }
};

TEST_F(TweenFixture, HeightTweenLeavesTheOtherAxesToTheGame) {
  go->AddComponent<Drifter>();
  go->transform()->SetLocalPosition({0, 0, 0});
  Tweens::DoLocalMoveY(go->transform(), -2.0f, 1.0f);
  RunFrames(60);
  // 60 updates move x by +60 and z by -60. A tween that wrote a whole vector remembered from its
  // start would pull both back to 0.
  EXPECT_TRUE(go->transform()->localPosition() == Vector3(60, -2, -60)) << Str(go->transform()->localPosition());
}

}  // namespace
