/*
 * Follows one spawn point through its life: asleep, running, paused, finished and armed again. The
 * fixture writes a layout with that single point, builds and starts the level, starts the registry
 * and then announces the squad's first movement, without which the point stays idle. The tests
 * drive it by moving the squad along one axis and by killing spawned zombies, then run frames so
 * that the point can react. Distances to the squad decide starting, pausing and re-arming, while
 * active time decides when it finishes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EnemiesSpawnPointScript.h"
#include "enemies/LayoutTestWorld.h"

namespace {

// One base-zombie point at the origin, 10 units across: it starts within 5 units (squared 25)
// and pauses beyond sqrt(30), about 5.48 units.
struct EnemiesSpawnPointScriptTest : LayoutTestWorld {
  EnemiesSpawnPointScriptTest() {
    nlohmann::json layout = OpenLayout();
    layout["enemiesSpawnPoints"] = nlohmann::json::parse(R"([
      {"position": [0, 0, 0], "activationDiameter": 10, "enemyType": "BaseZombie", "enemiesCount": 4,
       "spawnPeriodicity": 4, "spawnDuration": 20, "minLeftEnemies": 2}
    ])");
    // The layout must be on disk before StartLayout, which builds the level from it.
    WriteLevel1(layout);
    level = StartLayout();
    point = level->EnemiesSpawnPoints().front();
    registry->StartLevel();
    PlayerControllerScript::onPlayerStartedMovementOnLevel.Invoke();
  }

  void PutSquadAt(float distance) { squad->transform()->SetPosition({distance, 0.0f, 0.0f}); }

  // Kills the first zombie on the point's list. A dead zombie leaves the list at once, so repeated
  // calls hit different ones. A failed assertion here ends only this helper, not the calling test.
  void KillOne() {
    ASSERT_FALSE(point->SpawnedEnemies().empty());
    EnemyUnitScript* enemy = point->SpawnedEnemies().front().get();
    ASSERT_NE(enemy, nullptr);
    enemy->GetDamage(1000.0f, false, false);
  }

  LevelSampleScript* level = nullptr;
  EnemiesSpawnPointScript* point = nullptr;
};

TEST_F(EnemiesSpawnPointScriptTest, WakesWithinHalfItsScaleAndPausesBeyondTheWiderRadius) {
  EXPECT_FLOAT_EQ(point->RequiredDistanceToPlayerForStart(), 25.0f);
  EXPECT_FLOAT_EQ(point->RequiredDistanceToPlayerForPause(), 30.0f);
  struct Step {
    float distance;
    bool started;
    bool paused;
  };
  // Squared, 4.9 gives 24.01 and starts the point, while 5.1 gives 26.01 and doesn't. Between the
  // limits 25 and 30, 5.3 (28.09) keeps whatever state came before; 5.6 (31.36) pauses.
  const Step steps[] = {
      {20.0f, false, false}, {5.1f, false, false},
      {4.9f, true, false},   {5.3f, true, false},  // between the radii a running point keeps running
      {5.6f, true, true},    {5.3f, true, true},   // ... and a paused one stays paused
      {4.0f, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("squad at " + std::to_string(s.distance));
    PutSquadAt(s.distance);
    RunFrames(2);
    EXPECT_EQ(point->IsStarted(), s.started);
    EXPECT_EQ(point->IsPaused(), s.paused);
  }
  // Pausing and resuming must not bring a second batch: the first four are still all there is.
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 4);
}

TEST_F(EnemiesSpawnPointScriptTest, RefillsAtTheFirstTickAfterAKillLeavesAtMostTheMinimum) {
  PutSquadAt(0.0f);
  RunFrames(1);
  ASSERT_EQ(point->SpawnedEnemiesAmount(), 4);
  for (const Ref<EnemyUnitScript>& spawned : point->SpawnedEnemies()) {
    const EnemyUnitScript* enemy = spawned.get();
    ASSERT_NE(enemy, nullptr);
    // A zombie may appear up to 4.99 * 1.2 = 5.988 units from the point on this axis; the small
    // extra allows for float rounding.
    EXPECT_LE(std::fabs(enemy->transform()->position().x), 4.99f * 1.2f + 1e-3f);
  }
  KillOne();
  RunFrames(3);
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 3);  // more than two left: no batch
  KillOne();
  // The kill itself spawns nothing. Two left equals minLeftEnemies, so the next frame adds a batch
  // of four and makes six.
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 2);
  RunFrames(1);
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 6);
  EXPECT_EQ(registry->KilledEnemiesAmount(), 2);
  EXPECT_EQ(registry->AliveEnemiesAmount(), 6);
}

TEST_F(EnemiesSpawnPointScriptTest, AFinishedPointReArmsOnlyAfterTheSquadLeftItsPauseRadius) {
  PutSquadAt(0.0f);
  RunSeconds(10.0);
  PutSquadAt(5.6f);  // paused: its active time stands still
  RunSeconds(5.0);
  EXPECT_NEAR(point->Lifetime(), 10.0f, 0.05f);
  PutSquadAt(0.0f);
  // The 5 s pause doesn't count, so the active time is 10 + 10.1 = 20.1 s, just past the
  // spawnDuration of 20.
  RunSeconds(10.1);
  EXPECT_TRUE(point->IsFinised());
  // Three kills leave one zombie, below the minimum of two, which would bring a refill if the
  // point were still running.
  KillOne();
  KillOne();
  KillOne();
  RunFrames(2);
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 1);  // finished: no refill

  PutSquadAt(5.3f);  // not beyond the pause radius
  RunFrames(2);
  EXPECT_TRUE(point->IsFinised());
  PutSquadAt(6.0f);
  RunFrames(2);
  EXPECT_FALSE(point->IsFinised());
  EXPECT_FALSE(point->IsStarted());
  PutSquadAt(0.0f);
  RunFrames(2);
  EXPECT_TRUE(point->IsStarted());
  // The survivor stays on the list, and the new start adds four to it.
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 5);
}

TEST_F(EnemiesSpawnPointScriptTest, NothingStartsBeforeTheSquadFirstMoves) {
  // The constructor has already announced the first movement, so the level is stopped and built
  // anew to get back to the state before it.
  registry->StopLevel();
  level = StartLayout();
  point = level->EnemiesSpawnPoints().front();
  registry->StartLevel();
  PutSquadAt(0.0f);
  RunSeconds(1.0);
  EXPECT_FALSE(point->IsStarted());
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 0);
  PlayerControllerScript::onPlayerStartedMovementOnLevel.Invoke();
  RunFrames(1);
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 4);
}

TEST_F(EnemiesSpawnPointScriptTest, StoppingTheLevelForgetsTheZombiesAndTheKills) {
  PutSquadAt(0.0f);
  RunFrames(1);
  KillOne();
  ASSERT_EQ(registry->KilledEnemiesAmount(), 1);
  // Unlike the end of a level, which leaves the zombies standing, stopping it empties the lists,
  // switches the registry off and puts it back under the catalogue.
  registry->StopLevel();
  EXPECT_EQ(registry->KilledEnemiesAmount(), 0);
  EXPECT_EQ(point->SpawnedEnemiesAmount(), 0);
  EXPECT_TRUE(registry->EnemiesArmy().empty());
  EXPECT_FALSE(registry->gameObject()->activeSelf());
  EXPECT_EQ(registry->transform()->parent(), catalogue->transform());
}

}  // namespace
