#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/EnemyTestWorld.h"

namespace {

// Zombies fighting a squad whose units do not fire back.
struct ZombieCombatTest : EnemyTestWorld {
  void StartFight() {
    registry->StartLevel();
    PlayerControllerScript::onPlayerStartedMovementOnLevel.Invoke();
  }
  GameObject* AddWall(Vector3 center, Vector3 size) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetLayer(Layers::Building);
    wall->SetTag(GameConstValues::Tag_Building);
    wall->transform()->SetPosition(center);
    auto* box = wall->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsStatic(true);
    return wall;
  }
};

TEST_F(ZombieCombatTest, EachZombieTargetsTheNearestStandingUnitTheLaterOnATie) {
  PlayerUnitScript* west = Join(WeaponType::Pistol, {-4, 0, 0});
  PlayerUnitScript* east = Join(WeaponType::Pistol, {4, 0, 0});
  PlayerUnitScript* north = Join(WeaponType::Pistol, {0, 0, 8});
  EnemyUnitScript* middle = Spawn(EnemyType::Tank, {0, 0, -2});    // 20 from west and east
  EnemyUnitScript* northern = Spawn(EnemyType::Tank, {1, 0, 12});  // nearest to north
  for (EnemyUnitScript* e : {middle, northern}) e->Stun(100.0f);   // hold them where they stand
  StartFight();
  RunSeconds(0.16);  // one target search
  EXPECT_EQ(middle->CurrentTargetScript(), east);
  EXPECT_EQ(northern->CurrentTargetScript(), north);

  east->GetDamage(100000.0f, false);
  ASSERT_TRUE(east->WasKilled());
  RunSeconds(0.16);
  EXPECT_EQ(middle->CurrentTargetScript(), west);

  west->GetDamage(100000.0f, false);
  north->GetDamage(100000.0f, false);
  RunSeconds(0.16);
  EXPECT_EQ(middle->CurrentTargetScript(), nullptr);
  EXPECT_EQ(middle->CurrentTargetTransform(), nullptr);
}

TEST_F(ZombieCombatTest, AZombieInReachStrikesHalfASecondPlusTheWindUpAfterStoppingThenEverySwing) {
  PlayerUnitScript* unit = Join(WeaponType::Pistol, {0, 0, 0});
  EnemyUnitScript* zombie = Spawn(EnemyType::Strongman, {0, 0, 1.3f});
  StartFight();
  // Record when the unit's damage changes.
  std::vector<double> blows;
  float received = unit->ReceivedDamageValue();
  double attackStarted = -1.0;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    RunFrames(1);
    if (attackStarted < 0.0 && zombie->WasStartShooting()) attackStarted = Time::time();
    if (unit->ReceivedDamageValue() != received) {
      received = unit->ReceivedDamageValue();
      blows.push_back(Time::time());
    }
  }
  ASSERT_GE(attackStarted, 0.0);
  ASSERT_GE(blows.size(), 3u);
  EXPECT_FLOAT_EQ(unit->ReceivedDamageValue() / static_cast<float>(blows.size()), zombie->Data()._damageValue);
  EXPECT_NEAR(blows[0] - attackStarted, 0.5 + 0.4165, 2.0 * kFrame);
  EXPECT_NEAR(blows[1] - blows[0], 0.4165 + 0.7165 + 0.001, 2.0 * kFrame);
  EXPECT_NEAR(blows[2] - blows[1], 0.4165 + 0.7165 + 0.001, 2.0 * kFrame);
}

TEST_F(ZombieCombatTest, AWallBetweenZombieAndUnitIsNeverStruckThrough) {
  Join(WeaponType::Pistol, {0, 0, 0});
  AddWall({0, 1, 0.7f}, {3, 2, 0.2f});
  EnemyUnitScript* zombie = Spawn(EnemyType::Strongman, {0, 0, 1.3f});
  zombie->Stun(100.0f);  // stand still behind the wall
  StartFight();
  RunSeconds(0.2);
  zombie->Stun(0.01f);  // free it where it stands: the wall is in the way
  RunFrames(3);
  EXPECT_FALSE(zombie->CanHitTarget());
  EXPECT_FALSE(zombie->WasStartShooting());
  EXPECT_TRUE(zombie->WasStartMovement());
}

