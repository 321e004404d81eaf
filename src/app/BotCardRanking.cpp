/*
 * Gives each level-up card a fixed number and takes the highest, so the order of preference lives
 * in the constants alone. Pick asks Strength about each offer in turn and keeps nothing between
 * calls.
 */
#include "app/BotCardRanking.h"

namespace {

int ArmyStrength(ArmyAbilityType type) {
  switch (type) {
    case ArmyAbilityType::IncreaseDamage: return 60;
    case ArmyAbilityType::IncreaseMaxHealth: return 59;
    case ArmyAbilityType::AutoHealing: return 58;
    case ArmyAbilityType::IncreaseArmor: return 57;
    case ArmyAbilityType::IncreaseProjectileSpeed: return 56;
    case ArmyAbilityType::IncreaseGainedExperience: return 55;
    default: return 50;
  }
}

}  // namespace

int BotCardRanking::Strength(const BotCardOffer& offer, float squadHealth) {
  switch (offer.kind) {
    // Exactly half health is not low: the heal then scores 0, below the 50 of an unlisted army
    // ability.
    case BotCardOffer::Kind::Heal: return squadHealth < kLowHealth ? 100 : 0;
    case BotCardOffer::Kind::UnitAbility: return offer.followUp ? 81 : 80;
    case BotCardOffer::Kind::ArmyAbility: return ArmyStrength(offer.armyAbility);
  }
  return 0;
}

int BotCardRanking::Pick(std::span<const BotCardOffer> offers, float squadHealth) {
  int best = -1;
  int bestStrength = 0;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const int strength = Strength(offers[i], squadHealth);
    // The `best < 0` test accepts the first card even at strength 0, so a healthy squad offered
    // only a heal still takes it.
    if (best < 0 || strength > bestStrength) {
      best = static_cast<int>(i);
      bestStrength = strength;
    }
  }
  return best;
}
