/*
 * Fires pooled bullets at zombies, squad members and scenery in a simulated scene, and checks who
 * is damaged, by how much and when the bullet ends. A test takes a bullet from the asset pool,
 * sets weapon extras if it needs them, shoots, and then runs simulated time long enough for the
 * flight. Tables of cases share one scene, so each round removes its zombies before the next
 * begins. Results are read from the units' received damage and from the bullet itself, which can
 * still be queried after its hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "squad/SquadLayers.h"
#include "squad/SquadTestScene.h"
#include "weapons/BulletScript.h"

namespace {

struct BulletTest : SquadTestScene {
  BulletScript* Fire(WeaponType kind, Vector3 from, Vector3 direction, float damage, float criticalProbability,
                     float speed = 40.0f) {
    BulletScript* bullet = assets->GetAvailableBullet(kind);
    EXPECT_NE(bullet, nullptr);
    bullet->ShotFromPlayer(from, direction, speed, damage, criticalProbability, 2.0f, kind, SquadLayers::UnitHitMask());
    return bullet;
  }
  static constexpr Vector3 kMuzzle{0, 1.2f, 0};
};

TEST_F(BulletTest, AHitIsCriticalWhenItsProbabilityReachesTheDraw) {
  struct Case {
    float probability, damage, expected;
  };
  // The expected value is exact when the probability is 0 or 1: a certain critical doubles 70 to
  // 140. A negative value marks the case whose outcome is random and is judged by counting
  // instead.
  const Case cases[] = {{0.0f, 70, 70}, {1.0f, 70, 140}, {0.05f, 25, -1}};
  for (const Case& c : cases) {
    // The health is far above the most that 400 shots can deal (400 * 50 = 20000), so the zombie
    // survives the whole series and every hit is added to its total.
    EnemyUnitScript* zombie = SpawnZombie({0, 0, 6}, 100000.0f);
    if (c.expected >= 0) {
      BulletScript* bullet = Fire(WeaponType::Pistol, kMuzzle, {0, 0, 1}, c.damage, c.probability);
      // The zombie stands 6 units away and the bullet flies 40 units a second, so it arrives after
      // about 0.15 s.
      RunSeconds(0.3);
      EXPECT_EQ(zombie->ReceivedDamageValue(), c.expected) << c.probability;
      EXPECT_EQ(bullet->IsCriticalHit(), c.expected > c.damage);
      RunSeconds(0.5);
      EXPECT_FALSE(bullet->gameObject()->activeSelf());  // shrunk and back in its pool
    } else {
      // With the squad's 5 % about one hit in twenty doubles.
      int critical = 0;
      for (int i = 0; i < 400; ++i) {
        Fire(WeaponType::Automat, kMuzzle, {0, 0, 1}, c.damage, c.probability);
        RunFrames(12);
      }
      // A critical hit adds one extra c.damage to the total, so the surplus over 400 plain hits
      // counts them: 10500 received means (10500 - 10000) / 25 = 20. That is also the average to
      // expect; the bounds accept 9 to 35 so that random spread rarely fails the test.
      critical = static_cast<int>(std::lround((zombie->ReceivedDamageValue() - 400 * c.damage) / c.damage));
      EXPECT_GT(critical, 8);
      EXPECT_LT(critical, 36);
    }
    zombie->RemoveUnit();
  }
}

// No frame runs between the shot and the checks, so the hit must be found inside ShotFromPlayer
// itself and not by the bullet's later movement.
TEST_F(BulletTest, AZombieAtTheMuzzleIsHitAtOnce) {
  EnemyUnitScript* zombie = SpawnZombie({0, 0, 1.0f});
  RunFrames(1);
  BulletScript* bullet = Fire(WeaponType::Automat, kMuzzle, {0, 0, 1}, 25, 0);
  EXPECT_TRUE(bullet->WasHit());
  EXPECT_EQ(zombie->ReceivedDamageValue(), 25.0f);
}

// WasHit also turns true when the flight time runs out, so it means that the bullet is finished,
// not that something was struck. At 40 units a second, 0.6 s of flight ends near x = 24.
TEST_F(BulletTest, ABulletIntoNothingFliesSixTenthsOfASecond) {
  BulletScript* bullet = Fire(WeaponType::Pistol, kMuzzle, {1, 0, 0}, 70, 0);
  RunSeconds(0.59);
  EXPECT_FALSE(bullet->WasHit());
  RunSeconds(0.05);
  EXPECT_TRUE(bullet->WasHit());
  EXPECT_NEAR(bullet->transform()->position().x, 24.0f, 0.9f);
}

TEST_F(BulletTest, ARiflePenetratesTheZombiesItKillsUntilItsDamageIsSpent) {
  struct Case {
    const char* name;
    float limit, bonus;
    bool special;
    std::vector<float> health, expected;
  };
  // Each kill uses up damage equal to the victim's health, and the rest flies on: 380 - 3 * 100
  // leaves 80 for the fourth zombie. The last target the limit allows takes all that remains, as
  // does a zombie that survives, and nothing behind it is hit. A limit of -1 means no limit. The
  // bonus is a percentage, here on a special zombie: 380 * 1.2 = 456.
  const Case cases[] = {
      {"unlimited", -1, 0, false, {100, 100, 100, 100}, {100, 100, 100, 80}},
      {"one target", 1, 0, false, {100, 100}, {380, 0}},
      {"two targets", 2, 0, false, {100, 100, 100}, {100, 280, 0}},
      {"a tougher zombie stops it", -1, 0, false, {100, 1000, 100}, {100, 280, 0}},
      {"aimed shot on a special zombie", 1, 20, true, {1000}, {456}},
  };
  for (const Case& c : cases) {
    std::vector<EnemyUnitScript*> row;
    for (std::size_t i = 0; i < c.health.size(); ++i)
      row.push_back(SpawnZombie({0, 0, 4.0f + 3.0f * static_cast<float>(i)}, c.health[i], c.special));
    RunFrames(1);
    BulletScript* bullet = assets->GetAvailableBullet(WeaponType::Rifle);
    // The extras have to be set before the shot, because a shot can already hit during the
    // ShotFromPlayer call.
    bullet->SetAdditionalParam_Rifle(c.limit, c.bonus, 0.0f);
    bullet->ShotFromPlayer(kMuzzle, {0, 0, 1}, 101.4f, 380, 0, 2, WeaponType::Rifle, SquadLayers::UnitHitMask());
    RunSeconds(0.7);
    for (std::size_t i = 0; i < row.size(); ++i)
      EXPECT_EQ(row[i]->ReceivedDamageValue(), c.expected[i]) << c.name << " " << i;
    for (EnemyUnitScript* z : row) z->RemoveUnit();
    RunSeconds(1.0);
  }
}

TEST_F(BulletTest, PistolAbilitiesFreezeOneOrAnAreaAndRicochetOnce) {
  struct Case {
    const char* name;
    float freeze, aoe, ricochet, multi;
    bool nearFrozen;
    int ricochets;
  };
  // The second zombie is about 1.3 units from the first, so it is near enough to be caught by the
  // area freeze, while the plain freeze must leave it alone. The ricochet cases expect exactly one
  // bounce and no freezing.
  const Case cases[] = {
      {"freeze", 1, 0, 0, 0, false, 0},
      {"area freeze instead", 1, 1, 0, 0, true, 0},
      {"ricochet", 0, 0, 1, 0, false, 1},
      {"multi-ricochet is one too", 0, 0, 0, 1, false, 1},
  };
  for (const Case& c : cases) {
    EnemyUnitScript* hit = SpawnZombie({0, 0, 6}, 1000);
    EnemyUnitScript* near = SpawnZombie({1.2f, 0, 5.5f}, 1000);  // within 2.5 of where the bullet arrives
    RunFrames(1);
    BulletScript* bullet = assets->GetAvailableBullet(WeaponType::Pistol);
    bullet->SetAdditionalParam_Pistol(c.freeze, c.aoe, c.ricochet, c.multi);
    bullet->ShotFromPlayer(kMuzzle, {0, 0, 1}, 40, 70, 0, 2, WeaponType::Pistol, SquadLayers::UnitHitMask());
    RunSeconds(0.2);
    EXPECT_EQ(hit->IsFreezing(), c.freeze > 0) << c.name;
    EXPECT_EQ(near->IsFreezing(), c.nearFrozen) << c.name;
    RunSeconds(0.8);
    EXPECT_EQ(bullet->RicochetsAmount(), c.ricochets) << c.name;
    hit->RemoveUnit();
    near->RemoveUnit();
    RunSeconds(1.5);
  }
}

TEST_F(BulletTest, PelletsFinishStunnedZombiesAndKnockBackAllButSpecialOnes) {
  struct Case {
    const char* name;
    bool stunned, special;
    float damage;
    bool pushed;
  };
  // A stunned zombie takes 100 from a pellet of 50 and is not pushed. The other two take the plain
  // 50, and of these only the ordinary one moves more than half a unit back from z = 5.
  const Case cases[] = {
      {"stunned", true, false, 100, false}, {"plain", false, false, 50, true}, {"special", false, true, 50, false}};
  for (const Case& c : cases) {
    EnemyUnitScript* zombie = SpawnZombie({0, 0, 5}, 1000, c.special);
    zombie->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // facing the shooter
    if (c.stunned) zombie->Stun(5.0f);
    RunFrames(1);
    BulletScript* pellet = assets->GetAvailableBullet(WeaponType::Shotgun);
    pellet->SetAdditionalParam_Shotgun(100, 3);
    pellet->ShotFromPlayer(kMuzzle, {0, 0, 1}, 40, 50, 0, 2, WeaponType::Shotgun, SquadLayers::UnitHitMask());
    RunSeconds(0.6);
    EXPECT_EQ(zombie->ReceivedDamageValue(), c.damage) << c.name;
    EXPECT_EQ(zombie->transform()->position().z > 5.5f, c.pushed) << c.name << " " << zombie->transform()->position().z;
    zombie->RemoveUnit();
    RunSeconds(1.0);
  }
}

TEST_F(BulletTest, AZombieBulletDamagesTheUnitItWasAimedAt) {
  PlayerUnitScript* aimedAt = Join(WeaponType::Pistol);
  PlayerUnitScript* inTheWay = Join(WeaponType::Shotgun);
  RunSeconds(1.0);
  // The shot starts 6 units behind the second soldier and flies straight along z through his
  // position, yet the damage must go to the unit passed to ShotFromEnemy.
  const Vector3 from = inTheWay->transform()->position() + Vector3{0, 1, -6};
  BulletScript* bullet = assets->GetAvailableBullet(WeaponType::Pistol);
  bullet->ShotFromEnemy(from, {0, 0, 1}, 20, 15, aimedAt, LayerMask::MaskOf(Layers::Player));
  RunSeconds(0.5);
  EXPECT_TRUE(bullet->WasHit());
  EXPECT_EQ(aimedAt->ReceivedDamageValue(), 15.0f);
  EXPECT_EQ(inTheWay->ReceivedDamageValue(), 0.0f);
}

TEST_F(BulletTest, TheLevelsSceneryStopsSquadAndZombieBullets) {
  struct Case {
    const char* name;
    int layer;  // of the box between the shooter and its target; -1: nothing in the way
    const char* tag;
  };
  // Open ground is the control case: it proves that both shots do reach their targets when no box
  // is present, so the zeros in the other cases come from the box.
  const Case cases[] = {
      {"open ground", -1, ""},
      {"a wall", Layers::Building, GameConstValues::Tag_Building},
      {"a prop", Layers::Building, GameConstValues::Tag_Building},
      {"a destructible block's piece", Layers::Obstacle, GameConstValues::Tag_Untagged},
  };
  PlayerUnitScript* soldier = Join(WeaponType::Pistol);
  RunSeconds(0.5);
  for (const Case& c : cases) {
    GameObject* box = c.layer < 0 ? nullptr : AddBox(c.name, {0, 1, 4}, {6, 2, 0.5f}, c.layer, c.tag, true);
    EnemyUnitScript* zombie = SpawnZombie({0, 0, 8}, 1000);
    RunFrames(1);
    BulletScript* shot = Fire(WeaponType::Pistol, kMuzzle, {0, 0, 1}, 70, 0);
    // A zombie's shot at the soldier from behind the same box.
    const Vector3 from = soldier->transform()->position() + Vector3{0, 1, 8};
    BulletScript* back = assets->GetAvailableBullet(WeaponType::Pistol);
    // The mask names only the player layer, yet the box must still stop the bullet, so scenery has
    // to block it independently of the mask.
    back->ShotFromEnemy(from, {0, 0, -1}, 40, 15, soldier, LayerMask::MaskOf(Layers::Player));
    RunSeconds(0.5);
    const bool blocked = box != nullptr;
    EXPECT_EQ(zombie->ReceivedDamageValue(), blocked ? 0.0f : 70.0f) << c.name;
    EXPECT_TRUE(shot->WasHit()) << c.name;
    if (blocked) {
      EXPECT_LT(shot->transform()->position().z, 4.0f) << c.name;  // stopped at the box
    }
    EXPECT_EQ(soldier->ReceivedDamageValue(), blocked ? 0.0f : 15.0f) << c.name;
    // The soldier stays for all cases, so the 15 damage from open ground must be cleared here, or
    // the next case could not expect 0.
    soldier->RestoringHealth(100, true);
    zombie->RemoveUnit();
    if (box) GameObject::Destroy(box);
    RunSeconds(1.0);
  }
}

// At 304.2 units a second a bullet covers 3 units in a hundredth of a second, so a test of its
// position alone could jump over a zombie between two frames. Each speed is therefore tried
// against many distances, which places the zombie at different points within a frame's step.
TEST_F(BulletTest, AFasterBulletHitsWhateverASlowerOneHits) {
  // Rifle speeds: the base, and raised by the projectile-speed ability (20, 100 and 200 %).
  const float speeds[] = {40.0f, 101.4f, 122.0f, 202.8f, 304.2f};
  // From the muzzle to the zombie's centre; the nearest still miss the muzzle's own check.
  const float distances[] = {1.2f, 1.5f, 2.0f, 2.6f, 3.0f, 4.5f, 7.0f, 11.0f, 17.0f, 23.0f};
  for (float speed : speeds) {
    for (float distance : distances) {
      // One unit is kept as a margin before the end of the flight: at speed 40 the reach is about
      // 24, which still leaves room for the 23 unit distance.
      if (distance > speed * BulletScript::kMaxLifetime - 1.0f) continue;  // beyond its reach
      EnemyUnitScript* zombie = SpawnZombie({0, 0, distance}, 1000);
      RunFrames(1);
      BulletScript* bullet = assets->GetAvailableBullet(WeaponType::Rifle);
      bullet->SetAdditionalParam_Rifle(1, 0, 0);
      bullet->ShotFromPlayer(kMuzzle, {0, 0, 1}, speed, 380, 0, 2, WeaponType::Rifle, SquadLayers::UnitHitMask());
      RunSeconds(0.7);
      EXPECT_EQ(zombie->ReceivedDamageValue(), 380.0f) << "speed " << speed << ", distance " << distance;
      zombie->RemoveUnit();
      RunSeconds(0.6);
    }
  }
}

}  // namespace
