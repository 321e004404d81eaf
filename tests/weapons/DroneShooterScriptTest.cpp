/*
 * Lets a shooter drone circle an owner and checks its orbit, its choice of target, its rate of
 * fire and its return to the pool. SetShooter ties the drone to the owner's transform. The drone's
 * own object then stays at the owner's position while its model travels round it, so the orbit is
 * measured on the model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Helper.h"
#include "platform/math/Mathf.h"
#include "squad/SquadTestScene.h"
#include "weapons/DroneShooterScript.h"

namespace {

struct DroneShooterTest : SquadTestScene {
  // Gives the model's bearing in degrees seen from the centre, with 0 along +z and 90 along +x;
  // height plays no part.
  static float AngleRound(const Transform* centre, const Transform* model) {
    const Vector3 d = model->position() - centre->position();
    return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
  }
};

TEST_F(DroneShooterTest, ADroneCirclesItsOwnerAndShootsTheWeakestZombieWithinFiveUnits) {
  GameObject* owner = GameObject::Create("Owner");
  EnemyUnitScript* healthy = SpawnZombie({-1, 0, -1}, 1000);
  EnemyUnitScript* weakest = SpawnZombie({1.5f, 0, 1}, 500);
  EnemyUnitScript* weakerFarAway = SpawnZombie({0, 0, 8}, 30);  // at least 6 units from the drone
  RunFrames(1);
  DroneShooterScript* drone = assets->GetAvailableShooterDrone();
  ASSERT_NE(drone, nullptr);
  drone->SetShooter(owner->transform(), 360, 999, 0, false);
  const Transform* model = drone->Model();
  ASSERT_NE(model, nullptr);
  // Helper::GetDistance returns the squared distance, hence the root before comparing with the
  // radius of 2.
  EXPECT_NEAR(std::sqrt(Helper::GetDistance(model->position(), owner->transform()->position())), 2.0f, 1e-3f);
  EXPECT_NEAR(model->position().y, 3.55f, 1e-3f);
  // The bearing jumps from 180 to -180, so the difference is wrapped later: from 170 to -100 is
  // -270, which std::remainder turns into 90.
  const float before = AngleRound(owner->transform(), model);
  RunSeconds(1.0);
  // A circle every 4 s; the 10-damage bullets (never critical) go to the weakest within reach.
  EXPECT_NEAR(std::fabs(std::remainder(AngleRound(owner->transform(), model) - before, 360.0f)), 90.0f, 3.0f);
  EXPECT_EQ(healthy->ReceivedDamageValue(), 0.0f);
  EXPECT_EQ(weakerFarAway->ReceivedDamageValue(), 0.0f);
  const float taken = weakest->ReceivedDamageValue();
  EXPECT_GE(taken, 40.0f);  // a shot every 0.2 s, the first at once
  EXPECT_EQ(std::fmod(taken, 10.0f), 0.0f);
  EXPECT_EQ(drone->TargetEnemy(), weakest->transform());

  owner->transform()->SetPosition({6, 0, 2});
  // Called directly, without running a frame, so the drone and its model must move to the owner's
  // new place within this call.
  drone->UpdateVoid(owner->transform()->position());
  EXPECT_NEAR(Helper::GetDistance(drone->transform()->position(), owner->transform()->position()), 0.0f, 1e-6f);
  EXPECT_NEAR(std::sqrt(Helper::GetDistance(model->position(), owner->transform()->position())), 2.0f, 1e-3f);

  // Recorded before hiding, so that the last check can show the next request reused this drone and
  // did not enlarge the pool.
  const std::size_t pooled = assets->PoolSize("Drones/Drone_Shooter");
  // Hiding takes time: the object is still active after 0.7 s and gone by 0.8 s.
  drone->Hide(false);
  RunSeconds(0.7);
  EXPECT_TRUE(drone->gameObject()->activeSelf());
  const float shotUntilHidden = weakest->ReceivedDamageValue();
  RunSeconds(0.1);
  EXPECT_FALSE(drone->gameObject()->activeSelf());
  EXPECT_EQ(weakest->ReceivedDamageValue(), shotUntilHidden);  // no shot once hidden
  EXPECT_EQ(assets->GetAvailableShooterDrone(), drone);
  EXPECT_EQ(assets->PoolSize("Drones/Drone_Shooter"), pooled);
}

TEST_F(DroneShooterTest, WithoutAZombieInReachNothingIsTakenFromTheBulletPool) {
  GameObject* owner = GameObject::Create("Owner");
  SpawnZombie({0, 0, 9}, 100);
  RunFrames(1);
  // The count is taken before the drone exists, so a bullet added to the pool for a shot without a
  // target would show up as growth.
  const std::size_t bullets = assets->PoolSize("Bullets/Bullet_Automat");
  DroneShooterScript* drone = assets->GetAvailableShooterDrone();
  drone->SetShooter(owner->transform(), 360, 999, 0, false);
  RunSeconds(1.0);
  EXPECT_EQ(drone->TargetEnemy(), nullptr);
  EXPECT_EQ(assets->PoolSize("Bullets/Bullet_Automat"), bullets);
}

}  // namespace
