/*
 * Checks which three offers the level-up buttons get from the squad's classes, their class levels
 * and the abilities already taken. The helpers keep two records in step: the game manager holds
 * the ability levels, while AbilityOffers keeps the lists of what is still open. Most expectations
 * sit in a table of squads and picks; the other tests repeat the random draw over many seeds and
 * follow one squad ability from its first level to its last.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/GameFixture.h"
#include "ui_level/AbilityOffers.h"

namespace {

using A = UnitAbilityType;
using Army = ArmyAbilityType;
using Kind = ChoiceOffer::Kind;

// What a button should offer: a given class ability, a given squad ability, any squad ability, or
// the heal.
struct Expected {
  Kind kind;
  A unit{};
  Army army{};
  // When set, the kind of the offer is compared and the drawn ability is left open.
  bool anyArmy = false;
};
Expected U(A a) { return {Kind::Unit, a}; }
// The empty braces fill the unit field, which is not compared for an offer of this kind.
Expected Sq(Army a) { return {Kind::Army, {}, a}; }
const Expected kAnyArmy{Kind::Army, {}, {}, true};
const Expected kHeal{Kind::Heal};

// The order counts: it is the order of the full list after a Reset, and the tests below cut off
// its first or last entry by position.
const std::vector<Army> kAllArmy = {Army::AutoHealing,       Army::IncreaseArmor,
                                    Army::IncreaseDamage,    Army::IncreaseGainedExperience,
                                    Army::IncreaseMaxHealth, Army::IncreaseProjectileSpeed};

struct AbilityOffersTest : GameFixture {
  GameManager* game = MakeGameManager();
  AbilityOffers offers;

  // A class joins the squad at a class level.
  void Join(WeaponType type, int classLevel) {
    // The class level has to be in place before the class is added, since it decides which
    // abilities open: at level 1 the pistol opens none, at level 10 both of its bases.
    game->SetUnitLevel(type, classLevel);
    offers.AddUnitAbility(type);
    offers.AddWeaponTypeToUnitAbilityLevel(type);
  }
  // Picks as the panel does: the catalogue raises the level, then the bookkeeping follows.
  void TakeUnit(A ability) {
    game->ActivateUnitAbility(ability);
    offers.TakeUnitAbility(ability);
  }
  // Raises the level one step per round, as repeated picks would; kArmyAbilityLastLevel rounds use
  // an ability up.
  void TakeArmy(Army ability, int times) {
    for (int i = 0; i < times; ++i) {
      game->ActivateArmyAbility(ability);
      offers.TakeArmyAbility(ability);
    }
  }
  static std::string Describe(const ChoiceOffer& o) {
    switch (o.kind) {
      case Kind::Unit: return "unit " + std::to_string(static_cast<int>(o.unitAbility));
      case Kind::Army: return "army " + std::to_string(static_cast<int>(o.armyAbility));
      case Kind::Heal: return "heal";
    }
    // Reached only if kind holds none of the three enumerators.
    return "?";
  }
};

TEST_F(AbilityOffersTest, EachButtonGetsWhatTheRulesGiveIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<WeaponType, int>> squad;  // classes in joining order, with their class levels
    std::vector<A> taken;
    std::vector<Army> armyExhausted;  // taken to past their last level
    Expected buttons[3];
  };
  // Leaves AutoHealing, the first entry, as the single ability still open.
  const std::vector<Army> allButRegeneration(kAllArmy.begin() + 1, kAllArmy.end());
  // Leaves the last two entries of the list, IncreaseMaxHealth and IncreaseProjectileSpeed. The
  // first draw must take the former, as the last entry waits until it is alone, so both offers can
  // be named exactly.
  const std::vector<Army> allButTwo = {Army::AutoHealing, Army::IncreaseArmor, Army::IncreaseDamage,
                                       Army::IncreaseGainedExperience};
  // Classes are served by how many abilities they have taken, and ties go to the one that joined
  // earlier. With pistol and rifle both at level 10 and FreezeShot taken, the counts are 1 and 0,
  // so the rifle gets the first button and the pistol the second. A class with nothing to offer
  // passes its button on, which is why a lone rifle beside a level 1 pistol fills both.
  const Case cases[] = {
      {"one pistol, both bases unlocked: the earlier one",
       {{WeaponType::Pistol, 10}},
       {},
       {},
       {U(A::Pistol_FreezeShot), kAnyArmy, kAnyArmy}},
      {"nothing unlocked at class level 1", {{WeaponType::Pistol, 1}}, {}, {}, {kAnyArmy, kAnyArmy, kAnyArmy}},
      {"two classes: one each on the first two buttons",
       {{WeaponType::Pistol, 10}, {WeaponType::Rifle, 10}},
       {},
       {},
       {U(A::Pistol_FreezeShot), U(A::Rifle_Penetration), kAnyArmy}},
      {"the third button never offers a class ability",
       {{WeaponType::Pistol, 10}, {WeaponType::Rifle, 10}, {WeaponType::Shotgun, 10}},
       {},
       {},
       {U(A::Pistol_FreezeShot), U(A::Rifle_Penetration), kAnyArmy}},
      {"a taken base opens its follow-up after the other base",
       {{WeaponType::Pistol, 10}},
       {A::Pistol_FreezeShot},
       {},
       {U(A::Pistol_RicochetShot), kAnyArmy, kAnyArmy}},
      {"a follow-up the class level has not unlocked stays closed",
       {{WeaponType::Pistol, 8}},
       {A::Pistol_FreezeShot, A::Pistol_RicochetShot},
       {},
       {U(A::Pistol_MultiRicochetShot), kAnyArmy, kAnyArmy}},
      {"the class with the fewest abilities taken comes first",
       {{WeaponType::Pistol, 10}, {WeaponType::Rifle, 10}},
       {A::Pistol_FreezeShot},
       {},
       {U(A::Rifle_Penetration), U(A::Pistol_RicochetShot), kAnyArmy}},
      {"a class with nothing open passes its button on",
       {{WeaponType::Pistol, 1}, {WeaponType::Rifle, 10}},
       {},
       {},
       {U(A::Rifle_Penetration), U(A::Rifle_AimedShot), kAnyArmy}},
      {"a class without abilities still holds a position",
       {{WeaponType::Medic, 1}, {WeaponType::Pistol, 10}},
       {},
       {},
       {U(A::Pistol_FreezeShot), U(A::Pistol_RicochetShot), kAnyArmy}},
      {"a class that took all four offers nothing more",
       {{WeaponType::Pistol, 10}, {WeaponType::Rifle, 10}},
       {A::Pistol_FreezeShot, A::Pistol_AoeFreezeShot, A::Pistol_RicochetShot, A::Pistol_MultiRicochetShot},
       {},
       {U(A::Rifle_Penetration), kAnyArmy, kAnyArmy}},
      {"no squad ability left: the heal", {{WeaponType::Pistol, 1}}, {}, kAllArmy, {kHeal, kHeal, kHeal}},
      {"one squad ability left is offered once",
       {{WeaponType::Pistol, 1}},
       {},
       allButRegeneration,
       {Sq(Army::AutoHealing), kHeal, kHeal}},
      {"of two left the last is drawn only when alone",
       {{WeaponType::Pistol, 1}},
       {},
       allButTwo,
       {Sq(Army::IncreaseMaxHealth), Sq(Army::IncreaseProjectileSpeed), kHeal}},
      {"a class ability, then the heal",
       {{WeaponType::Pistol, 2}},
       {},
       kAllArmy,
       {U(A::Pistol_FreezeShot), kHeal, kHeal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game manager and the offers keep separate records and one fixture serves the whole
    // table, so both are cleared; otherwise picks of one case would carry over into the next.
    game->RestartParams();
    offers.Reset();
    // Joining follows the order in the table, because that order settles ties.
    for (auto [type, level] : c.squad) Join(type, level);
    for (A a : c.taken) TakeUnit(a);
    for (Army a : c.armyExhausted) TakeArmy(a, AbilityOffers::kArmyAbilityLastLevel);
    const AbilityOffers::Offers& got = offers.PrepareOffers();
    for (int b = 0; b < 3; ++b) {
      const Expected& want = c.buttons[b];
      const ChoiceOffer& offer = got[static_cast<std::size_t>(b)];
      // Stops here on a wrong kind, since comparing the abilities would then mean nothing.
      ASSERT_EQ(offer.kind, want.kind) << "button " << b << ": " << Describe(offer);
      if (want.kind == Kind::Unit) {
        EXPECT_EQ(offer.unitAbility, want.unit) << "button " << b;
      }
      // Where several squad abilities are open the draw is random, so the table fixes just the
      // kind.
      if (want.kind == Kind::Army && !want.anyArmy) {
        EXPECT_EQ(offer.armyAbility, want.army) << "button " << b;
      }
    }
  }
}

TEST_F(AbilityOffersTest, SquadAbilitiesAreDrawnWithoutRepeatAndNeverTheLastOfSeveral) {
  // With all six open, the last of the list is never reached: three draws leave at least three.
  Join(WeaponType::Pistol, 1);
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    // Restarts the random sequence, so that a failure can be repeated from the seed number alone.
    Random::InitState(seed);
    const AbilityOffers::Offers& got = offers.PrepareOffers();
    EXPECT_NE(got[0].armyAbility, got[1].armyAbility);
    EXPECT_NE(got[1].armyAbility, got[2].armyAbility);
    EXPECT_NE(got[0].armyAbility, got[2].armyAbility);
    for (const ChoiceOffer& offer : got) {
      ASSERT_EQ(offer.kind, Kind::Army);
      // The three draws find six, five and four abilities open, so the final entry always has
      // company and is passed over.
      EXPECT_NE(offer.armyAbility, Army::IncreaseProjectileSpeed) << "seed " << seed;
    }
  }
}

TEST_F(AbilityOffersTest, ASquadAbilityLeavesAfterItsLastLevelAndReportsItsNextLevel) {
  Join(WeaponType::Pistol, 1);
  // Drops both ends of the list, which leaves four abilities to use up.
  const std::vector<Army> others(kAllArmy.begin() + 1, kAllArmy.end() - 1);
  for (Army a : others) TakeArmy(a, AbilityOffers::kArmyAbilityLastLevel);
  // Regeneration and barrel rifling are left; regeneration is always drawn first.
  for (int level = 1; level <= AbilityOffers::kArmyAbilityLastLevel; ++level) {
    // Copied, because PrepareOffers returns a reference and the bookkeeping changes further down.
    const ChoiceOffer first = offers.PrepareOffers()[0];
    ASSERT_EQ(first.kind, Kind::Army);
    EXPECT_EQ(first.armyAbility, Army::AutoHealing);
    // Before the n-th pick n - 1 levels have been taken, so the offer must announce level n.
    EXPECT_EQ(first.nextLevel, level);
    TakeArmy(Army::AutoHealing, 1);
  }
  EXPECT_EQ(offers.RemainingArmyAbilityTypes(), std::vector<Army>{Army::IncreaseProjectileSpeed});
  // Only the offers are reset. The game manager still has the abilities at their last level, yet
  // the full list returns in its first order.
  offers.Reset();
  EXPECT_EQ(offers.RemainingArmyAbilityTypes(), kAllArmy);
}

}  // namespace
