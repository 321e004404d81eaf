/*
 * Keeps track of which army and class abilities can still be offered and draws a set of choices
 * from them. Classes joining or leaving the squad and abilities being taken change the remaining
 * lists; PrepareOffers works on copies of these, so an offer that is not taken can come up again
 * at a later opening. Each class also has a count of abilities taken, and the classes with the
 * lowest counts are served first. Ability levels and availability come from GameManager, which has
 * to exist for a class ability to enter the lists.
 */
#include "ui_level/AbilityOffers.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Helper.h"
#include "platform/core/Random.h"
#include "squad/UnitAbilityPairs.h"

namespace {

// Enough room for every ability of every class, so that openings never allocate.
constexpr std::size_t kUnitAbilitiesCapacity = 32;
constexpr std::size_t kClassesCapacity = 10;

template <class List>
auto FindClass(List& list, WeaponType type) {
  // Returns the end iterator when the class has no entry, so callers compare before dereferencing.
  return std::find_if(list.begin(), list.end(), [type](const auto& entry) { return entry.first == type; });
}

template <class List, class Value>
void EraseValue(List& list, Value value) {
  // Removes every copy of the value and keeps the order of the rest; a value not in the list
  // changes nothing.
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

int UnitAbilityLevel(UnitAbilityType ability) {
  // Without a GameManager each ability counts as not taken.
  return GameManager::Instance ? GameManager::Instance->UnitAbilityLevel(ability) : 0;
}

}  // namespace

AbilityOffers::AbilityOffers()
    : _allArmyAbilityTypes{ArmyAbilityType::AutoHealing,       ArmyAbilityType::IncreaseArmor,
                           ArmyAbilityType::IncreaseDamage,    ArmyAbilityType::IncreaseGainedExperience,
                           ArmyAbilityType::IncreaseMaxHealth, ArmyAbilityType::IncreaseProjectileSpeed} {
  _remainingArmyAbilityTypes.reserve(_allArmyAbilityTypes.size());
  _remainingArmyAbilityTypesToPropose.reserve(_allArmyAbilityTypes.size());
  _proposedArmyAbilityTypes.reserve(_allArmyAbilityTypes.size());
  for (auto* list : {&_remainingUnitAbilityTypes, &_remainingUnitAbilityTypesToPropose, &_proposedUnitAbilityTypes,
                     &_localRemainingOnlyOneWeaponTypeAbilities})
    list->reserve(kUnitAbilitiesCapacity);
  _unitAbilityTypesLevel.reserve(kClassesCapacity);
  _removedUnitAbilityTypesLevel.reserve(kClassesCapacity);
  // Comes after the reserves, so the army list is copied into storage that is already there.
  Reset();
}

void AbilityOffers::Reset() {
  _remainingArmyAbilityTypes = _allArmyAbilityTypes;
  _remainingUnitAbilityTypes.clear();
  _unitAbilityTypesLevel.clear();
  _removedUnitAbilityTypesLevel.clear();
}

// Adding twice has no effect: a duplicate would raise the ability's chance of being drawn and
// could put it in two offers of one opening.
void AbilityOffers::AddUnitAbilityToList(UnitAbilityType ability) {
  if (std::find(_remainingUnitAbilityTypes.begin(), _remainingUnitAbilityTypes.end(), ability) !=
      _remainingUnitAbilityTypes.end())
    return;
  GameManager* game = GameManager::Instance;
  if (game && game->IsUnitAbilityAvailable(ability)) _remainingUnitAbilityTypes.push_back(ability);
}

// Called for a class whose abilities are to be offered. From each pair just one half can enter:
// the base while its level is 0, afterwards the follow-up, if that one has not been taken yet. A
// class without pairs adds nothing.
void AbilityOffers::AddUnitAbility(WeaponType type) {
  const UnitAbilityPairs::ClassPairs* pairs = UnitAbilityPairs::Of(type);
  if (!pairs) return;
  for (const UnitAbilityPair& pair : *pairs) {
    if (UnitAbilityLevel(pair.base) <= 0) {
      AddUnitAbilityToList(pair.base);
    } else {
      AddUnitAbilityUp(pair.base);
    }
  }
}

void AbilityOffers::AddUnitAbilityUp(UnitAbilityType baseAbility) {
  UnitAbilityType followUp{};
  if (UnitAbilityPairs::FollowUpOf(baseAbility, &followUp) && UnitAbilityLevel(followUp) <= 0)
    AddUnitAbilityToList(followUp);
}

// A class that was removed gets its old entry back with its count, and only a class in neither
// list starts at 0. A class is thus in at most one of the two lists. The entry is copied before
// the erase, which invalidates the iterator.
void AbilityOffers::AddWeaponTypeToUnitAbilityLevel(WeaponType type) {
  auto removed = FindClass(_removedUnitAbilityTypesLevel, type);
  if (removed != _removedUnitAbilityTypesLevel.end()) {
    _unitAbilityTypesLevel.push_back(*removed);
    _removedUnitAbilityTypesLevel.erase(removed);
  } else if (FindClass(_unitAbilityTypesLevel, type) == _unitAbilityTypesLevel.end()) {
    _unitAbilityTypesLevel.emplace_back(type, 0);
  }
}

// Parks the entry instead of deleting it, so the count is still there if the class returns. For a
// class without an active entry nothing happens.
void AbilityOffers::RemoveWeaponTypeFromUnitAbilityLevel(WeaponType type) {
  auto entry = FindClass(_unitAbilityTypesLevel, type);
  if (entry == _unitAbilityTypesLevel.end()) return;
  _removedUnitAbilityTypesLevel.push_back(*entry);
  _unitAbilityTypesLevel.erase(entry);
}

// Counts an ability for its class. Follow-ups count like bases, and if the class has no active
// entry the call changes nothing.
void AbilityOffers::IncreaseUnitAbilityLevel(UnitAbilityType ability) {
  auto entry = FindClass(_unitAbilityTypesLevel, Helper::GetWeaponTypeByUnitAbility(ability));
  if (entry != _unitAbilityTypesLevel.end()) entry->second += 1;
}

// Takes out both halves of each pair, since either may be the one on offer. AddUnitAbility can
// later rebuild the same choice from the levels in GameManager.
void AbilityOffers::RemoveUnitAbilitiesFromChoosing(WeaponType type) {
  RemoveWeaponTypeFromUnitAbilityLevel(type);
  const UnitAbilityPairs::ClassPairs* pairs = UnitAbilityPairs::Of(type);
  if (!pairs) return;
  for (const UnitAbilityPair& pair : *pairs) {
    EraseValue(_remainingUnitAbilityTypes, pair.base);
    EraseValue(_remainingUnitAbilityTypes, pair.followUp);
  }
}

// Swaps the taken ability for its follow-up, if it has one that is still at level 0 and available,
// and moves the class back in the serving order by raising its count.
void AbilityOffers::TakeUnitAbility(UnitAbilityType ability) {
  EraseValue(_remainingUnitAbilityTypes, ability);
  AddUnitAbilityUp(ability);
  IncreaseUnitAbilityLevel(ability);
}

void AbilityOffers::TakeArmyAbility(ArmyAbilityType ability) {
  const GameManager* game = GameManager::Instance;
  // An army ability stays on offer until its next level would pass the last one.
  if (game && game->GetArmyAbilityNextLevel(ability) > kArmyAbilityLastLevel)
    EraseValue(_remainingArmyAbilityTypes, ability);
}

// Fills the offers and returns a reference to the member, so the next call overwrites them. The
// sizes are taken before any draw, as upper limits for the proposals of each kind.
const AbilityOffers::Offers& AbilityOffers::PrepareOffers() {
  const std::size_t remainingArmyAbilityTypesAmount = _remainingArmyAbilityTypes.size();
  const std::size_t remainingUnitAbilityTypesAmount = _remainingUnitAbilityTypes.size();
  _proposedArmyAbilityTypes.clear();
  _proposedUnitAbilityTypes.clear();
  _remainingArmyAbilityTypesToPropose = _remainingArmyAbilityTypes;
  _remainingUnitAbilityTypesToPropose = _remainingUnitAbilityTypes;
  // Lowest count first. Being stable, the sort leaves classes with equal counts in their present
  // order, which also carries over to the next opening because the member list itself is sorted.
  std::stable_sort(_unitAbilityTypesLevel.begin(), _unitAbilityTypesLevel.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });

