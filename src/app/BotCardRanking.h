#pragma once

#include <cstdint>
#include <span>

#include "core/SharedTypes.h"

// One card of the level-up choice as the player bot weighs it.
struct BotCardOffer {
  enum class Kind : uint8_t { Heal, ArmyAbility, UnitAbility };
  Kind kind = Kind::Heal;
  ArmyAbilityType armyAbility = ArmyAbilityType::AutoHealing;  // for Kind::ArmyAbility
  bool followUp = false;  // for Kind::UnitAbility: it builds on a class ability already taken
};

// The bot's rule for the level-up cards: the heal when the squad is low (less than half of its
// health left), otherwise the strongest card by a fixed ranking:
//   1. a follow-up class ability, then a base class ability (they change how a class fights);
//   2. army abilities: damage, maximum health, healing over time, armour, projectile speed,
//      gained experience, then the rest;
//   3. the heal, which does nothing for a healthy squad.
// Equal cards: the leftmost.
class BotCardRanking {
 public:
  static constexpr float kLowHealth = 0.5f;

  // The index of the card to take, or -1 for no cards. `squadHealth` is the squad's health left
  // over its maximum, 0..1.
  static int Pick(std::span<const BotCardOffer> offers, float squadHealth);
  // The card's place in the ranking: higher is taken first.
  static int Strength(const BotCardOffer& offer, float squadHealth);
};
