#include "ui_level/ChoosingPanelScript.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/SceneLoaderScript.h"
#include "platform/object/GameObject.h"
#include "squad/PlayerControllerScript.h"

namespace {

template <class List>
auto FindClass(List& list, WeaponType type) {
  return std::find_if(list.begin(), list.end(), [type](const auto& entry) { return entry.first == type; });
}

}  // namespace

ChoosingPanelScript* ChoosingPanelScript::Create() {
  return GameObject::Create("ChoosingPanel")->AddComponent<ChoosingPanelScript>();
}

void ChoosingPanelScript::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  Hide();
}

void ChoosingPanelScript::OnEnable() {
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&ChoosingPanelScript::Hide>(this);
  PlayerControllerScript::onAddingNewUnit.Subscribe<&ChoosingPanelScript::AddJoiningClass>(this);
  PlayerControllerScript::onRemovedLastUnitOfClass.Subscribe<&ChoosingPanelScript::RemoveUnitAbilitiesFromChoosing>(
      this);
}

void ChoosingPanelScript::OnDisable() {
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&ChoosingPanelScript::Hide>(this);
  PlayerControllerScript::onAddingNewUnit.Unsubscribe<&ChoosingPanelScript::AddJoiningClass>(this);
  PlayerControllerScript::onRemovedLastUnitOfClass.Unsubscribe<&ChoosingPanelScript::RemoveUnitAbilitiesFromChoosing>(
      this);
}

void ChoosingPanelScript::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ChoosingPanelScript::Hide() {
  _remainingUnitAbilityTypes.clear();
  _unitAbilityTypesLevel.clear();
  _removedUnitAbilityTypesLevel.clear();
}

PlayerUnitScript* ChoosingPanelScript::AddNewUnit(WeaponType type, bool isFirstLevelUp, PlayerUnitScript* unit) {
  PlayerControllerScript* controller = PlayerControllerScript::Instance;
  return controller ? controller->AddNewUnit(type, isFirstLevelUp, unit) : nullptr;
}

void ChoosingPanelScript::AddJoiningClass(WeaponType type) {
  AddUnitAbility(type);
  AddWeaponTypeToUnitAbilityLevel(type);
}

bool ChoosingPanelScript::BaseAbilitiesOf(WeaponType type, UnitAbilityType* first, UnitAbilityType* second) {
  switch (type) {
    case WeaponType::Pistol:
      *first = UnitAbilityType::Pistol_FreezeShot;
      *second = UnitAbilityType::Pistol_RicochetShot;
      return true;
    case WeaponType::Automat:
      *first = UnitAbilityType::Automat_DroneSaw;
      *second = UnitAbilityType::Automat_DroneShooter;
      return true;
    case WeaponType::Rifle:
      *first = UnitAbilityType::Rifle_Penetration;
      *second = UnitAbilityType::Rifle_AimedShot;
      return true;
    case WeaponType::Shotgun:
      *first = UnitAbilityType::Shotgun_IncreaseImpulse;
      *second = UnitAbilityType::Shotgun_IncreaseMagazine;
      return true;
    case WeaponType::Grenade:
      *first = UnitAbilityType::Grenade_Shrapnel;
      *second = UnitAbilityType::Grenade_Stun;
      return true;
    default: return false;
  }
}

bool ChoosingPanelScript::FollowUpOf(UnitAbilityType baseAbility, UnitAbilityType* followUp) {
  switch (baseAbility) {
    case UnitAbilityType::Pistol_FreezeShot: *followUp = UnitAbilityType::Pistol_AoeFreezeShot; return true;
    case UnitAbilityType::Pistol_RicochetShot: *followUp = UnitAbilityType::Pistol_MultiRicochetShot; return true;
    case UnitAbilityType::Automat_DroneSaw: *followUp = UnitAbilityType::Automat_DroneSawUp; return true;
    case UnitAbilityType::Automat_DroneShooter: *followUp = UnitAbilityType::Automat_DroneShooterUp; return true;
    case UnitAbilityType::Rifle_Penetration: *followUp = UnitAbilityType::Rifle_PenetrationUp; return true;
    case UnitAbilityType::Rifle_AimedShot: *followUp = UnitAbilityType::Rifle_AimedShotUp; return true;
    case UnitAbilityType::Shotgun_IncreaseImpulse: *followUp = UnitAbilityType::Shotgun_IncreaseDamage; return true;
    case UnitAbilityType::Shotgun_IncreaseMagazine: *followUp = UnitAbilityType::Shotgun_DoubleShot; return true;
    case UnitAbilityType::Grenade_Shrapnel: *followUp = UnitAbilityType::Grenade_Cluster; return true;
    case UnitAbilityType::Grenade_Stun: *followUp = UnitAbilityType::Grenade_StunUp; return true;
    default: return false;
  }
}