  const std::size_t classes = _unitAbilityTypesLevel.size();
  std::size_t i = 0;
  for (ChoiceOffer& offer : _offers) {
    // At most two offers go to class abilities, as i moves on only after such a turn. Once this is
    // false it stays false for the remaining offers, because an army or heal offer changes nothing
    // it depends on.
    const bool classAbility = i < classes && _unitAbilityTypesLevel[i].second < kClassAbilitiesAmount && i <= 1 &&
                              !_remainingUnitAbilityTypesToPropose.empty() &&
                              _proposedUnitAbilityTypes.size() < remainingUnitAbilityTypesAmount;
    if (!classAbility) {
      offer = ProposeArmyAbilityOrHealthUp(remainingArmyAbilityTypesAmount);
      continue;
    }
    // The class at position i, or the next one round with something left to offer.
    std::size_t position = i;
    // Makes at most classes - 1 moves, wrapping round at the end. With three classes and i = 1 it
    // looks at 1, then 2, and may stop on 0 unchecked, so the check is repeated below. Both turns
    // can land on the same class if the other has nothing left.
    for (std::size_t tried = 1; tried < classes; ++tried) {
      if (IsThisUnitHaveAvailableAbilitiesToPropose(_unitAbilityTypesLevel[position].first)) break;
      position = (position + 1) % classes;
    }
    const WeaponType type = _unitAbilityTypesLevel[position].first;
    offer = IsThisUnitHaveAvailableAbilitiesToPropose(type)
                ? Propose_UnitAbility(type)
                : ProposeArmyAbilityOrHealthUp(remainingArmyAbilityTypesAmount);
    // The turn is used up even if it ended in an army or heal offer.
    i += 1;
  }
  return _offers;
}

