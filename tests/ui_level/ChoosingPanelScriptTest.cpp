#include <gtest/gtest.h>

#include <vector>

#include "squad/SquadTestScene.h"

namespace {

using ChoosingPanelTest = SquadTestScene;
using A = UnitAbilityType;

TEST_F(ChoosingPanelTest, AJoiningClassOpensTheBaseAbilitiesItsLevelUnlocks) {
  struct Case {
    int pistolLevel;
    std::vector<A> open;
  };
  const Case cases[] = {{1, {}}, {2, {A::Pistol_FreezeShot}}, {10, {A::Pistol_FreezeShot, A::Pistol_RicochetShot}}};
  for (const Case& c : cases) {
    NewLevel();
    panel->Hide();
    game->SetUnitLevel(WeaponType::Pistol, c.pistolLevel);
    Join(WeaponType::Pistol);
    Join(WeaponType::Pistol);  // a second one opens nothing twice
    EXPECT_EQ(panel->RemainingUnitAbilityTypes(), c.open) << c.pistolLevel;
    ASSERT_EQ(panel->UnitAbilityTypesLevel().size(), 1u);
    EXPECT_EQ(panel->UnitAbilityTypesLevel()[0].second, 0);
    for (const Ref<PlayerUnitScript>& unit : squad->PlayerArmy()) unit->gameObject()->SetActive(false);
  }
}

TEST_F(ChoosingPanelTest, TheLastOfAClassTakesItsAbilitiesAlongAndARejoinResumesItsCount) {
  game->SetUnitLevel(WeaponType::Rifle, 10);
  game->SetUnitLevel(WeaponType::Shotgun, 10);
  PlayerUnitScript* rifleA = Join(WeaponType::Rifle);
  PlayerUnitScript* rifleB = Join(WeaponType::Rifle);
  Join(WeaponType::Shotgun);
  panel->IncreaseUnitAbilityLevel(A::Rifle_Penetration);
  panel->AddUnitAbilityUp(A::Rifle_Penetration);
  const std::vector<A> open = {A::Rifle_Penetration, A::Rifle_AimedShot, A::Shotgun_IncreaseImpulse,
                               A::Shotgun_IncreaseMagazine, A::Rifle_PenetrationUp};
  EXPECT_EQ(panel->RemainingUnitAbilityTypes(), open);

  rifleA->GetDamage(1000, false);  // another rifleman remains
  EXPECT_EQ(panel->RemainingUnitAbilityTypes(), open);
  rifleB->GetDamage(1000, false);
  EXPECT_EQ(panel->RemainingUnitAbilityTypes(),
            (std::vector<A>{A::Shotgun_IncreaseImpulse, A::Shotgun_IncreaseMagazine}));
  ASSERT_EQ(panel->RemovedUnitAbilityTypesLevel().size(), 1u);
  EXPECT_EQ(panel->RemovedUnitAbilityTypesLevel()[0], (std::pair<WeaponType, int>{WeaponType::Rifle, 1}));

  Join(WeaponType::Rifle);
  EXPECT_TRUE(panel->RemovedUnitAbilityTypesLevel().empty());
  const auto& levels = panel->UnitAbilityTypesLevel();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1], (std::pair<WeaponType, int>{WeaponType::Rifle, 1}));

  panel->Hide();  // the lobby
  EXPECT_TRUE(panel->RemainingUnitAbilityTypes().empty());
  EXPECT_TRUE(panel->UnitAbilityTypesLevel().empty());
}

TEST_F(ChoosingPanelTest, AGivenUnitJoinsAsItIsAndTheFirstLevelUpPreparesBullets) {
  PlayerUnitScript* survivor = assets->GetAvailablePlayerUnit(WeaponType::Automat);
  ASSERT_NE(survivor, nullptr);
  survivor->transform()->SetPosition({4, 0, 4});
  EXPECT_EQ(panel->AddNewUnit(WeaponType::Automat, false, survivor), survivor);
  EXPECT_EQ(squad->PlayerArmy()[0].get(), survivor);
  EXPECT_EQ(assets->PoolSize("Bullets/Bullet_Automat"), 0u);
  panel->AddNewUnit(WeaponType::Shotgun, true, nullptr);
  EXPECT_EQ(assets->PoolSize("Bullets/Bullet_Shotgun"), 12u);
  EXPECT_EQ(squad->PlayerCrowdValue(), 2);
}

}  // namespace
