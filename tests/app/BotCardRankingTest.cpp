/*
 * Checks which card BotCardRanking::Pick takes for a given set of offers and squad health. The
 * three helpers build offers of one kind each, and a single table runs through the order of
 * preference, ties, the health limit and an empty offer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/BotCardRanking.h"

namespace {

BotCardOffer Heal() { return {BotCardOffer::Kind::Heal, ArmyAbilityType::AutoHealing, false}; }
BotCardOffer Army(ArmyAbilityType type) { return {BotCardOffer::Kind::ArmyAbility, type, false}; }
BotCardOffer Unit(bool followUp) { return {BotCardOffer::Kind::UnitAbility, ArmyAbilityType::AutoHealing, followUp}; }

TEST(BotCardRanking, HealsALowSquadElseTakesTheStrongestCard) {
  struct Case {
    const char* name;
    std::vector<BotCardOffer> offers;
    float health;
    int expected;
  };
  // The last number is the index of the expected card in the offers, or -1 for none. In the first
  // case the heal stands third and health is 0.3, so 2 is expected, ahead of even a follow-up.
  const Case cases[] = {
      {"low squad: the heal", {Unit(true), Army(ArmyAbilityType::IncreaseDamage), Heal()}, 0.3f, 2},
      {"healthy squad: the heal last", {Heal(), Army(ArmyAbilityType::IncreaseGainedExperience)}, 0.9f, 1},
      {"a follow-up before a base class ability", {Unit(false), Unit(true), Heal()}, 1.0f, 1},
      {"a class ability before army abilities", {Army(ArmyAbilityType::IncreaseDamage), Unit(false)}, 1.0f, 1},
      {"damage before health before armour",
       {Army(ArmyAbilityType::IncreaseArmor), Army(ArmyAbilityType::IncreaseMaxHealth),
        Army(ArmyAbilityType::IncreaseDamage)},
       1.0f,
       2},
      {"equal cards: the leftmost", {Unit(false), Unit(false)}, 1.0f, 0},
      {"exactly half the health is not low", {Army(ArmyAbilityType::AutoHealing), Heal()}, 0.5f, 0},
      {"no cards", {}, 1.0f, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(BotCardRanking::Pick(c.offers, c.health), c.expected) << c.name;
}

}  // namespace
