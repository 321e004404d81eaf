/*
 * Puts the squad's controller through a level: units join, the formation is laid, the stick moves
 * the squad, units take damage and die, and experience, coins and heals add up. The tests act
 * through the controller and run frames, because units reach their places and leave for the pool
 * over time. Two static events are counted by plain functions, whose counters are reset for every
 * test. Several tests loop over cases and call NewLevel between them on the same fixture, so state
 * that outlives a level carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Helper.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputSystem.h"
#include "squad/SquadTestScene.h"

namespace {

// The handlers are passed to Subscribe as template arguments, so they are plain functions and
// their counts have to live outside the fixture.
int g_armySizeChanges = 0;
int g_movementStarts = 0;
void CountArmySizeChange() { ++g_armySizeChanges; }
void CountMovementStart() { ++g_movementStarts; }

struct PlayerControllerTest : SquadTestScene {
  PlayerControllerTest() {
    g_armySizeChanges = g_movementStarts = 0;
    PlayerControllerScript::onChangedArmySize.Subscribe<&CountArmySizeChange>();
    PlayerControllerScript::onPlayerStartedMovementOnLevel.Subscribe<&CountMovementStart>();
  }
  // The events are static and outlive the fixture; without this the next test would subscribe the
  // same functions on top of the old ones.
  ~PlayerControllerTest() override {
    PlayerControllerScript::onChangedArmySize.Unsubscribe<&CountArmySizeChange>();
    PlayerControllerScript::onPlayerStartedMovementOnLevel.Unsubscribe<&CountMovementStart>();
  }
  // The level start: one unit for each occupied place of the saved composition.
  void JoinSavedComposition() {
    // A place holding 0 is empty and adds nobody. The places are read in order, which gives the
    // units their order in the squad.
    for (int place = 0; place < GameConstValues::PlayerArmyCompositionPlacesAmount; ++place)
      if (int n = game->GetPlayerArmyCompositionInType(place); n > 0) Join(Helper::GetWeaponTypeByNumber(n));
  }
  // Height is left out, so a difference in y between a unit and its place does not count.
  float GroundDistance(Vector3 a, Vector3 b) const { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(PlayerControllerTest, TheLevelStartsWithTheSavedComposition) {
  struct Case {
    const char* name;
    int places[3];  // weapon numbers, 0 = empty; all zero: the new player's default
    std::vector<WeaponType> classes;
  };
  // The rows also pin the numbering: 1 is Pistol, 2 Shotgun, 3 Automat, 4 Grenade and 5 Rifle. The
  // empty middle place in the second row must leave no gap in the squad.
  const Case cases[] = {
      {"a new player", {0, 0, 0}, {WeaponType::Pistol}},
      {"shotgun and rifle", {2, 0, 5}, {WeaponType::Shotgun, WeaponType::Rifle}},
      {"three classes", {3, 4, 1}, {WeaponType::Automat, WeaponType::Grenade, WeaponType::Pistol}},
  };
  for (const Case& c : cases) {
    NewLevel();
    // With three zeros nothing is written at all, so the composition the game itself provides for
    // a new player is what gets tested.
    for (int place = 0; place < 3; ++place)
      if (c.places[0] || c.places[1] || c.places[2]) game->SetPlayerArmyComposition(place, c.places[place]);
    // The root is moved off the origin before anyone joins, so that units placed around the origin
    // instead of the squad would be 5 units off.
    squad->SetStartPosition({3, 0, -4});
    JoinSavedComposition();
    RunSeconds(1.5);
    // The size must match before the units are looked up by index below.
    ASSERT_EQ(squad->PlayerCrowdValue(), static_cast<int>(c.classes.size())) << c.name;
    const Vector3 root = squad->transform()->position();
    for (std::size_t i = 0; i < c.classes.size(); ++i) {
      PlayerUnitScript* unit = Unit(static_cast<int>(i));
      ASSERT_NE(unit, nullptr) << c.name;
      EXPECT_EQ(unit->Type(), c.classes[i]) << c.name;
      // Each unit stands at its own place: on the root alone, on the formation circle otherwise.
      const float expected = c.classes.size() == 1 ? 0.0f : squad->FormationManager().Spread;
      EXPECT_NEAR(GroundDistance(unit->transform()->position(), root), expected, 0.15f) << c.name << " unit " << i;
      const Transform* place = unit->UnitPlace();
      ASSERT_NE(place, nullptr) << c.name;
      EXPECT_NEAR(GroundDistance(unit->transform()->position(), place->position()), 0.0f, 0.35f) << c.name;
    }
    // The squad is kept for the next case, so the units of this one are switched off before the
    // next NewLevel.
    for (const Ref<PlayerUnitScript>& unit : squad->PlayerArmy()) unit->gameObject()->SetActive(false);
  }
}

TEST_F(PlayerControllerTest, TwoUnitsStandOppositeOnTheCircle) {
  PlayerUnitScript* first = Join(WeaponType::Pistol);
  // A lone unit stands on the root itself; only the second arrival spreads the squad onto a
  // circle.
  EXPECT_EQ(squad->UnitsPlacesManager()->OffsetOf(first->UnitPlace()), Vector3::zero());
  Join(WeaponType::Shotgun);
  const float spread = squad->FormationManager().Spread;
  const PlayerUnitScript* unitA = Unit(0);
  const PlayerUnitScript* unitB = Unit(1);
  ASSERT_NE(unitA, nullptr);
  ASSERT_NE(unitB, nullptr);
  const Vector3 a = squad->UnitsPlacesManager()->OffsetOf(unitA->UnitPlace());
  const Vector3 b = squad->UnitsPlacesManager()->OffsetOf(unitB->UnitPlace());
  // std::cos and std::sin take radians, so 180 gives about -0.598 and -0.801 here, not -1 and 0.
  // The expected offset depends on this; converting the angle to degrees would turn the whole
  // formation.
  EXPECT_NEAR(a.x, std::cos(180.0f) * spread, 1e-4f);
  EXPECT_NEAR(a.z, std::sin(180.0f) * spread, 1e-4f);
  EXPECT_NEAR(b.x, -a.x, 1e-4f);
  EXPECT_NEAR(b.z, -a.z, 1e-4f);
  // One change for each of the two joins; laying the formation again adds none.
  EXPECT_EQ(g_armySizeChanges, 2);
}

TEST_F(PlayerControllerTest, HoldingTheStickWalksAtWalkingSpeedUntilABuildingStops) {
  // The building is centred at z = 16 and 4 deep, so its near face is at z = 14, straight ahead of
  // the squad. The navigation mesh is rebuilt afterwards to take it into account.
  AddBuilding({0, 2, 16}, {10, 4, 4});
  RebuildNavMesh();
  Join(WeaponType::Pistol);
  RunFrames(5);
  HoldJoystick({0, 1});
  RunSeconds(1.0);
  EXPECT_NEAR(squad->transform()->position().z, squad->SpeedValue() * 1.0f, 0.15f);
  EXPECT_NEAR(squad->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_TRUE(squad->WasStartMovement());
  EXPECT_TRUE(squad->ControllerCanvas()->IsDirectionPointShown());
  // Four seconds of walking in all would carry the squad well past the wall at the 6 units per
  // second seen in the next test, so stopping between 11 and 14 is the building's doing.
  RunSeconds(3.0);
  const float stopped = squad->transform()->position().z;
  EXPECT_LT(stopped, 14.0f);  // short of the wall
  EXPECT_GT(stopped, 11.0f);
  // The stick is still held, and the squad must rest against the wall without creeping or sliding.
  RunSeconds(1.0);
  EXPECT_NEAR(squad->transform()->position().z, stopped, 1e-3f);
  EXPECT_EQ(g_movementStarts, 1);  // the first input of the level only

  ReleaseJoystick();
  RunFrames(2);
  EXPECT_FALSE(squad->WasStartMovement());
  EXPECT_FALSE(squad->ControllerCanvas()->IsDirectionPointShown());
  // Gives the unit time to catch up, since it trails its place and does not move rigidly with the
  // root.
  RunSeconds(1.5);
  // The unit followed its place over the navigation mesh.
  const PlayerUnitScript* unit = Unit(0);
  ASSERT_NE(unit, nullptr);
  EXPECT_LT(GroundDistance(unit->transform()->position(), squad->transform()->position()), 0.4f);
}

TEST_F(PlayerControllerTest, AnInputScriptHoldingTheStickForwardWalksTheSquad) {
  Join(WeaponType::Pistol);
  InputPlayer script;
  // The script needs absolute frame numbers, so it starts ten frames from now and lets go of the
  // stick 60 frames later.
  const uint64_t start = Time::frameCount() + 10;
  script.Parse("{\"frame\":" + std::to_string(start) + ",\"axes\":[0,1]}\n{\"frame\":" + std::to_string(start + 60) +
                   ",\"axes\":null}\n",
               "walk forward");
  InputSystem& input = engine.input();
  input.SetSource(&script);
  // Eight frames end just before the script's first entry, so nothing may have moved yet.
  RunFrames(8);
  EXPECT_EQ(squad->transform()->position(), Vector3::zero());
  EXPECT_FALSE(squad->IsPlayerStartedMovementOnLevel());
  // Reaches frame 78 counted from the start of the test's run, past the release at 70, so the
  // squad has already come to rest when it is measured.
  RunFrames(70);
  // One second of walking at 6 units per second, straight ahead, then rest.
  EXPECT_NEAR(squad->transform()->position().z, 6.0f, 0.15f);
  EXPECT_TRUE(squad->IsPlayerStartedMovementOnLevel());
  EXPECT_FALSE(squad->WasStartMovement());
  EXPECT_NEAR(squad->transform()->eulerAngles().y, 0.0f, 1e-3f);
  // The script is a local object, so the input system must let go of it before the test returns.
  input.SetSource(nullptr);
}

TEST_F(PlayerControllerTest, APausedGameMovesNothing) {
  Join(WeaponType::Pistol);
  HoldJoystick({1, 0});
  RunSeconds(0.5);
  const Vector3 before = squad->transform()->position();
  const PlayerUnitScript* unit = Unit(0);
  ASSERT_NE(unit, nullptr);
  const Vector3 unitBefore = unit->transform()->position();
  game->SetPause(true, false);
  // The stick stays held through the pause, so the exact comparisons show that the pause alone
  // keeps the squad and its unit still.
  RunFrames(60);
  EXPECT_EQ(squad->transform()->position(), before);
  EXPECT_EQ(unit->transform()->position(), unitBefore);
  game->SetPause(false, false);
  // No new input is sent: the stick held from before takes effect again.
  RunSeconds(0.2);
  EXPECT_GT(squad->transform()->position().x, before.x);
}

TEST_F(PlayerControllerTest, DeathsReLayTheFormationAndTheLastOneLosesTheLevel) {
  PlayerUnitScript* pistol = Join(WeaponType::Pistol);
  PlayerUnitScript* shotgun = Join(WeaponType::Shotgun);
  PlayerUnitScript* rifle = Join(WeaponType::Rifle);
  RunSeconds(0.5);
  // The three joins have been counted too; from here on the counter shows deaths only.
  g_armySizeChanges = 0;

  // The middle unit dies, so the rifle has to move up from index 2 to index 1 while the pistol
  // stays first.
  shotgun->GetDamage(1000.0f, false);
  ASSERT_EQ(squad->PlayerCrowdValue(), 2);
  EXPECT_EQ(Unit(0), pistol);
  EXPECT_EQ(Unit(1), rifle);
  const PlayerUnitsPlaceScript* places = squad->UnitsPlacesManager();
  ASSERT_NE(places, nullptr);
  EXPECT_EQ(places->PlacesAmount(), 2);
  // The survivors keep their order and take the two points of the new circle.
  const Vector3 a = places->OffsetOf(pistol->UnitPlace());
  const Vector3 b = places->OffsetOf(rifle->UnitPlace());
  EXPECT_NEAR(a.x, -b.x, 1e-4f);
  EXPECT_NEAR(a.z, -b.z, 1e-4f);
  EXPECT_EQ(g_armySizeChanges, 1);
  EXPECT_TRUE(shotgun->WasKilled());

  pistol->GetDamage(1000.0f, false);
  // The level goes on as long as one unit is alive.
  EXPECT_FALSE(game->LevelIsEnd());
  rifle->GetDamage(1000.0f, false);
  EXPECT_TRUE(game->LevelIsEnd());
  EXPECT_EQ(squad->PlayerCrowdValue(), 0);
  // The shotgun and the pistol account for both counts.
  EXPECT_EQ(g_armySizeChanges, 2);   // not raised for the last one
  rifle->GetDamage(1000.0f, false);  // a dead unit ignores damage
  // The second blow would have made it 2000.
  EXPECT_EQ(rifle->ReceivedDamageValue(), 1000.0f);

  // The dead sink and go back to their pool.
  RunSeconds(2.1);
  EXPECT_FALSE(shotgun->gameObject()->activeSelf());
  EXPECT_FALSE(rifle->gameObject()->activeSelf());
}

TEST_F(PlayerControllerTest, ClassQueriesAndDebugDamage) {
  struct Case {
    std::vector<WeaponType> squadClasses;
    bool hasRifle;
  };
  // Having a class depends on the size of the squad: one rifle is enough among four units but not
  // among five, where two are. An empty squad has none.
  const Case cases[] = {
      {{WeaponType::Pistol, WeaponType::Rifle, WeaponType::Pistol, WeaponType::Pistol}, true},
      {{WeaponType::Pistol, WeaponType::Rifle, WeaponType::Pistol, WeaponType::Pistol, WeaponType::Shotgun}, false},
      {{WeaponType::Rifle, WeaponType::Rifle, WeaponType::Pistol, WeaponType::Pistol, WeaponType::Shotgun}, true},
      {{}, false},
  };
  for (const Case& c : cases) {
    NewLevel();
    for (WeaponType type : c.squadClasses) Join(type);
    EXPECT_EQ(squad->IsPlayerHaveUnitWithThisClass(WeaponType::Rifle), c.hasRifle) << c.squadClasses.size();
    // Also called on the empty squad, where there is no first unit to hit.
    squad->DamageUnits();
    if (!c.squadClasses.empty()) {
      const PlayerUnitScript* first = Unit(0);
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->ReceivedDamageValue(), 190.0f);
    }
    for (const Ref<PlayerUnitScript>& unit : squad->PlayerArmy()) unit->gameObject()->SetActive(false);
  }
}

TEST_F(PlayerControllerTest, TheDamageKeyHitsTheFirstUnitOnlyWithDevelopmentKeys) {
  PlayerUnitScript* first = Join(WeaponType::Pistol);
  PlayerUnitScript* second = Join(WeaponType::Shotgun);
  // The same key press is sent with the development keys off and then on. If the first one counted
  // too, the unit would have taken the damage twice.
  for (bool enabled : {false, true}) {
    GameManager::SetDevelopmentKeysEnabled(enabled);
    Input::QueueKey(KeyCode::E, true);
    RunFrames(1);
    Input::QueueKey(KeyCode::E, false);
    RunFrames(1);
  }
  // A static switch, so it is turned off again for the tests that follow.
  GameManager::SetDevelopmentKeysEnabled(false);
  EXPECT_EQ(first->ReceivedDamageValue(), PlayerControllerScript::kDamageUnitsValue);
  EXPECT_EQ(second->ReceivedDamageValue(), 0.0f);
}

TEST_F(PlayerControllerTest, ExperienceLevelsUpOnceAGainWithTheSurplusKept) {
  // The gain is the raw amount; the other three values are what the squad must report once it has
  // been added.
  struct Step {
    float gain;
    int level;
    float current, required;
  };
  struct Case {
    const char* name;
    float multiplier;
    std::vector<Step> steps;
  };
  // In the first row 45 + 10 = 55 pays the 50 for level 2 and leaves 5. In the second, 5 * 1.1 =
  // 5.5 becomes 6 and 2 * 1.1 = 2.2 becomes 2, making 8. In the third, 400 - 50 = 350 already
  // exceeds the next 100, but the level rises only with the next gain: 352 - 100 = 252.
  const Case cases[] = {
      {"a skull of 10 at 45", 1.0f, {{45, 1, 45, 50}, {10, 2, 5, 100}}},
      {"rounding halves to even", 1.1f, {{5, 1, 6, 50}, {2, 1, 8, 50}}},
      {"one level per gain", 1.0f, {{400, 2, 350, 100}, {2, 3, 252, 200}}},
  };
  for (const Case& c : cases) {
    NewLevel();
    // The bonus is given in percent: a multiplier of 1.1 becomes 10, and 1.0 becomes 0, which
    // changes nothing.
    squad->AbilityButtonVoid_IncreaseGainedExperience((c.multiplier - 1.0f) * 100.0f);
    for (const Step& s : c.steps) {
      squad->IncreaseExperienceAmount(s.gain);
      EXPECT_EQ(squad->PlayerArmyLevel(), s.level) << c.name;
      EXPECT_FLOAT_EQ(squad->CurrentExperienceAmountForArmyLevelUp(), s.current) << c.name;
      EXPECT_FLOAT_EQ(squad->RequiredExperienceAmountForArmyLevelUp(), s.required) << c.name;
    }
  }
  // The pairs sit on both sides of a step: 7 and 8, 14 and 15, 49 and 50. Level 90 shows that the
  // requirement stays at 12000 after level 50.
  const std::pair<int, float> thresholds[] = {{1, 50},    {7, 1250},  {8, 1500},   {14, 1500},
                                              {15, 2000}, {49, 8000}, {50, 12000}, {90, 12000}};
  for (auto [armyLevel, needed] : thresholds)
    EXPECT_EQ(PlayerControllerScript::RequiredExperienceForLevel(armyLevel), needed) << armyLevel;
}

TEST_F(PlayerControllerTest, EarningsAndHealsOfTheLevel) {
  PlayerUnitScript* unit = Join(WeaponType::Pistol);
  // 2.5 becomes 2 and 3.5 becomes 4, so the total is 6; rounding halves up would have given 3 + 4
  // = 7.
  squad->IncreaseCoinsAmount(2.5f);  // halves to even
  squad->IncreaseCoinsAmount(3.5f);
  squad->IncreaseTokensAmount(1.0f);
  EXPECT_EQ(squad->GetValueOfEarnedCoins(), 2.0f + 4.0f);
  EXPECT_EQ(squad->GetValueOfEarnedTokens(), 1.0f);

  unit->GetDamage(180.0f, false);
  squad->HealingOfArmy(100.0f);  // the first heal of the game restores half
  EXPECT_EQ(unit->ReceivedDamageValue(), 80.0f);
  // Only 80 of damage is left, and the heal stops at 0 without going negative.
  squad->HealingOfArmy(100.0f);
  EXPECT_EQ(unit->ReceivedDamageValue(), 0.0f);

  // The earned coins and the army level start afresh with the level, while the heal counter keeps
  // both heals.
  NewLevel();
  EXPECT_EQ(squad->GetValueOfEarnedCoins(), 0.0f);
  EXPECT_EQ(squad->PlayerArmyLevel(), 1);
  EXPECT_EQ(squad->HealingCounter(), 2);  // lives as long as the squad
}

}  // namespace
