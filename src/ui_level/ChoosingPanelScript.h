#pragma once

#include <utility>
#include <vector>

#include "core/SharedTypes.h"
#include "platform/core/Event.h"
#include "platform/object/Behaviour.h"

class PlayerUnitScript;

// The level-up choice and the per-level bookkeeping of which unit abilities may be offered:
// the open abilities of the classes in the squad, and how many abilities each class took in this
// level. It hears every squad member joining (PlayerControllerScript::onAddingNewUnit), whose
// class's abilities enter the pool, and the last member of a class leaving, which withdraws them.
// The persistent singleton resets its bookkeeping whenever the lobby loads.
class ChoosingPanelScript : public Behaviour {
 public:
  static inline ChoosingPanelScript* Instance = nullptr;
  static inline Event<> onOpenedChoosingPanel;
  static inline Event<> onClosedChoosingPanel;

  static ChoosingPanelScript* Create();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A squad member joining during a level, through the squad controller's AddNewUnit (which the
  // level start calls directly); nullptr without a squad controller.
  PlayerUnitScript* AddNewUnit(WeaponType type, bool isFirstLevelUp, PlayerUnitScript* unit);
  // A unit of the class is joining: its abilities enter the pool and its count resumes.
  void AddJoiningClass(WeaponType type);
  void RemoveUnitAbilitiesFromChoosing(WeaponType type);
  void Hide();

  void AddUnitAbility(WeaponType type);
  void AddUnitAbilityUp(UnitAbilityType baseAbility);
  void AddUnitAbilityToList(UnitAbilityType ability);
  void AddWeaponTypeToUnitAbilityLevel(WeaponType type);
  void RemoveWeaponTypeFromUnitAbilityLevel(WeaponType type);
  void IncreaseUnitAbilityLevel(UnitAbilityType ability);

  // The two base abilities of a class, and the follow-up of a base ability; false for none.
  static bool BaseAbilitiesOf(WeaponType type, UnitAbilityType* first, UnitAbilityType* second);
  static bool FollowUpOf(UnitAbilityType baseAbility, UnitAbilityType* followUp);

  const std::vector<UnitAbilityType>& RemainingUnitAbilityTypes() const { return _remainingUnitAbilityTypes; }
  // Class -> abilities taken in this level, in insertion order.
  const std::vector<std::pair<WeaponType, int>>& UnitAbilityTypesLevel() const { return _unitAbilityTypesLevel; }
  const std::vector<std::pair<WeaponType, int>>& RemovedUnitAbilityTypesLevel() const {
    return _removedUnitAbilityTypesLevel;
  }

 private:
  // The class level has reached the ability's unlock level.
  static bool IsUnitAbilityAvailable(UnitAbilityType ability);
  static int UnitAbilityUnlockLevel(UnitAbilityType ability);

  std::vector<UnitAbilityType> _remainingUnitAbilityTypes;
  std::vector<std::pair<WeaponType, int>> _unitAbilityTypesLevel;
  std::vector<std::pair<WeaponType, int>> _removedUnitAbilityTypesLevel;
};
