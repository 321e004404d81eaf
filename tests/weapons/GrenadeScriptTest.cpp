/*
 * Throws each type of grenade at a fixed point and checks the blast, the stun, and the shrapnel,
 * small grenades or fire that follow the landing. The fixture supplies a hand to throw from and a
 * search for active objects, which finds the pieces a grenade releases on its own. Most checks are
 * timed just before or just after the landing, so they depend on the flight time given to the
 * throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/object/ObjectRegistry.h"
#include "squad/SquadLayers.h"
#include "squad/SquadTestScene.h"
#include "weapons/BulletScript.h"
#include "weapons/GrenadeScript.h"

namespace {

struct GrenadeTest : SquadTestScene {
  GameObject* hand = nullptr;
  GrenadeTest() {
    hand = GameObject::Create("Hand");
    hand->transform()->SetPosition({0, 1.2f, 0});
  }
  GrenadeScript* Throw(GrenadeType type, Vector3 target, float damage = 50.0f, float flight = 1.05f) {
    GrenadeScript* grenade = assets->GetAvailableGrenade(type);
    EXPECT_NE(grenade, nullptr);
    // The stun durations must be set before the throw; the stun test skips this helper because it
    // needs durations other than zero.
    grenade->SetAdditionalParam_Stun(0, 0);
    grenade->ShotFromPlayer(hand->transform(), target, flight, 5.5f, damage, 0, 2, SquadLayers::UnitHitMask());
    return grenade;
  }
  // Collects the T components of objects active in the scene, so pooled objects waiting for reuse
  // are left out. The result follows the registry's order.
  template <class T>
  std::vector<T*> Active() const {
    std::vector<T*> found;
    ObjectRegistry::Current()->ForEachObject([&](GameObject* o) {
      if (T* t = o->GetComponent<T>(); t && o->activeInHierarchy()) found.push_back(t);
    });
    return found;
  }
  static float Yaw(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }
};

TEST_F(GrenadeTest, TheBlastHitsEveryZombieWithinTwoAndAHalfUnitsOfWhereTheTargetStood) {
  const Vector3 landing{0, 0, 8};
  const float offsets[] = {0.0f, 1.0f, 2.4f, 2.6f};
  std::vector<EnemyUnitScript*> zombies;
  for (float d : offsets) zombies.push_back(SpawnZombie(landing + Vector3{d, 0, 0}, 1000));
  GrenadeScript* grenade = Throw(GrenadeType::Standart, landing);
  // The throw received a position, not the zombie, so the grenade still lands at the old spot and
  // this zombie, now 5 units away, takes nothing.
  zombies[0]->transform()->SetPosition(landing + Vector3{0, 0, 5});  // the target walks away mid-flight
  RunSeconds(1.0);
  EXPECT_TRUE(grenade->IsFlying());
  EXPECT_EQ(zombies[1]->ReceivedDamageValue(), 0.0f);
  RunSeconds(0.1);
  EXPECT_FALSE(grenade->IsFlying());
  EXPECT_NEAR((grenade->transform()->position() - landing).magnitude(), 0.0f, 1e-3f);
  const float expected[] = {0, 50, 50, 0};
  for (std::size_t i = 0; i < zombies.size(); ++i) EXPECT_EQ(zombies[i]->ReceivedDamageValue(), expected[i]) << i;
  RunSeconds(1.05);
  EXPECT_FALSE(grenade->gameObject()->activeSelf());
}

TEST_F(GrenadeTest, StunsLastTheirDurationAndImmuneZombiesGetTheShortOne) {
  EnemyUnitScript* plain = SpawnZombie({0, 0, 8}, 1000);
  EnemyUnitScript* immune = SpawnZombie({1, 0, 8}, 1000, true);
  GrenadeScript* grenade = assets->GetAvailableGrenade(GrenadeType::Standart);
  // Landing comes at 1.05 s, so the immune zombie's stun ends near 1.3 s and the plain one's near
  // 4.05 s. The checks fall at 1.1, 1.4, 3.9 and 4.2 s, on both sides of each end.
  grenade->SetAdditionalParam_Stun(3.0f, 0.25f);
  grenade->ShotFromPlayer(hand->transform(), {0, 0, 8}, 1.05f, 5.5f, 10, 0, 2, SquadLayers::UnitHitMask());
  RunSeconds(1.1);
  EXPECT_TRUE(plain->IsStunned());
  EXPECT_TRUE(immune->IsStunned());
  RunSeconds(0.3);
  EXPECT_FALSE(immune->IsStunned());
  RunSeconds(2.5);
  EXPECT_TRUE(plain->IsStunned());
  RunSeconds(0.3);
  EXPECT_FALSE(plain->IsStunned());
}

TEST_F(GrenadeTest, ShrapnelFliesOutSixtyDegreesApart) {
  Throw(GrenadeType::Shrapnel, {0, 0, 8});
  std::vector<BulletScript*> shrapnel;
  // Steps one frame at a time to catch the pieces in the frame they appear, before they can hit
  // something and be filtered out by WasHit. The limit of 90 frames ends the search if none
  // appear.
  for (int i = 0; i < 90 && shrapnel.empty(); ++i) {
    engine.Frame(kFrame);
    for (BulletScript* b : Active<BulletScript>())
      if (!b->WasHit()) shrapnel.push_back(b);
  }
  ASSERT_EQ(shrapnel.size(), 6u);
  for (std::size_t k = 0; k < shrapnel.size(); ++k) {
    EXPECT_EQ(shrapnel[k]->BaseDamageValue(), 30.0f);
    EXPECT_EQ(shrapnel[k]->BulletType(), WeaponType::Automat);
    EXPECT_FLOAT_EQ(shrapnel[k]->SpeedValue(), 15.0f);
    // Angles are compared modulo a full turn: the fifth piece is 240 degrees on, which wraps to
    // -120, and -120 - 240 = -360 wraps to 0. Piece k must be k steps from the first, so the order
    // of the list matters as well as the spacing.
    const float step = std::remainder(Yaw(shrapnel[k]->ShotDirection()) - Yaw(shrapnel[0]->ShotDirection()), 360.0f);
    EXPECT_NEAR(std::remainder(step - 60.0f * static_cast<float>(k), 360.0f), 0.0f, 0.05f) << k;
  }
}

TEST_F(GrenadeTest, AClusterGrenadeThrowsThreeSmallOnesThatBlastTwoUnitsAway) {
  const Vector3 landing{0, 0, 8};
  GrenadeScript* cluster = Throw(GrenadeType::Cluster, landing);
  RunSeconds(1.1);
  std::vector<GrenadeScript*> small;
  // The cluster grenade has landed but may still be active, so it is excluded explicitly.
  for (GrenadeScript* g : Active<GrenadeScript>())
    if (g != cluster && g->IsFlying()) small.push_back(g);
  ASSERT_EQ(small.size(), 3u);
  for (GrenadeScript* g : small) {
    EXPECT_EQ(g->GetGrenadeType(), GrenadeType::ShrapnelMini);
    EXPECT_EQ(g->BaseDamageValue(), 10.0f);
    EXPECT_FLOAT_EQ(g->FlightTime(), 1.0f);
  }
  // The small grenades start at about 1.05 s and fly for 1 s, so by 2.1 s they have landed and
  // their positions are final.
  RunSeconds(1.0);
  std::vector<float> yaws;
  for (GrenadeScript* g : small) {
    const Vector3 offset = g->transform()->position() - landing;
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 2.0f, 0.01f);
    yaws.push_back(Yaw(offset));
  }
  for (std::size_t i = 1; i < yaws.size(); ++i)
    EXPECT_NEAR(std::remainder(yaws[i] - yaws[0] - 120.0f * static_cast<float>(i), 360.0f), 0.0f, 0.5f);
}

TEST_F(GrenadeTest, AMolotovBurnsItsBlastAreaEveryHalfSecondForTwoSeconds) {
  struct Case {
    float damage;  // on landing; 0 throws a molotov that only burns
    float inside;  // taken by a zombie within 2.5 units once the fire is out
  };
  // The fire deals 80 in all, which fits four ticks of 20 at half-second steps, and the blast adds
  // its own damage on top: 50 + 80 = 130.
  const Case cases[] = {{0, 80}, {50, 130}};
  const Vector3 landing{0, 0, 8};
  for (const Case& c : cases) {
    EnemyUnitScript* centre = SpawnZombie(landing, 1000);
    EnemyUnitScript* edge = SpawnZombie(landing + Vector3{2.4f, 0, 0}, 1000);
    EnemyUnitScript* outside = SpawnZombie(landing + Vector3{-2.6f, 0, 0}, 1000);
    GrenadeScript* molotov = Throw(GrenadeType::Molotov, landing, c.damage);
    RunSeconds(1.1);
    EXPECT_TRUE(molotov->IsBurning());
    // Just after landing only the blast has counted; the first burn tick comes later.
    EXPECT_EQ(centre->ReceivedDamageValue(), c.damage);
    // This brings the clock to 3.07 s, just past the end of the fire at 1.05 + 2 = 3.05 s, so the
    // last tick is included.
    RunSeconds(1.97);
    EXPECT_EQ(centre->ReceivedDamageValue(), c.inside);
    EXPECT_EQ(edge->ReceivedDamageValue(), c.inside);
    EXPECT_EQ(outside->ReceivedDamageValue(), 0.0f);
    EXPECT_FALSE(molotov->IsBurning());
    EXPECT_FALSE(molotov->gameObject()->activeSelf());  // back in its pool two seconds after landing
    for (EnemyUnitScript* z : {centre, edge, outside}) z->RemoveUnit();
    RunSeconds(1.0);
  }
}

}  // namespace
