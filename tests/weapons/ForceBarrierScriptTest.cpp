/*
 * Checks the two forms of the force barrier: a wave of fire that grows once from a fixed point,
 * and a barrier that follows the squad and burns or slows zombies within it. Both come from pools
 * and start with their own setter. The barrier keeps a list of the enemies it has slowed, and must
 * give them their speed back when they leave or when it is hidden.
 */
#include <gtest/gtest.h>

#include "squad/SquadTestScene.h"
#include "weapons/ForceBarrierScript.h"

namespace {

using ForceBarrierTest = SquadTestScene;

TEST_F(ForceBarrierTest, AWaveOfFireBurnsEveryZombieItPassesOnce) {
  const Vector3 centre{2, 0, 2};
  struct Standing {
    Vector3 offset;
    float expected;
  };
  // The diagonal zombie is about 8.8 units out, just within the final radius of 9, and the last
  // one at 9.5 is just beyond it.
  const Standing standing[] = {{{0.3f, 0, 0}, 50}, {{0, 0, -4}, 50}, {{-6.2f, 0, 6.2f}, 50}, {{9.5f, 0, 0}, 0}};
  std::vector<EnemyUnitScript*> zombies;
  for (const Standing& s : standing) zombies.push_back(SpawnZombie(centre + s.offset, 1000));
  RunFrames(1);
  ForceBarrierScript* wave = assets->GetAvailableWaveOfFire();
  ASSERT_NE(wave, nullptr);
  ASSERT_TRUE(wave->IsWaveOfFire());
  wave->SetWaveOfFire(centre);
  RunSeconds(0.45);
  EXPECT_NEAR(wave->CurrentRadius(), 4.5f, 0.2f);  // half of its 9 units in half of its 0.9 s
  RunSeconds(0.5);
  for (std::size_t i = 0; i < zombies.size(); ++i)
    EXPECT_EQ(zombies[i]->ReceivedDamageValue(), standing[i].expected) << i;
  EXPECT_FALSE(wave->gameObject()->activeSelf());
}

TEST_F(ForceBarrierTest, ABarrierBurnsTheZombiesInsideItAndSlowsThemWhileTheyStayInside) {
  GameObject* squadRoot = GameObject::Create("SquadRoot");
  EnemyUnitScript* inside = SpawnZombie({3, 0, 0}, 1000);
  EnemyUnitScript* outside = SpawnZombie({0, 0, 6}, 1000);
  const float normalSpeed = inside->CurrentSpeed();
  RunFrames(1);
  ForceBarrierScript* barrier = assets->GetAvailableForceBarrier();
  ASSERT_NE(barrier, nullptr);
  // With 25 damage per tick and no slowing, ticks at 0.5 s and 1.0 s add up to the 50 expected
  // after 1.05 s.
  barrier->SetBarrier(squadRoot->transform(), 25, 0);
  RunSeconds(1.05);
  EXPECT_EQ(inside->ReceivedDamageValue(), 50.0f);  // every 0.5 s
  EXPECT_EQ(outside->ReceivedDamageValue(), 0.0f);
  EXPECT_FLOAT_EQ(inside->CurrentSpeed(), normalSpeed);

  // It follows the squad; set again it only slows, to half the speed.
  squadRoot->transform()->SetPosition({0, 0, 2});
  // With its centre at z = 2 the barrier now also holds the zombie at z = 6, which is 4 units away
  // instead of 6.
  barrier->SetBarrier(squadRoot->transform(), 0, 50);
  RunFrames(3);
  EXPECT_NEAR(barrier->transform()->position().z, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(inside->CurrentSpeed(), normalSpeed * 0.5f);
  EXPECT_FLOAT_EQ(outside->CurrentSpeed(), normalSpeed * 0.5f);
  RunSeconds(1.0);
  EXPECT_EQ(outside->ReceivedDamageValue(), 0.0f);
  outside->transform()->SetPosition({0, 0, 12});  // leaves it
  RunFrames(3);
  EXPECT_FLOAT_EQ(outside->CurrentSpeed(), normalSpeed);
  // No frame runs after this call, so Hide itself must restore the speed of the zombie still
  // inside and empty the list.
  barrier->Hide();
  EXPECT_FLOAT_EQ(inside->CurrentSpeed(), normalSpeed);
  EXPECT_FALSE(barrier->gameObject()->activeSelf());
  EXPECT_TRUE(barrier->SlowedEnemies().empty());
}

}  // namespace
