/*
 * Checks how a unit's damage, healing, revival and squad-wide bonuses change its numbers, and that
 * riding in a transport suspends its movement but not its fighting. The tests drive units directly
 * or through the squad, then read back the stored values and, in places, the health bar and splash
 * text. Health is kept as damage received against a maximum, 200 for the units used here before
 * bonuses. Several tests build each step on the state left by the one before, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "core/Helper.h"
#include "platform/navigation/NavMeshAgent.h"
#include "services/SplashTextScript.h"
#include "squad/SquadTestScene.h"
#include "squad/UnitsCanvasScript.h"

namespace {

using UnitHealthTest = SquadTestScene;

TEST_F(UnitHealthTest, DamageGoesThroughArmourRoundedHalvesToEven) {
  struct Case {
    float armour, hit, added;
    const char* text;
  };
  // The hit is multiplied by the armour value, so a lower value protects more: 25 * 0.8 adds 20.
  // Halves go to the even number, 12.5 to 12 and 13.5 to 14, while the text drops the fraction,
  // which is why 14 is added but -13 is shown.
  const Case cases[] = {{0.8f, 25.0f, 20.0f, "-20"},
                        {1.0f, 12.5f, 12.0f, "-12"},
                        {1.0f, 13.5f, 14.0f, "-13"},
                        {0.6f, 100.0f, 60.0f, "-60"}};
  for (const Case& c : cases) {
    NewLevel();
    PlayerUnitScript* unit = Join(WeaponType::Pistol);
    unit->SetArmorValue(c.armour);
    SplashTextScript* text = assets->GetAvailableSplashText();  // the one the hit takes next
    ASSERT_NE(text, nullptr);
    unit->GetDamage(c.hit, false);
    EXPECT_EQ(unit->ReceivedDamageValue(), c.added) << c.hit;
    EXPECT_EQ(text->CurrentText(), c.text);
    EXPECT_FLOAT_EQ(unit->UnitCanvas()->HealthFill(), 1.0f - c.added / 200.0f);
    unit->gameObject()->SetActive(false);
  }
}

TEST_F(UnitHealthTest, HealingNeverGoesBelowNoDamage) {
  struct Case {
    float damage, percentage, left;
    bool quiet;
  };
  // Percentages are of the maximum, not of the damage: 25 % of 200 heals 50, taking 150 down to
  // 100, and 12.5 % heals 25. Healing 200 from 190 stops at 0. The damage stays below 200, so that
  // no unit dies first.
  const Case cases[] = {
      {190, 100, 0, false}, {0, 50, 0, false}, {150, 25, 100, false}, {150, 12.5f, 125, true}, {0, 30, 0, true}};
  for (const Case& c : cases) {
    NewLevel();
    PlayerUnitScript* unit = Join(WeaponType::Pistol);
    if (c.damage > 0) unit->GetDamage(c.damage, false);
    if (c.quiet) {
      unit->AutoHealing(c.percentage);
    } else {
      unit->RestoringHealth(c.percentage, false);
    }
    EXPECT_EQ(unit->ReceivedDamageValue(), c.left) << c.damage << " " << c.percentage;
    EXPECT_EQ(unit->UnitCanvas()->HealthText(), std::to_string(static_cast<int>(200 - c.left)));
    unit->gameObject()->SetActive(false);
  }
}

TEST_F(UnitHealthTest, AChargedMedicRevivesTheDyingAndRechargesInThirtySeconds) {
  PlayerUnitScript* pistol = Join(WeaponType::Pistol);
  PlayerUnitScript* emptyMedic = Join(WeaponType::Medic);
  PlayerUnitScript* medic = Join(WeaponType::Medic);
  medic->ChargeDefibrillator();
  RunFrames(2);

  pistol->GetDamage(500.0f, false);
  EXPECT_TRUE(pistol->IsRevived());
  EXPECT_FALSE(pistol->WasKilled());
  EXPECT_EQ(squad->PlayerCrowdValue(), 3);
  // The charge is spent at the moment of the fatal hit, not when the revival ends, so the recharge
  // time runs from here.
  EXPECT_FALSE(medic->IsHasDefibrillator());
  EXPECT_FALSE(emptyMedic->IsHasDefibrillator());
  pistol->GetDamage(50.0f, false);  // ignored while being revived
  // The revival takes about 2 s; the extra 0.05 s steps past its end.
  RunSeconds(2.05);
  EXPECT_FALSE(pistol->IsRevived());
  EXPECT_EQ(pistol->ReceivedDamageValue(), 100.0f);  // capped at the maximum, then half healed
  EXPECT_FALSE(pistol->Animator().GetBool(UnitAnimator::Death));

  // Without a charge the next death is final.
  pistol->GetDamage(500.0f, false);
  EXPECT_TRUE(pistol->WasKilled());
  EXPECT_EQ(squad->PlayerCrowdValue(), 2);
  // With the 2.05 s already run this makes 30.05 s since the charge was used, just over the
  // recharge time.
  RunSeconds(28.0);
  EXPECT_TRUE(medic->IsHasDefibrillator());

  // The medic holding the only charge revives himself.
  medic->GetDamage(500.0f, false);
  EXPECT_TRUE(medic->IsRevived());
  RunSeconds(2.05);
  EXPECT_EQ(medic->ReceivedDamageValue(), 100.0f);
  EXPECT_FALSE(medic->IsHasDefibrillator());
}

TEST_F(UnitHealthTest, SquadValuesComeFromTheBaseValues) {
  PlayerUnitScript* rifle = Join(WeaponType::Rifle);
  PlayerUnitScript* shotgun = Join(WeaponType::Shotgun);
  PlayerUnitScript* grenadier = Join(WeaponType::Grenade);

  rifle->ActivateUnitAbility(UnitAbilityType::Rifle_PenetrationUp);
  EXPECT_EQ(rifle->DamageValue(), 836.0f);
  EXPECT_EQ(rifle->RifleMaxTargetsAmount(), -1.0f);
  rifle->IncreaseDamage(10.0f);
  // The 10 % comes on top of the doubling: a tenth of 836 is 83.6, rounded to 84, for 920 in all.
  EXPECT_EQ(rifle->DamageValue(), 2 * 418.0f + 84.0f);

  shotgun->ActivateUnitAbility(UnitAbilityType::Shotgun_IncreaseDamage);
  EXPECT_EQ(shotgun->ShotgunIncreasedDamage(), 100.0f);
  shotgun->IncreaseDamage(20.0f);
  // The increase reaches both damage values: 20 % takes this one to 60 and the other from 100 to
  // 120.
  EXPECT_EQ(shotgun->DamageValue(), 60.0f);
  EXPECT_EQ(shotgun->ShotgunIncreasedDamage(), 120.0f);
  EXPECT_EQ(shotgun->Tier(), 2);

  grenadier->IncreaseProjectileSpeed(100.0f);
  // A grenade's value shrinks as it gets faster: 1.05 / (1 + 100 / 100) = 0.525. A bullet's grows,
  // here from 40 to 44 with 10 %.
  EXPECT_FLOAT_EQ(grenadier->ProjectileSpeedValue(), 0.525f);
  shotgun->IncreaseProjectileSpeed(10.0f);
  EXPECT_EQ(shotgun->ProjectileSpeedValue(), 44.0f);

  squad->AbilityButtonVoid_IncreaseMaxHeath(20.0f);
  squad->AbilityButtonVoid_IncreaseArmor(40.0f);
  EXPECT_EQ(rifle->HealthValue(), 240.0f);
  rifle->UpdateValues();  // 240 of 240 stays full at the base of 200
  EXPECT_EQ(rifle->HealthValue(), 240.0f);
  // UpdateValues drops the doubling and the damage bonus, 920 becoming 380, but keeps the squad's
  // health and armour: the hit of 100 below still adds only 60.
  EXPECT_EQ(rifle->DamageValue(), 380.0f);
  rifle->GetDamage(100.0f, false);
  EXPECT_EQ(rifle->ReceivedDamageValue(), 60.0f);

  // A newcomer gets the squad's health and armour, not its speed.
  squad->AbilityButtonVoid_IncreaseSpeed(10.0f);
  // 10 % of the base speed 6 is 0.6, which rounds to one whole step.
  EXPECT_EQ(squad->SpeedValue(), 7.0f);
  EXPECT_EQ(rifle->SpeedValue(), 7.0f);
  PlayerUnitScript* newcomer = Join(WeaponType::Pistol);
  EXPECT_EQ(newcomer->HealthValue(), 240.0f);
  EXPECT_FLOAT_EQ(newcomer->ArmorValue(), 0.6f);
  EXPECT_EQ(newcomer->SpeedValue(), 6.0f);
}

TEST_F(UnitHealthTest, ASeatedUnitFightsOnAndLeavesAtItsPlace) {
  PlayerUnitScript* unit = Join(WeaponType::Pistol);
  Join(WeaponType::Shotgun);
  RunSeconds(1.0);
  const NavMeshAgent* agent = unit->Agent();
  const Transform* model = unit->UnitModel();
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(model, nullptr);
  GameObject* seat = GameObject::Create("Seat");
  seat->transform()->SetPosition({5, 1, 5});
  unit->LandingToTransport(seat->transform(), false);
  EXPECT_TRUE(unit->InTransport());
  // The agent goes off at once, before the unit reaches the seat, so that it does not steer a unit
  // the seat carries.
  EXPECT_FALSE(agent->enabled());
  RunSeconds(0.5);
  EXPECT_EQ(unit->transform()->parent(), seat->transform());
  // The half second covers the move onto the seat; from then on the unit is its child and sits
  // exactly at its position.
  EXPECT_NEAR((unit->transform()->position() - Vector3{5, 1, 5}).magnitude(), 0.0f, 1e-4f);
  const UnitsCanvasScript* seatedBar = unit->UnitCanvas();
  ASSERT_NE(seatedBar, nullptr);
  EXPECT_TRUE(seatedBar->IsHidden());
  EXPECT_NEAR(model->localScale().x, 1.0f, 1e-4f);

  GameObject* zombie = AddZombie({5, 0, 9});
  RunSeconds(1.0);
  EXPECT_EQ(unit->CurrentTargetEnemy(), zombie->transform());  // the seat is no reason to stop fighting

  unit->DropOffFromTransport();
  RunSeconds(0.5);
  EXPECT_FALSE(unit->InTransport());
  EXPECT_EQ(unit->transform()->parent(), nullptr);
  EXPECT_TRUE(agent->enabled());
  const UnitsCanvasScript* bar = unit->UnitCanvas();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsHidden());
  const Transform* place = unit->UnitPlace();
  ASSERT_NE(place, nullptr);
  // Leaving returns the unit to its own place in the formation, not to the spot beside the seat.
  EXPECT_LT(Helper::GetDistance(unit->transform()->position(), place->position()), 0.5f);
}

}  // namespace
