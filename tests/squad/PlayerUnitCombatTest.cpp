/*
 * Puts one unit at a time into a simulated scene with zombies around it and checks whom it
 * targets, when it fires and reloads, and where its shots go. The table-driven tests call NewLevel
 * for each case, join a fresh unit, place or reuse zombies and let frames run before reading the
 * unit's state. They then deactivate the unit, so that the next case again watches a single one.
 * State is sampled between frames, so the timing checks allow an error counted in kFrame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Helper.h"
#include "platform/math/Mathf.h"
#include "platform/object/ObjectRegistry.h"
#include "squad/SquadTestScene.h"
#include "squad/UnitsCanvasScript.h"
#include "weapons/BulletScript.h"

namespace {

struct UnitCombatTest : SquadTestScene {
  // Frames the unit's rounds dropped, as game times.
  struct Shots {
    std::vector<double> times;
    std::vector<double> refills;
  };

  // The three frames let the unit settle before a caller reads its position to place zombies
  // around it.
  PlayerUnitScript* StandAlone(WeaponType type) {
    PlayerUnitScript* unit = Join(type);
    RunFrames(3);
    return unit;
  }
  // Runs `seconds` and records every shot (rounds down by one) and every refill.
  Shots Record(PlayerUnitScript* unit, double seconds) {
    Shots shots;
    // Each frame is compared with the one before, so the count must be read before the first frame
    // runs. A drop of exactly one is a shot and a rise is a refill; two rounds lost within one
    // frame would match neither, so a frame has to be shorter than the firing cycle.
    int rounds = unit->CurrentWeaponBulletsAmount();
    const double end = Time::time() + seconds;
    while (Time::time() < end) {
      engine.Frame(kFrame);
      const int now = unit->CurrentWeaponBulletsAmount();
      if (now == rounds - 1) shots.times.push_back(Time::time());
      if (now > rounds) shots.refills.push_back(Time::time());
      rounds = now;
    }
    return shots;
  }
  // Searches the whole registry, so rounds from any unit count as long as they are active and have
  // not hit. The result keeps the registry's visiting order, which the shotgun test relies on to
  // match pellets with fan angles.
  std::vector<BulletScript*> FlyingBullets(WeaponType kind) const {
    std::vector<BulletScript*> bullets;
    ObjectRegistry::Current()->ForEachObject([&](GameObject* o) {
      if (auto* b = o->GetComponent<BulletScript>(); b && o->activeSelf() && !b->WasHit() && b->BulletType() == kind)
        bullets.push_back(b);
    });
    return bullets;
  }
};

TEST_F(UnitCombatTest, TheNearestZombieInSightIsTargetedTiesGoingToTheLaterOne) {
  struct Case {
    const char* name;
    Vector3 first, second;
    int expected;  // 0 first, 1 second
  };
  // Offsets are from the unit. In the first case both zombies are 3 away and the later one wins;
  // in the second 2 beats 3; in the third 2.5 beats 4, so arriving later is no handicap.
  const Case cases[] = {
      {"equal distances", {3, 0, 0}, {-3, 0, 0}, 1},
      {"the first is nearer", {2, 0, 0}, {0, 0, -3}, 0},
      {"the second is nearer", {0, 0, 4}, {-2.5f, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    NewLevel();
    PlayerUnitScript* unit = StandAlone(WeaponType::Pistol);
    GameObject* first = AddZombie(unit->transform()->position() + c.first);
    RunFrames(3);  // the first enters the detection volume first
    GameObject* second = AddZombie(unit->transform()->position() + c.second);
    RunSeconds(1.0);
    // Both must be sensed before the choice means anything: with only one in the volume, the
    // target would be right by default.
    ASSERT_EQ(unit->EnemiesAroundPlayer().size(), 2u) << c.name;
    EXPECT_EQ(unit->CurrentTargetEnemy(), (c.expected == 0 ? first : second)->transform()) << c.name;
    // The next case expects exactly two zombies around its unit, so these must not linger.
    GameObject::Destroy(first);
    GameObject::Destroy(second);
    unit->gameObject()->SetActive(false);
    RunFrames(1);
  }
}

TEST_F(UnitCombatTest, BehindAWallOnlyTheRiflemanAndTheGrenadierFindATarget) {
  struct Case {
    WeaponType type;
    bool targets;
  };
  const Case cases[] = {{WeaponType::Pistol, false},
                        {WeaponType::Shotgun, false},
                        {WeaponType::Automat, false},
                        {WeaponType::Grenade, true},
                        {WeaponType::Rifle, true}};
  AddBuilding({0, 2, 3}, {12, 4, 1});
  // The mesh is rebuilt after the wall is added, so that navigation takes the wall into account.
  RebuildNavMesh();
  // Placed once, outside the loop: both outlive each NewLevel, and every case expects to sense the
  // two of them. From the origin this one is about 5.1 away and the other about 6.6.
  GameObject* near = AddZombie({1, 0, 5});
  GameObject* far = AddZombie({-1, 0, 6.5f});
  for (const Case& c : cases) {
    NewLevel();
    PlayerUnitScript* unit = StandAlone(c.type);
    RunSeconds(0.6);
    EXPECT_EQ(unit->EnemiesAroundPlayer().size(), 2u);
    if (!c.targets) {
      EXPECT_EQ(unit->CurrentTargetEnemy(), nullptr) << static_cast<int>(c.type);
    } else if (c.type == WeaponType::Grenade) {
      EXPECT_EQ(unit->CurrentTargetEnemy(), near->transform());  // the nearest, unseen
    } else {
      // Any target will do here, since the rifle chooses by health rather than distance; the next
      // test pins that choice down.
      EXPECT_NE(unit->CurrentTargetEnemy(), nullptr);
    }
    unit->gameObject()->SetActive(false);
    RunFrames(1);
  }
  (void)far;
}

TEST_F(UnitCombatTest, TheRiflemanTakesTheHealthiestZombieWhateverHisRaysHit) {
  struct Case {
    const char* name;
    float health[3];
    int expected;
  };
  // The second case also separates health from nearness: measured from the origin, zombie 1 is the
  // closest at 12, yet zombie 2, about 14.4 away, is expected. Zombies 0 and 2 share 250 health,
  // so the last to arrive wins.
  const Case cases[] = {
      {"the healthiest", {100, 300, 200}, 1},
      {"ties go to the later", {250, 100, 250}, 2},
  };
  AddBuilding({0, 2, 4}, {30, 4, 1});  // every zombie stands behind the wall
  RebuildNavMesh();
  for (const Case& c : cases) {
    NewLevel();
    PlayerUnitScript* rifle = StandAlone(WeaponType::Rifle);
    EnemyUnitScript* zombies[3];
    for (int i = 0; i < 3; ++i) {
      zombies[i] = SpawnZombie({-8.0f + 8.0f * static_cast<float>(i), 0, 12}, c.health[i]);
      RunFrames(2);  // one after another into the detection volume
    }
    RunSeconds(0.5);
    EXPECT_EQ(rifle->CurrentTargetEnemy(), zombies[c.expected]->transform()) << c.name;
    EXPECT_TRUE(rifle->AimRifleToTarget()) << c.name;
    for (EnemyUnitScript* z : zombies) z->RemoveUnit();
    rifle->gameObject()->SetActive(false);
    RunFrames(1);
  }
}

TEST_F(UnitCombatTest, MagazinesEmptyAtTheirLastShotAndReloadForTheClassDelay) {
  struct Case {
    WeaponType type;
    int magazine;
    double cycle, reloadDelay;
  };
  // A cycle is the time between two shots of one magazine, in seconds; the reload delay starts
  // only when the last shot's cycle has run out.
  const Case cases[] = {{WeaponType::Pistol, 30, 0.23425, 1.0}, {WeaponType::Automat, 10, 0.084, 0.5}};
  for (const Case& c : cases) {
    NewLevel();
    PlayerUnitScript* unit = StandAlone(c.type);
    EXPECT_EQ(unit->WeaponMagazineSize(), c.magazine);
    GameObject* zombie = AddZombie(unit->transform()->position() + Vector3{0, 0, 5});
    // Long enough for one full magazine, its reload and the start of the next: for the pistol 30 *
    // 0.23425 + 1.0 + 2.5, about 10.5 s. The 2.5 s leaves room for the engagement to start twice.
    const Shots shots = Record(unit, c.magazine * c.cycle + c.reloadDelay + 2.5);
    // Guards the indexing below, which reads one shot beyond the first magazine: 31 shots for the
    // pistol, 11 for the automat.
    ASSERT_GE(shots.times.size(), static_cast<std::size_t>(c.magazine + 1)) << static_cast<int>(c.type);
    ASSERT_EQ(shots.refills.size(), 1u);
    for (int i = 1; i < c.magazine; ++i)
      EXPECT_NEAR(shots.times[i] - shots.times[i - 1], c.cycle, kFrame) << "shot " << i;
    const double last = shots.times[static_cast<std::size_t>(c.magazine - 1)];
    EXPECT_LT(last, shots.refills[0]);
    // The magazine is empty from the last shot's cycle to the refill, which comes one reload delay
    // after that cycle; the next shot follows the engagement's start delay.
    EXPECT_NEAR(shots.refills[0] - last, c.cycle + c.reloadDelay, 1.5 * kFrame);
    EXPECT_NEAR(shots.times[static_cast<std::size_t>(c.magazine)] - shots.refills[0], 0.5, 1.5 * kFrame);
    GameObject::Destroy(zombie);
    unit->gameObject()->SetActive(false);
    RunFrames(1);
  }
}

TEST_F(UnitCombatTest, TheReloadShowsOnTheHealthBar) {
  PlayerUnitScript* unit = StandAlone(WeaponType::Pistol);
  UnitsCanvasScript* bar = unit->UnitCanvas();
  ASSERT_NE(bar, nullptr);
  AddZombie(unit->transform()->position() + Vector3{0, 0, 5});
  while (unit->CurrentWeaponBulletsAmount() > 18) engine.Frame(kFrame);
  EXPECT_NEAR(bar->MagazineFill(), 18.0f / 30.0f, 1e-5f);
  while (unit->CurrentWeaponBulletsAmount() > 0) engine.Frame(kFrame);
  // Counted from the last shot: 0.234 s finishes its cycle, then 0.5 s is half of the reload.
  RunSeconds(0.234 + 0.5);
  EXPECT_NEAR(bar->MagazineFill(), 0.5f, 0.05f);  // half way through the pistol's 1 s
  // That makes 1.334 s since the last shot, past the refill at about 1.234 s but before the next
  // shot, due some 0.5 s after the refill, so the bar must be full.
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(bar->MagazineFill(), 1.0f);
}

TEST_F(UnitCombatTest, AShotgunVolleyIsTheFixedFanPlusRandomPellets) {
  struct Case {
    bool biggerMagazine;
    int pellets;
  };
  const Case cases[] = {{false, 6}, {true, 12}};
  for (const Case& c : cases) {
    NewLevel();
    PlayerUnitScript* unit = StandAlone(WeaponType::Shotgun);
    if (c.biggerMagazine) unit->ActivateUnitAbility(UnitAbilityType::Shotgun_IncreaseMagazine);
    EXPECT_EQ(unit->ShotgunMagazineSize(), c.pellets);
    const Vector3 target = unit->transform()->position() + Vector3{4, 0, 4};
    GameObject* zombie = AddZombie(target);
    std::vector<BulletScript*> volley;
    // Stops at the first frame that shows any pellet. The whole volley has to appear in that
    // frame, because the count is checked at once.
    for (int i = 0; i < 120 && volley.empty(); ++i) {
      engine.Frame(kFrame);
      volley = FlyingBullets(WeaponType::Shotgun);
    }
    ASSERT_EQ(volley.size(), static_cast<std::size_t>(c.pellets));
    EXPECT_EQ(unit->CurrentWeaponBulletsAmount(), PlayerUnitScript::kUnconsumedMagazine);
    const Transform* model = unit->UnitModel();
    ASSERT_NE(model, nullptr);
    // The aim runs from the model, not from the unit's own transform, so the expected yaw is
    // measured from there too.
    const Vector3 aim = Helper::GetDirection(target, model->position());
    const float aimYaw = std::atan2(aim.x, aim.z) * Mathf::Rad2Deg;
    bool anyOffTheFan = false;
    for (std::size_t i = 0; i < volley.size(); ++i) {
      const Vector3 d = volley[i]->ShotDirection();
      float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg - aimYaw;
      // Folds the difference into -180 to 180, so that 350 degrees counts as -10 and can be
      // compared with the fan.
      yaw = std::remainder(yaw, 360.0f);
      // The first six pellets follow kShotgunFan entry by entry; the ones after them are random
      // and need only stay within 33.5 degrees of the aim.
      if (i < 6) {
        EXPECT_NEAR(yaw, PlayerUnitScript::kShotgunFan[i], 0.05f) << "pellet " << i;
      } else {
        EXPECT_LE(std::fabs(yaw), 33.5f + 0.05f) << "pellet " << i;
        bool onFan = false;
        for (float f : PlayerUnitScript::kShotgunFan) onFan = onFan || std::fabs(yaw - f) < 0.05f;
        anyOffTheFan = anyOffTheFan || !onFan;
      }
    }
    if (c.pellets > 6) {
      // One random pellet may land on a fan angle by chance, so it is enough that one of the six
      // extra pellets misses them all.
      EXPECT_TRUE(anyOffTheFan);
    }
    GameObject::Destroy(zombie);
    unit->gameObject()->SetActive(false);
    // FlyingBullets would count a pellet still in flight into the next case's volley, hence a
    // longer wait than in the other tests.
    RunFrames(40);
  }
}

TEST_F(UnitCombatTest, AnEmptySensorClearsTheTargetAndStopsTheEngagement) {
  PlayerUnitScript* unit = StandAlone(WeaponType::Automat);
  GameObject* zombie = AddZombie(unit->transform()->position() + Vector3{0, 0, 4});
  RunSeconds(1.0);
  EXPECT_TRUE(unit->WasStartShooting());
  // The zombie is moved, not destroyed, so the unit has to notice an enemy leaving its volume
  // while still alive.
  zombie->transform()->SetPosition({0, 0, 25});  // out of reach
  RunSeconds(1.5);
  EXPECT_EQ(unit->CurrentTargetEnemy(), nullptr);
  EXPECT_FALSE(unit->WasStartShooting());
  EXPECT_TRUE(unit->Animator().GetBool(UnitAnimator::AutomatIdle));
  EXPECT_FALSE(unit->Animator().GetBool(UnitAnimator::ShootingBool));
}

}  // namespace

namespace {

// The smallest zombie stands lower than a soldier's muzzle: every class's shots must still hit
// it, along the line the soldier's sight found it on.
TEST_F(UnitCombatTest, EveryClassHitsTheSmallestZombie) {
  for (const WeaponType type : {WeaponType::Pistol, WeaponType::Automat, WeaponType::Rifle, WeaponType::Shotgun}) {
    PlayerUnitScript* unit = StandAlone(type);
    ASSERT_NE(unit, nullptr);
    EnemyUnitScript* zombie = assets->GetAvailableEnemyUnit(EnemyType::SmallZombie);
    ASSERT_NE(zombie, nullptr);
    // Placed before it is activated, so that it never appears elsewhere, and registered with the
    // army list only once it has its health.
    zombie->transform()->SetPosition(unit->transform()->position() + Vector3{0, 0, 4});
    zombie->gameObject()->SetActive(true);
    zombie->UnitSetup(1000.0f, false, 0.0f);
    registry->AddEnemyToArmyList(zombie);
    RunSeconds(3.0);
    // With 1000 health the zombie can take many hits in the 3 s; a single one that lands is enough
    // to pass.
    EXPECT_GT(zombie->ReceivedDamageValue(), 0.0f) << static_cast<int>(type);
    zombie->RemoveUnit();
    unit->gameObject()->SetActive(false);
    RunFrames(2);
  }
}

}  // namespace
