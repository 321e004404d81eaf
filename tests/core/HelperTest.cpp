/*
 * Checks the static helper functions that the rest of the game leans on for flat distances, weapon
 * and ability lookups, texts, random draws and screen visibility. The first group of tests calls
 * them with plain values and no game objects. The tests on HelperWithGame first build the state
 * the helper reads: a game manager holding the progression level, or a tagged main camera. The
 * text test depends on its order of calls, because a lookup can leave its result behind for the
 * next one.
 */
#include <gtest/gtest.h>

#include "core/GameConstValues.h"
#include "core/Helper.h"
#include "platform/render/Camera.h"
#include "support/GameFixture.h"

namespace {

TEST(Helper, GroundDistanceIsSquaredAndIgnoresHeight) {
  // The flat offsets are 3 and 4, so the result is 9 + 16 = 25, not the length 5; callers must
  // compare it with squared radii. The height of 100 adds nothing.
  EXPECT_FLOAT_EQ(Helper::GetDistance({0, 0, 0}, {3, 100, 4}), 25.0f);
  // The direction is the first point minus the second with y set to zero: 5 - 2 = 3 and 1 - 3 =
  // -2, not normalized.
  Vector3 d = Helper::GetDirection({5, 9, 1}, {2, 0, 3});
  EXPECT_EQ(d, Vector3(3, 0, -2));
}

TEST(Helper, WeaponNumbersAndTypesMapBothWays) {
  // The mapping is one to one for 1 to 5; the numbers 0 and 6 on either side fall back to Free.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Helper::GetWeaponNumberByType(Helper::GetWeaponTypeByNumber(n)), n);
  EXPECT_EQ(Helper::GetWeaponTypeByNumber(0), WeaponType::Free);
  EXPECT_EQ(Helper::GetWeaponTypeByNumber(6), WeaponType::Free);
  EXPECT_EQ(Helper::GetWeaponNumberByType(WeaponType::Medic), 0);
  EXPECT_EQ(Helper::GetWeaponTypeByNumber(2), WeaponType::Shotgun);
  EXPECT_EQ(Helper::GetWeaponTypeByNumber(4), WeaponType::Grenade);
}

TEST(Helper, AbilitiesBelongToTheirClass) {
  struct Case {
    UnitAbilityType ability;
    WeaponType owner;
  };
  // The owner can't be read from an ability's prefix: Automat_DroneSawUp maps to Automat, but
  // Automat_ForceBarrier and both Molotov abilities map to Melee.
  const Case cases[] = {
      {UnitAbilityType::Shotgun_DoubleShot, WeaponType::Shotgun},
      {UnitAbilityType::Automat_DroneSawUp, WeaponType::Automat},
      {UnitAbilityType::Automat_ForceBarrier, WeaponType::Melee},
      {UnitAbilityType::Grenade_Molotov, WeaponType::Melee},
      {UnitAbilityType::Grenade_Multicast, WeaponType::Melee},
      {UnitAbilityType::Grenade_StunUp, WeaponType::Grenade},
      {UnitAbilityType::Pistol_RicochetShot, WeaponType::Pistol},
      {UnitAbilityType::Rifle_AimedShotUp, WeaponType::Rifle},
      {UnitAbilityType::Medic_Defibrillator, WeaponType::Melee},
      {UnitAbilityType::Arsonist_Molotov, WeaponType::Melee},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Helper::GetWeaponTypeByUnitAbility(c.ability), c.owner) << static_cast<int>(c.ability);
}

TEST(Helper, ReloadDurationAndDelayDiffer) {
  EXPECT_FLOAT_EQ(Helper::GetWeaponReloadingDuration(WeaponType::Grenade), 2.2f);
  EXPECT_FLOAT_EQ(Helper::GetWeaponReloadingDelay(WeaponType::Grenade).seconds, 1.0f);
  // Comparing addresses proves that the delay is a reference to the shared constant; a returned
  // copy would fail here even with equal seconds.
  EXPECT_EQ(&Helper::GetWeaponReloadingDelay(WeaponType::Automat),
            &GameConstValues::_waitTimeFor_WeaponReloading_Automat);
  EXPECT_FLOAT_EQ(Helper::GetWeaponReloadingDuration(WeaponType::Medic), 1.0f);
  EXPECT_FLOAT_EQ(Helper::GetWeaponReloadingDuration(WeaponType::Free), 0.0f);
  EXPECT_EQ(Helper::GetTransportTypeByPlayerArmyAmount(2), TransportType::Buggy);
  EXPECT_EQ(Helper::GetTransportTypeByPlayerArmyAmount(3), TransportType::Pickup);
  EXPECT_EQ(Helper::GetLobbySectionNumberByType(LobbySectionType::Contracts), 5);
  EXPECT_EQ(Helper::GetLobbySectionNumberByType(static_cast<LobbySectionType>(9)), 0);
}

TEST(Helper, TextOperationsShareOneResultSlot) {
  EXPECT_EQ(Helper::GetWeaponTitle(WeaponType::Rifle), "Sniper");
  EXPECT_EQ(Helper::GetWeaponTitle(WeaponType::Medic), "Sniper");  // unknown type: the slot as it was
  EXPECT_EQ(Helper::GetTransportTitle(TransportType::Pickup), "Pickup");
  // Free has no description, so the slot still holds "Pickup" from the transport title one line
  // up. Moving these lines changes the expected values.
  EXPECT_EQ(Helper::GetWeaponDescription(WeaponType::Free), "Pickup");
  EXPECT_EQ(Helper::GetWeaponTitle(WeaponType::Melee), "");
  EXPECT_EQ(Helper::GetWeaponDescription(WeaponType::Grenade),
            "Throws grenades, effective against large zombie crowds");
}

TEST(Helper, RandomDrawsStayInTheirRanges) {
  // A fixed seed makes the 2000 draws the same in each run, so a failure can be repeated.
  Random::InitState(7);
  for (int i = 0; i < 2000; ++i) {
    Vector3 d = Helper::GetRandomDirection();
    EXPECT_LE(std::fabs(d.x), 4.99f);
    EXPECT_EQ(d.y, 0.0f);
    Vector3 p = Helper::GetRandomPosByDistance({10, 2, -4}, 3.0f);
    EXPECT_LE(std::fabs(p.x - 10.0f), 3.0f);
    EXPECT_LE(std::fabs(p.z + 4.0f), 3.0f);
    EXPECT_EQ(p.y, 2.0f);
    // The integer range leaves out its upper end: the draws are 0 to 4.
    int r = Random::Range(0, 5);
    EXPECT_TRUE(r >= 0 && r < 5);
  }
  EXPECT_EQ(Helper::PistolMultiRicochetShotProbability(0), 1.0f);
  EXPECT_EQ(Helper::PistolMultiRicochetShotProbability(1), 0.0f);
}

struct HelperWithGame : GameFixture {};

TEST_F(HelperWithGame, UnlockRuleFollowsTheProgressionLevel) {
  GameManager* game = MakeGameManager();
  struct Case {
    int level;
    WeaponType type;
    bool unlocked;
  };
  const Case cases[] = {{1, WeaponType::Pistol, true},  {1, WeaponType::Shotgun, false},
                        {2, WeaponType::Shotgun, true}, {2, WeaponType::Automat, false},
                        {4, WeaponType::Rifle, false},  {5, WeaponType::Rifle, true},
                        {9, WeaponType::Medic, false}};
  for (const Case& c : cases) {
    // The helper takes no level argument, so the level must be set on the manager before the
    // query.
    game->SetCurrentProgressionLevel(c.level);
    EXPECT_EQ(Helper::IsWeaponTypeIsUnlocked(c.type), c.unlocked) << "level " << c.level;
  }
}

TEST_F(HelperWithGame, ScreenBoundsFollowTheMainCamera) {
  EXPECT_FALSE(Helper::IsPositionWithinScreenBounds({0, 0, 0}));  // no camera
  GameObject* go = GameObject::Create("camera");
  go->SetTag(Camera::kMainCameraTag);
  go->AddComponent<Camera>();
  // Tilted down 42 degrees from a height of 14.31, the view axis meets the ground about 14.31 /
  // tan(42°) = 15.9 units ahead, almost exactly at the origin.
  go->transform()->SetPosition({0, 14.31f, -15.83f});
  go->transform()->SetEulerAngles({42, 0, 0});
  EXPECT_TRUE(Helper::IsPositionWithinScreenBounds({0, 0, 0}));
  EXPECT_FALSE(Helper::IsPositionWithinScreenBounds({60, 0, 0}));
  Vector3 inside = Helper::GetRandomPositionInsideScreenSide({0, 0, 0}, 5.0f);
  EXPECT_TRUE(Helper::IsPositionWithinScreenBounds(inside));
  // From far off screen no draw can succeed: the start point comes back after the bound.
  Vector3 off{500, 0, 500};
  EXPECT_EQ(Helper::GetRandomPositionInsideScreenSide(off, 1.0f), off);
}

}  // namespace
