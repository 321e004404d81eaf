#pragma once

#include <array>

#include "core/SharedTypes.h"

// A base unit ability and the follow-up that opens once the base was taken.
struct UnitAbilityPair {
  UnitAbilityType base;
  UnitAbilityType followUp;
};

// The unit abilities of the weapon classes: each of the five playable classes has two pairs, in a
// fixed order; every other class (the medic among them) has none.
class UnitAbilityPairs {
 public:
  using ClassPairs = std::array<UnitAbilityPair, 2>;

  // The class's two pairs, or nullptr for a class without unit abilities.
  static const ClassPairs* Of(WeaponType type);
  // The follow-up of a base ability; false for a follow-up or any ability outside the pairs.
  static bool FollowUpOf(UnitAbilityType base, UnitAbilityType* followUp);
  static bool IsFollowUp(UnitAbilityType ability);
};
