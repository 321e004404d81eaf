/*
 * Checks how picked abilities reach the squad, its members and later newcomers, and how experience
 * and the medic's heal are handed out. Picks go through the game object, each one raising an
 * ability by a level, and the results are read from the units or the squad. NextLevel puts the
 * shared scene back to a fresh level between cases. The experience test listens to static hooks
 * and compares the order of their calls through one global log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "squad/SquadTestScene.h"

namespace {

using A = UnitAbilityType;
using Army = ArmyAbilityType;

// Global because the hooks take plain functions as template arguments, which cannot carry a
// fixture. It outlives a test, so whoever uses it clears it first.
std::vector<std::string> g_log;
void LogLevelUp(int level) { g_log.push_back("level up " + std::to_string(level)); }
void LogExperience(float required, float current, int level) {
  g_log.push_back("experience " + std::to_string(static_cast<int>(current)) + "/" +
                  std::to_string(static_cast<int>(required)) + " at " + std::to_string(level));
}

struct SquadAbilitiesTest : SquadTestScene {
  // The hooks are static and would go on calling the loggers in later tests. The destructor also
  // runs when an ASSERT ends a test early, and after tests that never subscribed.
  ~SquadAbilitiesTest() override {
    PlayerControllerScript::onArmyLevelUp.Unsubscribe<&LogLevelUp>();
    PlayerControllerScript::onIncreasedExperienceAmount.Unsubscribe<&LogExperience>();
  }
  // The lobby and the next level, as the scene hooks run them.
  void NextLevel() {
    panel->Hide();
    NewLevel();
    game->RestartParams();
    // Puts game time back to its normal rate, on which the waits in seconds after a new level
    // depend.
    Time::SetTimeScale(1.0f);
  }
  void Pick(Army ability, int times) {
    for (int i = 0; i < times; ++i) game->ActivateArmyAbility(ability);
  }
};

// Each pick hands the squad the value of the ability's new level, which replaces the last one:
// every unit's value comes from its base.
TEST_F(SquadAbilitiesTest, SquadAbilitiesApplyTheirNewLevelsValueFromTheUnitsBaseValues) {
  struct Fixture {
    PlayerControllerScript* squad;
    PlayerUnitScript* pistol;
    PlayerUnitScript* grenadier;
  };
  struct Case {
    const char* name;
    Army ability;
    int picks;
    // A captureless lambda that reads the value only after the picks have been made.
    float (*read)(const Fixture&);
    float expected;
  };
  // Percentages are of the base and whole-number values are rounded: at 5 % speed gains 0.3 and
  // stays 6, at 10 % it gains 0.6 and becomes 7. A grenade's value is divided by 1.1, a bullet's
  // multiplied by it. The sixth coins pick goes past the table and the multiplier is still 2.
  const Case cases[] = {
      {"health, second level: 20 % of the base", Army::IncreaseMaxHealth, 2,
       [](const Fixture& f) { return f.pistol->HealthValue(); }, 240.0f},
      {"damage, third level: 30 % of the base", Army::IncreaseDamage, 3,
       [](const Fixture& f) { return f.pistol->DamageValue() / f.pistol->InitialDamageValue(); }, 1.3f},
      {"armour, fourth level: a fifth less damage", Army::IncreaseArmor, 4,
       [](const Fixture& f) { return f.pistol->ArmorValue(); }, 0.8f},
      {"speed, first level: 5 % of 6 rounds to nothing", Army::IncreaseSpeed, 1,
       [](const Fixture& f) { return f.pistol->SpeedValue(); }, 6.0f},
      {"speed, second level: one more", Army::IncreaseSpeed, 2, [](const Fixture& f) { return f.squad->SpeedValue(); },
       7.0f},
      {"projectile speed: a grenade flies faster", Army::IncreaseProjectileSpeed, 1,
       [](const Fixture& f) { return f.grenadier->ProjectileSpeedValue(); }, 1.05f / 1.1f},
      {"projectile speed: a bullet flies faster", Army::IncreaseProjectileSpeed, 1,
       [](const Fixture& f) { return f.pistol->ProjectileSpeedValue(); }, 44.0f},
      {"experience, fifth level", Army::IncreaseGainedExperience, 5,
       [](const Fixture& f) { return f.squad->ExperienceMultiplierValue(); }, 1.5f},
      {"coins, sixth level and past the table", Army::IncreaseGainedCoins, 6,
       [](const Fixture& f) { return f.squad->CoinsMultiplierValue(); }, 2.0f},
      {"regeneration, second level", Army::AutoHealing, 2,
       [](const Fixture& f) { return f.squad->ArmyAbilityValue_AutoHealing(); }, 1.5f},
      {"pick-up radius: the dropped items get it", Army::IncreaseDistanceForDrop, 1,
       [](const Fixture&) { return DroppedItemsController::Instance->RequiredDistanceToTarget(); }, 7.0f + 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextLevel();
    // Joined before the picks, so the values must reach units already in the squad; newcomers have
    // their own test.
    const Fixture f{squad, Join(WeaponType::Pistol), Join(WeaponType::Grenade)};
    ASSERT_NE(f.pistol, nullptr);
    ASSERT_NE(f.grenadier, nullptr);
    Pick(c.ability, c.picks);
    EXPECT_FLOAT_EQ(c.read(f), c.expected);
    for (const Ref<PlayerUnitScript>& unit : squad->PlayerArmy()) unit->gameObject()->SetActive(false);
  }
}

TEST_F(SquadAbilitiesTest, ANewcomerGetsTheSquadsValuesButItsSpeedAndItsClassesPickedAbilitiesInPairs) {
  game->SetUnitLevel(WeaponType::Pistol, 10);
  PlayerUnitScript* first = Join(WeaponType::Pistol);
  ASSERT_NE(first, nullptr);
  Pick(Army::IncreaseDamage, 2);
  Pick(Army::IncreaseProjectileSpeed, 1);
  Pick(Army::IncreaseSpeed, 2);
  game->ActivateUnitAbility(A::Pistol_FreezeShot);
  game->ActivateUnitAbility(A::Pistol_AoeFreezeShot);
  // A follow-up whose base was not picked does not reach newcomers.
  game->ActivateUnitAbility(A::Pistol_MultiRicochetShot);
  // Three unit abilities on top of the starting tier 1. The newcomer below gets only the freeze
  // pair and reaches 3; the rifle, with nothing picked for its class, stays at 1.
  EXPECT_EQ(first->Tier(), 4);

  PlayerUnitScript* pistol = Join(WeaponType::Pistol);
  PlayerUnitScript* rifle = Join(WeaponType::Rifle);
  ASSERT_NE(pistol, nullptr);
  ASSERT_NE(rifle, nullptr);
  EXPECT_EQ(pistol->Tier(), 3);
  EXPECT_EQ(rifle->Tier(), 1);
  // 20.4 rounds to 20, so the newcomer has 122.
  EXPECT_EQ(pistol->DamageValue(), 102.0f + 20.0f);  // 20 % of 102, rounded
  EXPECT_FLOAT_EQ(pistol->ProjectileSpeedValue(), 44.0f);
  EXPECT_EQ(pistol->SpeedValue(), 6.0f);
  // The squad's speed bonus stays with the units that were there when it was picked.
  EXPECT_EQ(first->SpeedValue(), 7.0f);
}

TEST_F(SquadAbilitiesTest, TheNextLevelStartsBareAndRegenerationTakenAgainHealsAgain) {
  PlayerUnitScript* unit = Join(WeaponType::Pistol);
  ASSERT_NE(unit, nullptr);
  Pick(Army::AutoHealing, 1);
  Pick(Army::IncreaseMaxHealth, 1);
  Pick(Army::IncreaseGainedExperience, 1);
  game->ActivateUnitAbility(A::Pistol_FreezeShot);
  // The level is won with regeneration running, so what follows shows whether it carries over.
  squad->WinLevel();
  unit->gameObject()->SetActive(false);

  NextLevel();
  unit = Join(WeaponType::Pistol);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Tier(), 1);
  EXPECT_EQ(unit->HealthValue(), unit->InitialHealthValue());
  EXPECT_EQ(squad->ExperienceMultiplierValue(), 1.0f);
  EXPECT_EQ(squad->ArmyAbilityValue_AutoHealing(), 0.0f);
  unit->GetDamage(100.0f, false);
  // Longer than the 5 s between two heals, so regeneration still running would show.
  RunSeconds(6.0);
  EXPECT_EQ(unit->ReceivedDamageValue(), 100.0f);  // last level's regeneration stopped in the lobby

  // Regeneration heals 1 % of the maximum at once and again every 5 s of game time.
  const float tick = unit->HealthValue() / 100.0f;
  Pick(Army::AutoHealing, 1);
  EXPECT_FLOAT_EQ(unit->ReceivedDamageValue(), 100.0f - tick);
  // The extra 0.1 s steps past the second heal and stays well short of a third. With a maximum of
  // 200 a tick is 2, so the damage goes 100, 98, 96.
  RunSeconds(5.1);
  EXPECT_FLOAT_EQ(unit->ReceivedDamageValue(), 100.0f - 2.0f * tick);
}

TEST_F(SquadAbilitiesTest, ALevelUpIsAnnouncedOncePerGainBeforeTheExperienceHook) {
  PlayerControllerScript::onArmyLevelUp.Subscribe<&LogLevelUp>();
  PlayerControllerScript::onIncreasedExperienceAmount.Subscribe<&LogExperience>();
  g_log.clear();
  Join(WeaponType::Pistol);
  squad->IncreaseExperienceAmount(400.0f);  // past two thresholds: one level now
  squad->IncreaseExperienceAmount(2.0f);    // the rest brings the next
  squad->IncreaseExperienceAmount(2.0f);
  // The first level costs 50, and each entry shows the cost of the next: 400 - 50 = 350 of 100,
  // then 352 - 100 = 252 of 200, then 254 - 200 = 54 of 400. A gain raises one level at most, even
  // when the remainder would pay for another.
  EXPECT_EQ(g_log, (std::vector<std::string>{"level up 2", "experience 350/100 at 2", "level up 3",
                                             "experience 252/200 at 3", "level up 4", "experience 54/400 at 4"}));
}

TEST_F(SquadAbilitiesTest, TheMedicsHealGoesToTheMostHurtUnitTiesToTheLater) {
  struct Case {
    std::vector<float> damage;
    int healed;
  };
  // Healed is an index in joining order. For 50, 80, 80 the two worst tie and unit 2 is healed;
  // for three equal units it is again the last.
  const Case cases[] = {{{50, 80, 80}, 2}, {{120, 30, 60}, 0}, {{10, 10, 10}, 2}, {{0, 40, 0}, 1}};
  for (const Case& c : cases) {
    NextLevel();
    std::vector<PlayerUnitScript*> units;
    for (float damage : c.damage) {
      units.push_back(Join(WeaponType::Pistol));
      ASSERT_NE(units.back(), nullptr);
      units.back()->GetDamage(damage, false);
    }
    squad->HealUnitWithMinHealth();
    for (std::size_t i = 0; i < units.size(); ++i) {
      // The heal is 5 % of the maximum, 10 at 200 health: 80 falls to 70, and 10 to exactly 0. The
      // other units must keep their damage unchanged.
      const float heal = static_cast<int>(i) == c.healed ? units[i]->HealthValue() * 0.05f : 0.0f;
      EXPECT_FLOAT_EQ(units[i]->ReceivedDamageValue(), std::max(c.damage[i] - heal, 0.0f)) << "unit " << i;
    }
    for (PlayerUnitScript* unit : units) unit->gameObject()->SetActive(false);
  }
}

}  // namespace
