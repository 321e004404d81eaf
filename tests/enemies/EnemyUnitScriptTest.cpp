/*
 * Tests a single zombie from setup to its return to the pool: health scaling, damage, drops, the
 * elite health bar, freezing, stuns and knock-back. Each test takes zombies through the fixture's
 * Spawn, acts on them directly and lets simulated time run, because sinking, stuns and landing
 * drops need frames to finish. Killed zombies go back to the pool and are handed out again, so
 * several tests rely on setup clearing what the previous life left. Dropped items stay in the
 * world between rounds, so the tests look at the newest one or compare counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/EnemyTestWorld.h"
#include "platform/navigation/NavMeshAgent.h"
#include "services/EffectScript.h"
#include "services/SplashTextScript.h"
#include "squad/UnitsCanvasScript.h"

namespace {

// Real, not squared, distance on the ground plane, so differences in height don't count.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

using EnemyUnitScriptTest = EnemyTestWorld;

TEST_F(EnemyUnitScriptTest, TheSkullLevelFollowsTheScaledHealth) {
  struct Case {
    float multiplier;  // of the base zombie's 100 health
    int skullLevel;
  };
  // Health 100 still gives level 1 and 100.5 gives 2; 300 still gives 2 and 301 gives 3. Both
  // limits belong to the lower level.
  const Case cases[] = {{1.0f, 1}, {1.005f, 2}, {3.0f, 2}, {3.01f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("health " + std::to_string(100.0f * c.multiplier));
    EnemyUnitScript* enemy = Spawn(EnemyType::BaseZombie, {0, 0, 5}, c.multiplier);
    enemy->GetDamage(10000.0f, false, false);
    ASSERT_TRUE(enemy->WasKilled());
    // Skulls from earlier rounds are still listed, and the list is in drop order, so the last
    // entry belongs to this kill.
    const auto skulls = Dropped(DroppedItemType::Skull);
    ASSERT_FALSE(skulls.empty());
    EXPECT_EQ(skulls.back()->ItemLevel(), c.skullLevel);
    RunSeconds(3.0);  // sunk and back in the pool for the next case
  }
}

TEST_F(EnemyUnitScriptTest, HealthScalesFromTheTemplateEveryTimeTheZombieIsReused) {
  EnemyUnitScript* enemy = Spawn(EnemyType::BaseZombie, {0, 0, 5}, 2.0f);
  EXPECT_FLOAT_EQ(enemy->InitialHealthValue(), 200.0f);
  enemy->GetDamage(10000.0f, false, false);
  RunSeconds(3.0);
  ASSERT_FALSE(enemy->gameObject()->activeSelf());
  EXPECT_EQ(catalogue->GetAvailableEnemyUnit(EnemyType::BaseZombie), enemy);
  // The multiplier applies to the template's 100, giving 300. Scaling the health left from the
  // previous life would give 200 * 3 = 600.
  enemy->UnitSetup(3.0f, false, 0.0f);
  EXPECT_FLOAT_EQ(enemy->InitialHealthValue(), 300.0f);
  EXPECT_FLOAT_EQ(enemy->EnemyCurrentHealthValue(), 300.0f);
  EXPECT_FALSE(enemy->WasKilled());
}

TEST_F(EnemyUnitScriptTest, DamageShowsTheTruncatedNumberAndCountsOnce) {
  EnemyUnitScript* enemy = Spawn(EnemyType::BaseZombie, {0, 0, 5});
  struct Counter {
    int kills = 0;
    void OnKilled(EnemyUnitScript*) { ++kills; }
  } counter;
  enemy->OnKilled.Subscribe<&Counter::OnKilled>(&counter);

  // The free text the catalogue hands out next is the one the hit takes.
  SplashTextScript* text = catalogue->GetAvailableSplashText();
  ASSERT_NE(text, nullptr);
  // The text drops the fraction and shows 12, but the health loses the full 12.9.
  enemy->GetDamage(12.9f, false, false);
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->CurrentText(), "-12");
  EXPECT_FLOAT_EQ(enemy->EnemyCurrentHealthValue(), 100.0f - 12.9f);

  // Health stops at zero, but the damage total isn't capped: 12.9 + 90 = 102.9, more than the
  // zombie had. The hit of 50 after death adds nothing.
  enemy->GetDamage(90.0f, false, false);
  enemy->GetDamage(50.0f, false, false);  // already dead: ignored
  EXPECT_EQ(counter.kills, 1);
  EXPECT_FLOAT_EQ(enemy->ReceivedDamageValue(), 102.9f);
  EXPECT_EQ(enemy->EnemyCurrentHealthValue(), 0.0f);
  enemy->OnKilled.Unsubscribe<&Counter::OnKilled>(&counter);
}

TEST_F(EnemyUnitScriptTest, ElitesDropAChestAndAHealthPickUpUnlessTheyAreTheLastEnemy) {
  struct Case {
    bool isLastEnemy;
    int skullLevel;
    std::size_t healthPickUps;
  };
  // Level 4 is the chest, dropped with one health pick-up. The same elite as the last enemy drops
  // a level 3 skull and no pick-up.
  const Case cases[] = {{false, 4, 1}, {true, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isLastEnemy ? "last enemy" : "from a spawn point");
    // Pick-ups from an earlier round may still lie on the ground, so only the difference counts.
    const std::size_t healthBefore = Dropped(DroppedItemType::HealthUp).size();
    EnemyUnitScript* elite = Spawn(EnemyType::Strongman, {3, 0, 3}, 1.0f, c.isLastEnemy);
    ASSERT_TRUE(elite->IsElite());
    elite->GetDamage(100000.0f, false, false);
    const auto skulls = Dropped(DroppedItemType::Skull);
    ASSERT_FALSE(skulls.empty());
    EXPECT_EQ(skulls.back()->ItemLevel(), c.skullLevel);
    if (c.skullLevel == 4) {
      EXPECT_EQ(skulls.back()->ExperienceChestValue(), 0.0f);
    }
    EXPECT_EQ(Dropped(DroppedItemType::HealthUp).size() - healthBefore, c.healthPickUps);
  }
}

TEST_F(EnemyUnitScriptTest, ElitesCarryAHealthBarUntilTheyDie) {
  EnemyUnitScript* plain = Spawn(EnemyType::BaseZombie, {0, 0, 4});
  EXPECT_EQ(plain->UnitCanvas(), nullptr);
  EnemyUnitScript* elite = Spawn(EnemyType::Strongman, {2, 0, 4}, 2.0f);
  UnitsCanvasScript* bar = elite->UnitCanvas();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsHasTarget());
  // A quarter of the scaled health is taken, so the bar stands at 0.75 whatever the multiplier.
  elite->GetDamage(elite->InitialHealthValue() * 0.25f, false, false);
  EXPECT_NEAR(bar->HealthFill(), 0.75f, 1e-4f);
  elite->GetDamage(elite->InitialHealthValue(), false, false);
  // Death breaks the link on both sides: the zombie lets go of the bar and the bar loses its
  // target, ready for another owner.
  EXPECT_EQ(elite->UnitCanvas(), nullptr);
  EXPECT_FALSE(bar->IsHasTarget());  // back in its pool
}

TEST_F(EnemyUnitScriptTest, DropsLandOnTheMeshWithinTheDropRadiusAtTheZombiesHeight) {
  for (int i = 0; i < 20; ++i) {
    // x cycles through -18.5, -16.5 and -14.5 while z runs from -10 to 9. The nearest column is
    // 1.5 units from the edge at -20, so a random drop could fall outside the mesh if it weren't
    // corrected.
    const Vector3 at{-18.5f + 2.0f * (i % 3), 0.0f, -10.0f + i};  // near the west edge of the ground
    EnemyUnitScript* enemy = Spawn(EnemyType::BaseZombie, at);
    ASSERT_NE(enemy, nullptr) << i;
    enemy->GetDamage(1000.0f, false, false);
  }
  RunSeconds(1.5);  // every jump has landed
  const auto skulls = Dropped(DroppedItemType::Skull);
  ASSERT_EQ(skulls.size(), 20u);
  for (DroppedItemScript* skull : skulls) {
    const Vector3 p = skull->PlacePoint();
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_GE(p.x, -20.0f - 2.0f);
    EXPECT_NEAR(p.y, 0.0f, 0.01f);  // the zombie's own height on the mesh
    // After the jump the skull must rest at the place point chosen for it, not merely near the
    // zombie.
    EXPECT_LT(Flat(skull->transform()->position(), p), 1e-3f);
  }
}

TEST_F(EnemyUnitScriptTest, AZombieKilledWhileFrozenSinksOnlyOnceTheFreezeEnds) {
  EnemyUnitScript* enemy = Spawn(EnemyType::BaseZombie, {0, 0, 6});
  enemy->Freeze();
  EXPECT_TRUE(enemy->IsFreezing());
  RunSeconds(0.5);
  // The kill comes 0.5 s into a freeze of 1 s. The wait of 1 s and the sinking of 1 s begin when
  // the freeze ends, so the body leaves 2.5 s after the kill.
  enemy->GetDamage(1000.0f, false, false);
  ASSERT_TRUE(enemy->WasKilled());
  // A plain death returns the body to its pool 2 s after it (1 s wait, then 1 s of sinking);
  // frozen, the clock starts when the freeze ends, 0.5 s after the kill.
  RunSeconds(2.1);
  EXPECT_TRUE(enemy->gameObject()->activeSelf());
  // At 2.1 s after the kill, about 0.6 s of sinking have passed: the body is already below the
  // ground but still active. The next 0.5 s carry it past 2.5 s.
  EXPECT_LT(enemy->transform()->position().y, -1.0f);
  RunSeconds(0.5);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
}

TEST_F(EnemyUnitScriptTest, ElitesAreSlowedByStunsOtherThanOneSecondAndByFreezing) {
  struct Case {
    EnemyType type;
    float stun;
    bool stunned;
    float speedFactor;
  };
  // An elite is fully stunned by exactly 1 s; with 2 s it keeps moving at half speed instead. An
  // ordinary zombie is stopped by the same 2 s.
  const Case cases[] = {{EnemyType::Strongman, 1.0f, true, 0.0f},
                        {EnemyType::Strongman, 2.0f, false, 0.5f},
                        {EnemyType::BaseZombie, 2.0f, true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " stunned for " + std::to_string(c.stun));
    EnemyUnitScript* enemy = Spawn(c.type, {2, 0, 2});
    const float speed = enemy->Data()._speedValue;
    enemy->Stun(c.stun);
    EXPECT_EQ(enemy->IsStunned(), c.stunned);
    EXPECT_FLOAT_EQ(enemy->CurrentSpeed(), speed * c.speedFactor);
    // The slight excess over the duration lets the effect expire; both the stun and the slowdown
    // must then be gone.
    RunSeconds(c.stun + 0.05);
    EXPECT_FALSE(enemy->IsStunned());
    EXPECT_FALSE(enemy->IsDecelerated());
    enemy->RemoveUnit();
  }
  EnemyUnitScript* elite = Spawn(EnemyType::Strongman, {2, 0, 2});
  // Freezing an elite halves the speed of its processes instead of stopping it, and wears off
  // after about 1 s.
  elite->Freeze();
  EXPECT_FALSE(elite->IsFreezing());
  EXPECT_TRUE(elite->IsDecelerated());
  EXPECT_FLOAT_EQ(elite->UnitProcessesSpeed(), 0.5f);
  RunSeconds(1.05);
  EXPECT_FLOAT_EQ(elite->UnitProcessesSpeed(), 1.0f);
}

TEST_F(EnemyUnitScriptTest, AKnockBackLastsLongerForStrongerImpulses) {
  struct Case {
    float impulse;
    double duration;
  };
  // Four times the impulse lasts twice as long, 0.5 s against 0.25 s, and the distance covered
  // equals the impulse: 1 or 4 units.
  const Case cases[] = {{1.0f, 0.25}, {4.0f, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE("impulse " + std::to_string(c.impulse));
    EnemyUnitScript* enemy = Spawn(EnemyType::BaseZombie, {0, 0, 0});
    RunFrames(2);
    const Vector3 start = enemy->transform()->position();
    const Vector3 back = enemy->transform()->forward() * -1.0f;
    enemy->ImpulseBack(c.impulse);
    // The last frame in which the zombie still moved.
    const double began = Time::time();
    double lastMove = began;
    Vector3 previous = start;
    // The loop goes on after the push has ended, so lastMove settles on the last frame with real
    // movement.
    for (int frame = 0; frame < 60; ++frame) {
      RunFrames(1);
      const Vector3 now = enemy->transform()->position();
      if (Flat(now, previous) > 1e-5f) lastMove = Time::time();
      previous = now;
    }
    // Movement is seen once per frame, so the measured end can be off by up to one frame.
    EXPECT_NEAR(lastMove - began, c.duration, kFrame + 1e-4);
    EXPECT_NEAR(Flat(previous, start), c.impulse, 0.05f);
    // A positive dot product with the backward direction shows that the zombie was pushed away
    // from where it faced; the distance alone wouldn't tell.
    EXPECT_GT((previous - start).x * back.x + (previous - start).z * back.z, 0.0f);
    enemy->RemoveUnit();
  }
}

}  // namespace
