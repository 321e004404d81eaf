/*
 * Pins down the ability side of GameManager: values by level, level counters, unlock levels and
 * texts. The tests activate abilities through the manager and then compare its getters, or the
 * values its static events hand to a listener, with fixed tables. The counters start from zero
 * with the manager that the fixture builds for each test, while the events are static, so a test
 * that subscribes must unsubscribe before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "support/GameFixture.h"

namespace {

struct AbilityCatalogueTest : GameFixture {
  // This initialiser runs after GameFixture's constructor but before SetUp, so the manager is
  // already there when a test body begins.
  GameManager* game = MakeGameManager();
};

TEST_F(AbilityCatalogueTest, ValuesByLevelWithTheirFallback) {
  using A = ArmyAbilityType;
  using U = UnitAbilityType;
  // A level without an entry takes the ability's own fallback: IncreaseDamage gives 50 at level 5
  // but 100 at level 6, and IncreaseSpeed gives 50 at level -1. The casts 9 and -1 name no ability
  // and give 0.
  const struct {
    A type;
    int level;
    float value;
  } army[] = {
      {A::AutoHealing, 0, 5},
      {A::AutoHealing, 2, 1.5f},
      {A::IncreaseDamage, 5, 50},
      {A::IncreaseDamage, 6, 100},
      {A::IncreaseArmor, 6, 40},
      {A::IncreaseSpeed, -1, 50},
      {A::IncreaseDistanceForDrop, 3, 150},
      {static_cast<A>(9), 1, 0},
      {static_cast<A>(-1), 1, 0},
  };
  for (const auto& c : army)
    EXPECT_EQ(game->GetArmyAbilityIncreaseValue(c.type, c.level), c.value)
        << static_cast<int>(c.type) << " L" << c.level;
  // The fallback also fills a gap inside a table, not just its ends: DroneSaw goes 6, 100, 8 over
  // levels 3 to 5. Grenade_Stun gives 0 as well, so a zero does not prove that the ability is
  // unknown.
  const struct {
    U type;
    int level;
    float value;
  } unit[] = {
      {U::Automat_DroneSaw, 3, 6},   {U::Automat_DroneSaw, 4, 100},  // level 4 takes the fallback
      {U::Automat_DroneSaw, 5, 8},   {U::Automat_DroneShooter, 4, 50}, {U::Shotgun_IncreaseMagazine, 9, 6},
      {U::Grenade_Shrapnel, 6, 100}, {U::Rifle_AimedShotUp, 1, 50},    {U::Automat_ForceBarrier, 7, 200},
      {U::Grenade_Stun, 1, 0},       {static_cast<U>(28), 1, 0},
  };
  for (const auto& c : unit)
    EXPECT_EQ(game->GetUnitAbilityIncreaseValue(c.type, c.level), c.value)
        << static_cast<int>(c.type) << " L" << c.level;
}

TEST_F(AbilityCatalogueTest, ActivationRaisesTheLevelBeforeHandingTheValueOver) {
  std::vector<float> handed;
  struct Listener {
    std::vector<float>* out;
    void Army(ArmyAbilityType, float value) { out->push_back(value); }
  } listener{&handed};
  GameManager::onArmyAbilityActivated.Subscribe<&Listener::Army>(&listener);
  for (int pick = 0; pick < 6; ++pick) game->ActivateArmyAbility(ArmyAbilityType::IncreaseDamage);
  // The event holds the address of a local listener and outlives this test, so the subscription
  // has to end here.
  GameManager::onArmyAbilityActivated.Unsubscribe<&Listener::Army>(&listener);
  // Pick n hands over the value of level n, so the first gives 10 and the fifth 50; the sixth has
  // passed the last step and takes the fallback.
  EXPECT_EQ(handed, (std::vector<float>{10, 20, 30, 40, 50, 100}));  // the sixth is more than the fifth
  EXPECT_EQ(game->ArmyAbilityLevel(ArmyAbilityType::IncreaseDamage), 6);
  EXPECT_EQ(game->GetArmyAbilityNextLevel(ArmyAbilityType::IncreaseDamage), 7);
  // An unknown ability counts as level 0, which makes its next level 1.
  EXPECT_EQ(game->GetArmyAbilityNextLevel(static_cast<ArmyAbilityType>(40)), 1);
}

TEST_F(AbilityCatalogueTest, UncountedClassAbilitiesStillReachTheSquad) {
  std::vector<UnitAbilityType> handed;
  struct Listener {
    std::vector<UnitAbilityType>* out;
    void Unit(UnitAbilityType type) { out->push_back(type); }
  } listener{&handed};
  GameManager::onUnitAbilityActivated.Subscribe<&Listener::Unit>(&listener);
  game->ActivateUnitAbility(UnitAbilityType::Grenade_Molotov);
  game->ActivateUnitAbility(UnitAbilityType::Pistol_FreezeShot);
  game->ActivateUnitAbility(UnitAbilityType::Pistol_FreezeShot);
  GameManager::onUnitAbilityActivated.Unsubscribe<&Listener::Unit>(&listener);
  // Three activations give three events although Molotov has no counter: the event does not depend
  // on a level having been raised.
  EXPECT_EQ(handed.size(), 3u);
  EXPECT_EQ(game->UnitAbilityLevel(UnitAbilityType::Grenade_Molotov), 0);
  EXPECT_EQ(game->UnitAbilityLevel(UnitAbilityType::Pistol_FreezeShot), 2);
  EXPECT_EQ(game->GetUnitAbilityNextLevel(UnitAbilityType::Pistol_FreezeShot), 1);  // always 1
  game->ActivateUnitAbility(UnitAbilityType::Shotgun_IncreaseMagazine);
  EXPECT_EQ(game->GetUnitAbilityNextLevel(UnitAbilityType::Shotgun_IncreaseMagazine), 2);
}

TEST_F(AbilityCatalogueTest, LevelsGoBackToZeroOnEveryGameplaySceneLoad) {
  game->ActivateArmyAbility(ArmyAbilityType::AutoHealing);
  game->ActivateUnitAbility(UnitAbilityType::Rifle_Penetration);
  game->ActivateEvolutionAbility(EvolutionAbilityType::DronesUpgrade);
  game->ActivateEvolutionAbility(static_cast<EvolutionAbilityType>(5));  // nothing
  EXPECT_EQ(game->EvolutionAbilityLevel(EvolutionAbilityType::DronesUpgrade), 1);
  // RestartParams is called directly in place of a scene load; it clears the army, unit and
  // evolution counters together.
  game->RestartParams();
  EXPECT_EQ(game->ArmyAbilityLevel(ArmyAbilityType::AutoHealing), 0);
  EXPECT_EQ(game->UnitAbilityLevel(UnitAbilityType::Rifle_Penetration), 0);
  EXPECT_EQ(game->EvolutionAbilityLevel(EvolutionAbilityType::DronesUpgrade), 0);
}

TEST_F(AbilityCatalogueTest, UnlockLevelsAndAvailabilityFollowTheClassLevel) {
  // The index is the class level, and the count steps up at 2, 5, 8 and 10. Those are the unlock
  // levels, two of which appear again below: 8 for Grenade_Cluster and 10 for
  // Pistol_AoeFreezeShot.
  const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4};  // class levels 0 (reads as 1) to 11
  for (int level = 0; level <= 11; ++level) {
    game->SetUnitLevel(WeaponType::Rifle, level);
    EXPECT_EQ(game->GetUnitUnlockedAbilitiesAmount(WeaponType::Rifle), expected[level]) << "L" << level;
  }
  EXPECT_EQ(game->GetUnitUnlockedAbilitiesAmount(WeaponType::Medic), 0);
  game->SetUnitLevel(WeaponType::Pistol, 9);
  EXPECT_FALSE(game->IsUnitAbilityAvailable(UnitAbilityType::Pistol_AoeFreezeShot));
  game->SetUnitLevel(WeaponType::Pistol, 10);
  EXPECT_TRUE(game->IsUnitAbilityAvailable(UnitAbilityType::Pistol_AoeFreezeShot));
  EXPECT_TRUE(game->IsUnitAbilityAvailable(UnitAbilityType::Medic_ForceBarrier));  // unlock level 0
  EXPECT_EQ(game->GetUnitAbilityUnlockLevel(UnitAbilityType::Grenade_Cluster), 8);
}

// The order of these calls is part of the test. A lookup that finds no text returns what the
// previous lookup left in the slot, so moving or inserting a call changes what the later lines
// should expect.
TEST_F(AbilityCatalogueTest, TextsShareOneSlotAndDescriptionsShowTheNextValue) {
  EXPECT_EQ(game->GetArmyAbilityTitle(ArmyAbilityType::IncreaseArmor), "Kevlar armor");
  EXPECT_EQ(game->GetUnitAbilityTitle(UnitAbilityType::Grenade_Molotov), "Kevlar armor");  // none: the slot as it was
  EXPECT_EQ(game->GetUnitAbilityDescription(UnitAbilityType::Rifle_Penetration), "Bullets penetrate one enemy");
  // With the counter at 0 the text shows level 1's value, 1; after one activation it shows level
  // 2's, 1.5.
  EXPECT_EQ(game->GetArmyAbilityDescription(ArmyAbilityType::AutoHealing),
            "Replenishes squad health by 1% every 5 seconds");
  game->ActivateArmyAbility(ArmyAbilityType::AutoHealing);
  EXPECT_EQ(game->GetArmyAbilityDescription(ArmyAbilityType::AutoHealing),
            "Replenishes squad health by 1.5% every 5 seconds");
  EXPECT_EQ(game->GetEvolutionAbilityTitle(EvolutionAbilityType::DronesUpgrade), "Лесоповал");
  // The leftover is an evolution title returned as an army description, which shows that the slot
  // is shared across both kinds of ability and both kinds of text.
  EXPECT_EQ(game->GetArmyAbilityDescription(static_cast<ArmyAbilityType>(12)), "Лесоповал");
}

}  // namespace
