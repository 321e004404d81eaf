/*
 * Launches a saw drone along a row of zombies and checks its damage, its knockback, its flight
 * distance and its return to the pool. The saw carries the movement and the timing, while its
 * trigger object holds the damage value. Both cases run in one scene, so the second can start only
 * after the first saw has been hidden and its zombies removed.
 */
#include <gtest/gtest.h>

#include "squad/SquadTestScene.h"
#include "weapons/DroneSawScript.h"
#include "weapons/DroneSawTriggerScript.h"

namespace {

using DroneSawTest = SquadTestScene;

TEST_F(DroneSawTest, ASawCutsEveryZombieItPassesOnceAndKnocksBackAllButImmuneOnes) {
  struct Case {
    const char* name;
    float damageBonus;  // percent
    bool upgraded;
    float cut, speed;
  };
  // The bonus is applied to the base cut of 30 and the result is a whole number: 30 * 1.25 = 37.5
  // becomes 38.
  const Case cases[] = {{"plain", 0, false, 30, 10}, {"upgraded", 25, true, 38, 15}};
  for (const Case& c : cases) {
    struct Standing {
      Vector3 at;
      bool immune, onPath;
    };
    const Standing standing[] = {{{0, 0, 3}, false, true},
                                 {{0.3f, 0, 6}, true, true},
                                 {{-0.3f, 0, 9}, false, true},
                                 {{2.2f, 0, 4}, false, false}};
    std::vector<EnemyUnitScript*> zombies;
    for (const Standing& s : standing) {
      zombies.push_back(SpawnZombie(s.at, 1000, s.immune));
      zombies.back()->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // facing the saw
    }
    RunFrames(1);
    DroneSawScript* saw = assets->GetAvailableSawDrone();
    ASSERT_NE(saw, nullptr);
    // The upward part of the aim must be dropped before the direction is scaled to unit length. If
    // it were kept, the plain saw would advance only 10 * 5 / 5.83, about 8.6 units a second along
    // z, and miss the distance expected below.
    saw->SetSaw({0, 0, 0}, {0, 3, 5}, c.damageBonus, c.upgraded);  // flies flat whatever the aim's height
    EXPECT_FLOAT_EQ(saw->Trigger()->DamageValue(), c.cut) << c.name;
    RunSeconds(1.52);
    EXPECT_TRUE(saw->TimeIsOver());
    EXPECT_NEAR(saw->transform()->position().z, c.speed * DroneSawScript::kFlightTime, 0.3f) << c.name;
    EXPECT_NEAR(saw->transform()->position().y, 0.65f, 1e-4f);
    for (std::size_t i = 0; i < zombies.size(); ++i) {
      const Standing& s = standing[i];
      EXPECT_EQ(zombies[i]->ReceivedDamageValue(), s.onPath ? c.cut : 0.0f) << c.name << " " << i;
      // More than half a unit of movement away from the start counts as a push.
      const bool pushed = zombies[i]->transform()->position().z > s.at.z + 0.5f;
      EXPECT_EQ(pushed, s.onPath && !s.immune) << c.name << " " << i;
    }
    RunSeconds(0.7);
    EXPECT_TRUE(saw->gameObject()->activeSelf());  // shrunk, standing where it stopped
    RunSeconds(0.1);
    EXPECT_FALSE(saw->gameObject()->activeSelf());
    EXPECT_EQ(assets->GetAvailableSawDrone(), saw);  // back in its pool for the next launch
    for (EnemyUnitScript* z : zombies) z->RemoveUnit();
    RunSeconds(1.0);
  }
}

}  // namespace