bool AbilityOffers::IsThisUnitHaveAvailableAbilitiesToPropose(WeaponType type) const {
  return std::any_of(_remainingUnitAbilityTypesToPropose.begin(), _remainingUnitAbilityTypesToPropose.end(),
                     [type](UnitAbilityType a) { return Helper::GetWeaponTypeByUnitAbility(a) == type; });
}

// The class must still have an ability to propose, or the draw would index an empty list;
// PrepareOffers checks this first. The drawn ability leaves the working copy, so it cannot appear
// twice in one opening.
ChoiceOffer AbilityOffers::Propose_UnitAbility(WeaponType type) {
  _localRemainingOnlyOneWeaponTypeAbilities.clear();
  for (UnitAbilityType ability : _remainingUnitAbilityTypesToPropose)
    if (Helper::GetWeaponTypeByUnitAbility(ability) == type)
      _localRemainingOnlyOneWeaponTypeAbilities.push_back(ability);
  const UnitAbilityType ability =
      _localRemainingOnlyOneWeaponTypeAbilities[DrawIndex(_localRemainingOnlyOneWeaponTypeAbilities.size())];
  _proposedUnitAbilityTypes.push_back(ability);
  EraseValue(_remainingUnitAbilityTypesToPropose, ability);
  const GameManager* game = GameManager::Instance;
  return ChoiceOffer::Unit(ability, game ? game->GetUnitAbilityNextLevel(ability) : 1);
}

// Healing is the fallback once the army abilities of this opening are used up.
ChoiceOffer AbilityOffers::ProposeArmyAbilityOrHealthUp(std::size_t remainingArmyAbilityTypesAmount) {
  if (!_remainingArmyAbilityTypesToPropose.empty() &&
      _proposedArmyAbilityTypes.size() < remainingArmyAbilityTypesAmount)
    return Propose_ArmyAbility();
  return ChoiceOffer::Heal();
}

ChoiceOffer AbilityOffers::Propose_ArmyAbility() {
  const std::size_t index = DrawIndex(_remainingArmyAbilityTypesToPropose.size());
  const ArmyAbilityType ability = _remainingArmyAbilityTypesToPropose[index];
  _proposedArmyAbilityTypes.push_back(ability);
  _remainingArmyAbilityTypesToPropose.erase(_remainingArmyAbilityTypesToPropose.begin() +
                                            static_cast<std::ptrdiff_t>(index));
  // The offer carries the level the ability would reach when taken, or 1 without a GameManager.
  const GameManager* game = GameManager::Instance;
  return ChoiceOffer::Army(ability, game ? game->GetArmyAbilityNextLevel(ability) : 1);
}

std::size_t AbilityOffers::DrawIndex(std::size_t count) {
  // The engine's integer range excludes its maximum, and the maximum is count - 1.
  return static_cast<std::size_t>(Random::Range(0, static_cast<int>(count) - 1));
}
