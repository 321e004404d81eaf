#pragma once

#include <cstdint>

#include "core/SharedTypes.h"

// What one card of the level-up choice offers: a class ability, a squad ability or the heal.
struct ChoiceOffer {
  enum class Kind : uint8_t { Unit, Army, Heal };

  Kind kind = Kind::Heal;
  UnitAbilityType unitAbility{};  // Kind::Unit
  ArmyAbilityType armyAbility{};  // Kind::Army
  // The ability's level once picked (the catalogue's next level); 0 for the heal.
  int nextLevel = 0;

  static ChoiceOffer Unit(UnitAbilityType ability, int nextLevel) { return {Kind::Unit, ability, {}, nextLevel}; }
  static ChoiceOffer Army(ArmyAbilityType ability, int nextLevel) { return {Kind::Army, {}, ability, nextLevel}; }
  static ChoiceOffer Heal() { return {}; }

  bool operator==(const ChoiceOffer&) const = default;
};
