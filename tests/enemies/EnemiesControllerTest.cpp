/*
 * Exercises the zombie registry: effects and queries over an area, registration, the kill count
 * and the end of a level. Zombies come from the fixture's Spawn, which takes them from the pool,
 * places them, sets them up and registers them, so the registry can then reach them by position.
 * Radii are passed squared throughout. The last tests start a level, announce the squad's first
 * movement and then end the level, directly through the registry or through the game manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemyTestWorld.h"

namespace {

using EnemiesControllerTest = EnemyTestWorld;

TEST_F(EnemiesControllerTest, AreaEffectsReachTheZombiesInsideTheSquaredRadius) {
  // Squared distances from the origin: 4, 6.25, 9 (just outside 6.25).
  EnemyUnitScript* near = Spawn(EnemyType::BaseZombie, {2, 0, 0});
  // At 2.5 units the squared distance is exactly the 6.25 passed below, which pins the comparison
  // as inclusive.
  EnemyUnitScript* edge = Spawn(EnemyType::BaseZombie, {0, 0, 2.5f});
  EnemyUnitScript* far = Spawn(EnemyType::BaseZombie, {-3, 0, 0});
  // It stands well inside the radius, at squared distance 4, so only its immunity can explain why
  // it isn't frozen.
  EnemyUnitScript* immune = Spawn(EnemyType::BulldemonBoss, {0, 0, -2});
  RunFrames(1);
  ASSERT_TRUE(immune->CCImmune());

  registry->FreezeByDistance({0, 0, 0}, 6.25f);
  EXPECT_TRUE(near->IsFreezing());
  EXPECT_TRUE(edge->IsFreezing());
  EXPECT_FALSE(far->IsFreezing());
  EXPECT_FALSE(immune->IsFreezing());
  EXPECT_FALSE(immune->IsDecelerated());

  RunSeconds(1.1);
  // The squared radius 9 now takes in the zombie 3 units away. Ordinary zombies get the first
  // duration, 2 s, and elites the second, 1 s.
  registry->MakeStunByDistance({0, 0, 0}, 9.0f, 2.0f, 1.0f);
  EXPECT_TRUE(far->IsStunned());
  EXPECT_TRUE(immune->IsStunned());  // the elite duration, exactly 1 s: a full stun
  // After 1.1 s the elite's stun has run out, while the ordinary one has about 0.9 s left.
  RunSeconds(1.1);
  EXPECT_FALSE(immune->IsStunned());
  EXPECT_TRUE(far->IsStunned());

  registry->MakeDamageByDistance({0, 0, 0}, 6.25f, 30.0f);
  EXPECT_FLOAT_EQ(near->ReceivedDamageValue(), 30.0f);
  EXPECT_FLOAT_EQ(edge->ReceivedDamageValue(), 30.0f);
  EXPECT_FLOAT_EQ(far->ReceivedDamageValue(), 0.0f);
  EXPECT_EQ(registry->GetAmountOfEnemiesByDistance({0, 0, 0}, 6.25f), 3);
}

TEST_F(EnemiesControllerTest, NearestAndWeakestQueriesGiveTiesToTheLaterZombie) {
  EXPECT_EQ(registry->GetNearestEnemyFromPoint({0, 0, 0}), nullptr);
  EnemyUnitScript* a = Spawn(EnemyType::BaseZombie, {3, 0, 0});
  EnemyUnitScript* b = Spawn(EnemyType::BaseZombie, {0, 0, 3});
  EnemyUnitScript* c = Spawn(EnemyType::BaseZombie, {6, 0, 0});
  RunFrames(1);
  // The zombies at (3, 0, 0) and (0, 0, 3) are equally far away, and the one registered later
  // wins.
  EXPECT_EQ(registry->GetNearestEnemyFromPoint({0, 0, 0}), b->transform());
  EXPECT_EQ(registry->GetNearestEnemyFromPoint({6, 0, 0}), c->transform());

  // All three have full health and lie within squared distance 100, so the tie again goes to the
  // last one, even though it is the farthest.
  EXPECT_EQ(registry->GetNearestEnemyWithMinHealth({0, 0, 0}, 100.0f), c->transform());
  a->GetDamage(40.0f, false, false);
  EXPECT_EQ(registry->GetNearestEnemyWithMinHealth({0, 0, 0}, 100.0f), a->transform());
  EXPECT_EQ(registry->GetNearestEnemyWithMinHealth({0, 0, 0}, 9.0f), a->transform());
  // Only the zombie on the spot is within squared distance 1, so the weaker one out of reach
  // doesn't count.
  EXPECT_EQ(registry->GetNearestEnemyWithMinHealth({6, 0, 0}, 1.0f), c->transform());
  b->GetDamage(1000.0f, false, false);  // killed zombies are skipped by every query
  // The query starts at the dead zombie's own place; of the living, squared distance 18 beats 45.
  EXPECT_EQ(registry->GetNearestEnemyFromPoint({0, 0, 3}), a->transform());
  EXPECT_EQ(registry->GetAmountOfEnemiesByDistance({0, 0, 0}, 100.0f), 2);
}

TEST_F(EnemiesControllerTest, ZombiesAreRegisteredOnceAndFoundByTheirTransform) {
  EnemyUnitScript* enemy = Spawn(EnemyType::SmallZombie, {1, 0, 1});
  // Spawn has already registered this zombie, so the second call must leave the list at one entry.
  registry->AddEnemyToArmyList(enemy);
  EXPECT_EQ(registry->EnemiesArmy().size(), 1u);
  EXPECT_EQ(registry->GetEnemyComponent(enemy->transform()), enemy);
  EXPECT_EQ(registry->GetEnemyComponent(squad->transform()), nullptr);
  // Going back to the pool doesn't take the zombie off the list, which is why registering it again
  // after reuse must not add a duplicate.
  enemy->RemoveUnit();
  EnemyUnitScript* again = Spawn(EnemyType::SmallZombie, {2, 0, 2});
  EXPECT_EQ(again, enemy);  // the pool hands the same zombie out again
  EXPECT_EQ(registry->EnemiesArmy().size(), 1u);
}

TEST_F(EnemiesControllerTest, KillsAreCountedAndAnnounced) {
  struct Listener {
    std::vector<int> totals;
    void OnKills(int total) { totals.push_back(total); }
  } listener;
  EnemiesController::onIncreasedKillsAmount.Subscribe<&Listener::OnKills>(&listener);
  registry->WasKilledEnemy();
  registry->WasKilledEnemy();
  // The event is static and outlives this test, so the local listener has to leave it before going
  // out of scope.
  EnemiesController::onIncreasedKillsAmount.Unsubscribe<&Listener::OnKills>(&listener);
  EXPECT_EQ(listener.totals, (std::vector<int>{1, 2}));
  EXPECT_EQ(registry->KilledEnemiesAmount(), 2);
}

TEST_F(EnemiesControllerTest, TheLevelsEndStopsEveryZombieWhereItStands) {
  EnemyUnitScript* a = Spawn(EnemyType::BaseZombie, {3, 0, 0});
  EnemyUnitScript* b = Spawn(EnemyType::BaseZombie, {0, 0, 3});
  registry->StartLevel();
  PlayerControllerScript::onPlayerStartedMovementOnLevel.Invoke();
  RunFrames(2);
  registry->LevelIsEnd();
  EXPECT_TRUE(a->IsStopped());
  EXPECT_TRUE(b->IsStopped());
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(registry->LevelStarted());
  EXPECT_EQ(registry->KilledEnemiesAmount(), 0);
}

TEST_F(EnemiesControllerTest, TheGameManagersLevelEndStopsTheZombiesAndOnlyAWinStandsTheSquadDown) {
  for (bool win : {false, true}) {
    SCOPED_TRACE(win ? "win" : "loss");
    game->RestartParams();
    PlayerUnitScript* unit = Join(WeaponType::Pistol, {0, 0, -3});
    EnemyUnitScript* zombie = Spawn(EnemyType::BaseZombie, {3, 0, 0});
    registry->StartLevel();
    PlayerControllerScript::onPlayerStartedMovementOnLevel.Invoke();
    RunFrames(2);
    if (win) {
      game->WinLevel();
    } else {
      game->LoseLevel();
    }
    EXPECT_TRUE(zombie->IsStopped());
    EXPECT_FALSE(registry->LevelStarted());
    // On a loss the unit is still alive, since nothing has hurt it in these two frames.
    EXPECT_EQ(unit->WasKilled(), win);  // a won level zeroes every unit
  }
}

}  // namespace
