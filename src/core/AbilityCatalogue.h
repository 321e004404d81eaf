#pragma once

#include "core/SharedTypes.h"

// What every ability is worth at each level, what it is called and from which class level it may
// be offered: fixed tables, the same in every level. Levels 1 to 5 have values of their own; any
// other level (0, 6 and more, negative) takes the ability's fallback value. Texts are nullptr for
// an ability that has none.
class AbilityCatalogue {
 public:
  static constexpr int kArmyAbilityTypes = 9;
  static constexpr int kUnitAbilityTypes = 28;
  static constexpr int kEvolutionAbilityTypes = 2;

  // Percentages, except AutoHealing (percent of health every 5 seconds) and
  // IncreaseDistanceForDrop (percent of the pick-up radius); 0 for a value outside the enum.
  static float ArmyValue(ArmyAbilityType type, int level);
  // Probabilities in percent, extra rounds, penetration counts or damage percentages, as each
  // ability's effect reads it; 0 for abilities without values.
  static float UnitValue(UnitAbilityType type, int level);
  // The class level from which the ability may be offered: 2, 5, 8 or 10 for the twenty
  // class abilities, 0 for every other.
  static int UnitUnlockLevel(UnitAbilityType type);
  // Whether the ability's level is counted in a level (the eight without a count are never
  // offered: the force barrier, molotovs, multicast and the medic's).
  static bool HasUnitLevel(UnitAbilityType type);
  // Whether picking the ability again raises the level shown for its next pick.
  static bool HasUnitNextLevels(UnitAbilityType type);

  static const char* ArmyTitle(ArmyAbilityType type);
  // An army description is this prefix, then the value of the next level, then the suffix.
  static const char* ArmyDescriptionPrefix(ArmyAbilityType type);
  static const char* ArmyDescriptionSuffix(ArmyAbilityType type);
  static const char* UnitTitle(UnitAbilityType type);
  static const char* UnitDescription(UnitAbilityType type);
  static const char* EvolutionTitle(EvolutionAbilityType type);
  static const char* EvolutionDescription(EvolutionAbilityType type);
};
