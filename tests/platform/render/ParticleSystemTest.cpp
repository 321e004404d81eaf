/*
 * Plays particle systems frame by frame and checks emission, lifetime, stopping, time scale and
 * motion. The fixture owns the engine, makes systems that stay silent until a test sets them up,
 * and turns seconds into frames. Emit adds particles directly, whereas rates and bursts need Play
 * and running frames.
 */
#include <gtest/gtest.h>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleFixture : public ::testing::Test {
 protected:
  // The time scale is global, so a test that pauses the game would freeze those after it.
  void TearDown() override { Time::SetTimeScale(1.0f); }

  // A system that emits nothing by itself until a case sets it up.
  ParticleSystem* MakeSystem() {
    // Created inactive so that `playOnAwake` is already false when activation would start the
    // system.
    GameObject* go = GameObject::Create("effect", false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    go->SetActive(true);
    return ps;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, 0.5 s could come out just below 30
    // frames and be cut to 29.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) _engine.Frame(kFrame);
  }

  Engine _engine;
};

TEST_F(ParticleFixture, ThePoolNeverGrowsPastItsCapacity) {
  ParticleSystem* ps = MakeSystem();
  ps->maxParticles = 50;
  ps->startLifetime = 10.0f;
  EXPECT_EQ(ps->Emit(30), 30);
  EXPECT_EQ(ps->Emit(30), 20);  // only what fits
  EXPECT_EQ(ps->particleCount(), 50);
  // Asks for about 500 more particles in half a second while the pool is already full at 50.
  ps->rateOverTime = 1000.0f;
  ps->Play();
  const std::size_t reserved = ps->particles().capacity();
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 50);
  EXPECT_EQ(ps->particles().capacity(), reserved);  // the pool was never reallocated
}

TEST_F(ParticleFixture, EmissionFollowsTheCycle) {
  struct Case {
    const char* name;
    bool loop;
    float rate;
    int burst;      // particles at the start of each cycle
    float seconds;  // simulated after Play
    int expected;   // particles alive (lifetime outlasts the run)
  };
  // Cycles last 1 s. Bursts fall at 0, 1 and 2 s within a run of 2.5 s, giving 3 × 10 = 30;
  // without looping the rate stops after one cycle at 20.
  const Case cases[] = {
      {"one cycle of rate", false, 20.0f, 0, 3.0f, 20},
      {"rate over three cycles", true, 20.0f, 0, 3.0f, 60},
      {"a burst per cycle", true, 0.0f, 10, 2.5f, 30},
      {"a burst once without loop", false, 0.0f, 10, 2.5f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = MakeSystem();
    ps->duration = 1.0f;
    ps->loop = c.loop;
    ps->rateOverTime = c.rate;
    ps->startLifetime = 100.0f;
    ps->maxParticles = 1000;
    if (c.burst > 0) ps->AddBurst(0.0f, c.burst);
    ps->Play();
    Run(c.seconds);
    // One particle of slack, since a frame may land just before or after the moment one is due.
    EXPECT_NEAR(ps->particleCount(), c.expected, 1);
    EXPECT_EQ(ps->isEmitting(), c.loop);
    GameObject::Destroy(ps->gameObject());
  }
}

TEST_F(ParticleFixture, AFinishedCyclePlaysUntilItsLastParticleDies) {
  ParticleSystem* ps = MakeSystem();
  ps->loop = false;
  ps->duration = 0.2f;
  ps->startLifetime = 0.5f;
  ps->AddBurst(0.0f, 5);
  ps->Play();
  // At 0.3 s the 0.2 s cycle is over, but the burst from its start lives until about 0.5 s. At 0.8
  // s it is gone and playing ends with it.
  Run(0.3f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleFixture, StopKeepsParticlesUnlessCleared_DisablingClears) {
  ParticleSystem* ps = MakeSystem();
  ps->startLifetime = 10.0f;
  ps->Emit(8);
  ps->Play();
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 8);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(8);
  ps->gameObject()->SetActive(false);  // back to a pool
  EXPECT_EQ(ps->particleCount(), 0);
  ps->playOnAwake = true;
  ps->gameObject()->SetActive(true);  // taken from the pool again
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleFixture, RealTimeSystemsMoveWhileTheGameIsPaused) {
  ParticleSystem* gameTime = MakeSystem();
  ParticleSystem* realTime = MakeSystem();
  realTime->useRealTime = true;
  for (ParticleSystem* ps : {gameTime, realTime}) {
    ps->startLifetime = 10.0f;
    ps->startSpeed = 4.0f;
    ps->Emit(1);
  }
  Time::SetTimeScale(0.0f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(gameTime->particles()[0].age, 0.0f);
  EXPECT_NEAR(realTime->particles()[0].age, 0.5f, 1e-3f);
  // At 4 m/s the particle covers about 2 m in half a second of real time, though game time stands
  // still.
  EXPECT_GT(realTime->particles()[0].position.magnitude(), 0.5f);
}

TEST_F(ParticleFixture, GravityPullsParticlesDownAndAConeOpensAlongForward) {
  ParticleSystem* ps = MakeSystem();
  ps->gameObject()->transform()->SetEulerAngles({0, 90, 0});  // forward is +x
  ps->coneAngle = 10.0f;
  ps->radius = 0.0f;
  ps->startLifetime = 10.0f;
  ps->maxParticles = 100;
  ps->Emit(100);
  for (const auto& p : ps->particles()) {
    EXPECT_GT(p.velocity.x, 0.0f);
    // A direction tilted 10° from forward has a sideways share of tan 10° ≈ 0.176, just under the
    // limit.
    EXPECT_LT(std::fabs(p.velocity.y), p.velocity.x * 0.2f);
  }
  ps->gravity = 9.81f;
  Run(1.0f);
  // One second of gravity alone gives a drop of about 4.9 m; the limit of 2 leaves room for
  // particles that started slightly upwards.
  for (const auto& p : ps->particles()) EXPECT_LT(p.position.y, -2.0f);
}

}  // namespace