TEST_F(ZombieCombatTest, AWallRaisedAfterTheZombieLookedAheadBlocksItsSight) {
  Join(WeaponType::Pistol, {0, 0, 0});
  EnemyUnitScript* zombie = Spawn(EnemyType::Strongman, {0, 0, 1.3f});
  zombie->Stun(100.0f);
  StartFight();
  RunSeconds(0.2);
  zombie->Stun(0.01f);
  RunFrames(1);
  ASSERT_TRUE(zombie->CanHitTarget());
  // The look cast ahead of the pass saw the unit; the wall goes up before the pass takes it.
  zombie->LookAhead();
  AddWall({0, 1, 0.7f}, {3, 2, 0.2f});
  zombie->UnitUpdateVoid();
  EXPECT_FALSE(zombie->CanHitTarget());
}

// A squad holding out against a horde for a few seconds: what every zombie ends up knowing and
// where it stands, with the lines of sight cast ahead on worker threads or one by one in the pass.
struct HordeFight : ZombieCombatTest {
  void TestBody() override {}
  std::vector<float> Run(int threadingThreshold) {
    for (WeaponType type : {WeaponType::Pistol, WeaponType::Shotgun, WeaponType::Automat, WeaponType::Rifle})
      Join(type, {0, 0, 0}, true, false);
    registry->SetThreadingThreshold(threadingThreshold);
    for (int i = 0; i < 300; ++i) {
      const float angle = 0.021f * static_cast<float>(i * 7);
      const float radius = 6.0f + 0.04f * static_cast<float>(i);
      Spawn(EnemyType::BaseZombie, {radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
    StartFight();
    RunSeconds(3.0);
    std::vector<float> state{static_cast<float>(registry->KilledEnemiesAmount())};  // then 4 per zombie
    for (const Ref<EnemyUnitScript>& entry : registry->EnemiesArmy()) {
      const EnemyUnitScript* zombie = entry.get();
      if (!zombie) continue;  // destroyed, as the controller skips it
      const Vector3 at = zombie->transform()->position();
      state.insert(state.end(), {at.x, at.z, zombie->DistanceToTarget(), zombie->CanHitTarget() ? 1.0f : 0.0f});
    }
    return state;
  }
};

TEST(ZombieHorde, FightsTheSameWithItsLooksCastOnWorkerThreads) {
  std::vector<float> alone;
  {
    HordeFight fight;
    alone = fight.Run(1 << 30);
  }
  // The horde closed in: some zombies stand in reach of a unit they see, and strike.
  int striking = 0;
  for (std::size_t i = 3; i + 1 < alone.size(); i += 4)
    striking += alone[i] <= EnemyUnitScript::kMeleeRequiredDistance && alone[i + 1] > 0.5f ? 1 : 0;
  ASSERT_GT(striking, 0);
  HordeFight fight;
  EXPECT_EQ(fight.Run(0), alone);
}

TEST_F(ZombieCombatTest, AZombieFarFromTheSquadDespawnsWithoutDropsOrAKill) {
  Join(WeaponType::Pistol, {0, 0, 0}, false, false);
  EnemyUnitScript* zombie = Spawn(EnemyType::BaseZombie, {0, 0, 18});
  StartFight();
  RunSeconds(0.2);
  ASSERT_NE(zombie->CurrentTargetScript(), nullptr);
  EXPECT_FALSE(zombie->WasDisabled());
  // Squared distance to the unit's body: just above 1000 from 32.6 units away.
  squad->transform()->SetPosition({0, 0, -15});
  zombie->transform()->SetPosition({0, 0, 18});
  for (const Ref<PlayerUnitScript>& entry : squad->PlayerArmy()) {
    PlayerUnitScript* unit = entry.get();
    ASSERT_NE(unit, nullptr);
    unit->transform()->SetPosition({0, 0, -15});
  }
  RunFrames(2);
  EXPECT_TRUE(zombie->WasDisabled());
  EXPECT_FALSE(zombie->gameObject()->activeSelf());
  EXPECT_TRUE(items->DroppedItems().empty());
  EXPECT_EQ(registry->KilledEnemiesAmount(), 0);
}

}  // namespace