int ChoosingPanelScript::UnitAbilityUnlockLevel(UnitAbilityType ability) {
  switch (ability) {
    case UnitAbilityType::Shotgun_IncreaseImpulse:
    case UnitAbilityType::Automat_DroneSaw:
    case UnitAbilityType::Grenade_Shrapnel:
    case UnitAbilityType::Pistol_FreezeShot:
    case UnitAbilityType::Rifle_Penetration: return 2;
    case UnitAbilityType::Shotgun_IncreaseMagazine:
    case UnitAbilityType::Automat_DroneShooter:
    case UnitAbilityType::Grenade_Stun:
    case UnitAbilityType::Pistol_RicochetShot:
    case UnitAbilityType::Rifle_AimedShot: return 5;
    case UnitAbilityType::Shotgun_IncreaseDamage:
    case UnitAbilityType::Automat_DroneSawUp:
    case UnitAbilityType::Grenade_Cluster:
    case UnitAbilityType::Pistol_MultiRicochetShot:
    case UnitAbilityType::Rifle_PenetrationUp: return 8;
    case UnitAbilityType::Shotgun_DoubleShot:
    case UnitAbilityType::Automat_DroneShooterUp:
    case UnitAbilityType::Grenade_StunUp:
    case UnitAbilityType::Pistol_AoeFreezeShot:
    case UnitAbilityType::Rifle_AimedShotUp: return 10;
    default: return 0;
  }
}

bool ChoosingPanelScript::IsUnitAbilityAvailable(UnitAbilityType ability) {
  const WeaponType type = Helper::GetWeaponTypeByUnitAbility(ability);
  const int level = GameManager::Instance ? GameManager::Instance->GetUnitCurrentLevel(type) : 1;
  return level >= UnitAbilityUnlockLevel(ability);
}

void ChoosingPanelScript::AddUnitAbilityToList(UnitAbilityType ability) {
  if (std::find(_remainingUnitAbilityTypes.begin(), _remainingUnitAbilityTypes.end(), ability) !=
      _remainingUnitAbilityTypes.end())
    return;
  if (IsUnitAbilityAvailable(ability)) _remainingUnitAbilityTypes.push_back(ability);
}

void ChoosingPanelScript::AddUnitAbility(WeaponType type) {
  UnitAbilityType first{};
  UnitAbilityType second{};
  if (!BaseAbilitiesOf(type, &first, &second)) return;
  // No ability is taken before the level-up choice opens, so every base ability is still open.
  AddUnitAbilityToList(first);
  AddUnitAbilityToList(second);
}

void ChoosingPanelScript::AddUnitAbilityUp(UnitAbilityType baseAbility) {
  UnitAbilityType followUp{};
  if (FollowUpOf(baseAbility, &followUp)) AddUnitAbilityToList(followUp);
}

void ChoosingPanelScript::AddWeaponTypeToUnitAbilityLevel(WeaponType type) {
  auto removed = FindClass(_removedUnitAbilityTypesLevel, type);
  if (removed != _removedUnitAbilityTypesLevel.end()) {
    _unitAbilityTypesLevel.push_back(*removed);
    _removedUnitAbilityTypesLevel.erase(removed);
  } else if (FindClass(_unitAbilityTypesLevel, type) == _unitAbilityTypesLevel.end()) {
    _unitAbilityTypesLevel.emplace_back(type, 0);
  }
}

void ChoosingPanelScript::RemoveWeaponTypeFromUnitAbilityLevel(WeaponType type) {
  auto entry = FindClass(_unitAbilityTypesLevel, type);
  if (entry == _unitAbilityTypesLevel.end()) return;
  _removedUnitAbilityTypesLevel.push_back(*entry);
  _unitAbilityTypesLevel.erase(entry);
}

void ChoosingPanelScript::IncreaseUnitAbilityLevel(UnitAbilityType ability) {
  auto entry = FindClass(_unitAbilityTypesLevel, Helper::GetWeaponTypeByUnitAbility(ability));
  if (entry != _unitAbilityTypesLevel.end()) entry->second += 1;
}

void ChoosingPanelScript::RemoveUnitAbilitiesFromChoosing(WeaponType type) {
  RemoveWeaponTypeFromUnitAbilityLevel(type);
  UnitAbilityType first{};
  UnitAbilityType second{};
  if (!BaseAbilitiesOf(type, &first, &second)) return;
  UnitAbilityType abilities[4] = {first, second, first, second};
  FollowUpOf(first, &abilities[2]);
  FollowUpOf(second, &abilities[3]);
  for (UnitAbilityType ability : abilities)
    _remainingUnitAbilityTypes.erase(
        std::remove(_remainingUnitAbilityTypes.begin(), _remainingUnitAbilityTypes.end(), ability),
        _remainingUnitAbilityTypes.end());
}
