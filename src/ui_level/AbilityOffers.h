#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/SharedTypes.h"
#include "ui_level/ChoiceOffer.h"

// The level-up choice's bookkeeping for one level, and the drawing of an opening's offers.
//
// Pools: the squad abilities not yet past their last level, in a fixed order; the class abilities
// that may be offered now (of classes in the squad, unlocked by the class's lobby level, not taken,
// a follow-up only once its base was taken), in the order they opened; for each class in the squad
// how many of its abilities were taken in this level, in joining order; and the counts of classes
// that left the squad, kept for their return. Every pooled class ability belongs to a class with a
// count.
//
// An opening fills its three buttons in turn. The classes are visited from the fewest abilities
// taken (ties keep their order); only the first two buttons may offer a class ability; a button
// without one offers a squad ability, and when none is left the heal. A draw never takes the last
// entry of a list of two or more.
class AbilityOffers {
 public:
  static constexpr int kButtonsAmount = 3;
  // A squad ability whose next level is past this one is no longer offered.
  static constexpr int kArmyAbilityLastLevel = 6;
  // A class that took this many abilities has none left.
  static constexpr int kClassAbilitiesAmount = 4;
  using ClassCounts = std::vector<std::pair<WeaponType, int>>;
  using Offers = std::array<ChoiceOffer, kButtonsAmount>;

  AbilityOffers();

  // A new level: every squad ability open, no class abilities, no classes.
  void Reset();

  // A class joining: AddUnitAbility, then AddWeaponTypeToUnitAbilityLevel.
  void AddUnitAbility(WeaponType type);
  void AddUnitAbilityUp(UnitAbilityType baseAbility);
  void AddUnitAbilityToList(UnitAbilityType ability);
  void AddWeaponTypeToUnitAbilityLevel(WeaponType type);
  void RemoveWeaponTypeFromUnitAbilityLevel(WeaponType type);
  void IncreaseUnitAbilityLevel(UnitAbilityType ability);
  // The last member of the class left: its count is set aside and its abilities leave the pool.
  void RemoveUnitAbilitiesFromChoosing(WeaponType type);

  // A picked class ability, after its activation: it leaves the pool, its follow-up may open and
  // its class's count rises.
  void TakeUnitAbility(UnitAbilityType ability);
  // A picked squad ability, after its activation: it leaves the pool once past its last level.
  void TakeArmyAbility(ArmyAbilityType ability);

  // The offers of a new opening, one per button.
  const Offers& PrepareOffers();
  const Offers& CurrentOffers() const { return _offers; }

  const std::vector<ArmyAbilityType>& RemainingArmyAbilityTypes() const { return _remainingArmyAbilityTypes; }
  const std::vector<UnitAbilityType>& RemainingUnitAbilityTypes() const { return _remainingUnitAbilityTypes; }
  const ClassCounts& UnitAbilityTypesLevel() const { return _unitAbilityTypesLevel; }
  const ClassCounts& RemovedUnitAbilityTypesLevel() const { return _removedUnitAbilityTypesLevel; }

 private:
  bool IsThisUnitHaveAvailableAbilitiesToPropose(WeaponType type) const;
  ChoiceOffer Propose_UnitAbility(WeaponType type);
  ChoiceOffer ProposeArmyAbilityOrHealthUp(std::size_t remainingArmyAbilityTypesAmount);
  ChoiceOffer Propose_ArmyAbility();
  // An index into a list of `count` entries: 0 to count - 2, and 0 for a single entry.
  static std::size_t DrawIndex(std::size_t count);

  std::vector<ArmyAbilityType> _allArmyAbilityTypes;
  std::vector<ArmyAbilityType> _remainingArmyAbilityTypes;
  std::vector<UnitAbilityType> _remainingUnitAbilityTypes;
  ClassCounts _unitAbilityTypesLevel;
  ClassCounts _removedUnitAbilityTypesLevel;

  // One opening's lists.
  std::vector<ArmyAbilityType> _remainingArmyAbilityTypesToPropose;
  std::vector<ArmyAbilityType> _proposedArmyAbilityTypes;
  std::vector<UnitAbilityType> _remainingUnitAbilityTypesToPropose;
  std::vector<UnitAbilityType> _proposedUnitAbilityTypes;
  std::vector<UnitAbilityType> _localRemainingOnlyOneWeaponTypeAbilities;
  Offers _offers{};
};
