/*
 * Keeps one GameManager alive across scenes and lets other code read and change the player's saved
 * progress, the running level and its abilities through it. Saved numbers are read from
 * PersistentStore at first use, kept in cached pairs of value and wasInit, and written to cache
 * and store together. State of the running level lives in memory alone and is cleared by
 * RestartParams, which the gameplay scene load event calls. Changes go out through static events,
 * raised after the state is updated, so a listener that asks back sees the new values.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "core/GameConstValues.h"
#include "core/Helper.h"
#include "core/LevelLayoutProgress.h"
#include "core/SceneLoaderScript.h"
#include "core/WeaponClassValues.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/store/PersistentStore.h"
#include "platform/time/Time.h"

namespace {

// Covers the same five types as UnitLevelCache. Callers test the cache first, so the nullptr never
// reaches the store; a new class has to be added to both switches.
const char* UnitLevelKey(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: return GameConstValues::Key_UnitLevel_Pistol;
    case WeaponType::Shotgun: return GameConstValues::Key_UnitLevel_Shotgun;
    case WeaponType::Automat: return GameConstValues::Key_UnitLevel_Automat;
    case WeaponType::Grenade: return GameConstValues::Key_UnitLevel_Grenade;
    case WeaponType::Rifle: return GameConstValues::Key_UnitLevel_Rifle;
    default: return nullptr;
  }
}

// Pistol has no key because IsWeaponTypeWasUnlocked answers true for it before any lookup. The
// cases have to match those of UnlockCache.
const char* UnlockKey(WeaponType type) {
  switch (type) {
    case WeaponType::Shotgun: return GameConstValues::Key_WeaponUnlockStatus_Shotgun;
    case WeaponType::Automat: return GameConstValues::Key_WeaponUnlockStatus_Automat;
    case WeaponType::Grenade: return GameConstValues::Key_WeaponUnlockStatus_Grenade;
    case WeaponType::Rifle: return GameConstValues::Key_WeaponUnlockStatus_Rifle;
    default: return nullptr;
  }
}

const char* CompositionKey(int place) {
  switch (place) {
    case 0: return GameConstValues::Key_PlayerArmyComposition_Place_0;
    case 1: return GameConstValues::Key_PlayerArmyComposition_Place_1;
    case 2: return GameConstValues::Key_PlayerArmyComposition_Place_2;
    default: return nullptr;
  }
}

// (1 + (L - 1) * 0.05) * base = base * (19 + L) / 20, rounded with halves to even. Computed in
// integers: in floating point 0.05 is not exact, and halves such as 57.5 (base 50 at level 4) came
// out just below and were rounded down.
int ScaledByLevel(int level, int base) {
  // The product is formed in long long, so a large base times a large level does not overflow
  // before the division.
  const long long numerator = static_cast<long long>(base) * (19LL + level);
  long long quotient = numerator / 20;
  const long long remainder = numerator % 20;
  // Base 50 at level 4 gives 50 * 23 = 1150, so quotient 57 and remainder 10: a half on an odd
  // quotient, rounded up to 58. At level 2 it gives 1050, so 52 and again 10, but 52 is even and
  // stays.
  if (remainder > 10 || (remainder == 10 && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

// Shortest text of a float: "1", "1.5", "10".
std::string ShortestText(float value) {
  // to_chars writes no terminating zero, so the string is built from the start of the buffer up to
  // result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// An ability's entry in its kind's levels, nullptr for a value outside the enum.
template <class Levels, class Enum>
auto* LevelOf(Levels& levels, Enum type) {
  // A negative enum value turns into a huge unsigned index here, so the single size test rejects
  // values on both sides of the range.
  const auto i = static_cast<std::size_t>(type);
  return i < levels.size() ? &levels[i] : nullptr;
}

template <class Levels, class Enum>
int LevelAt(const Levels& levels, Enum type) {
  const int* level = LevelOf(levels, type);
  return level ? *level : 0;
}

}  // namespace

// The first object to wake becomes Instance and survives scene changes. A later one destroys its
// own game object and returns before it can replace Instance.
void GameManager::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

// Ties the per-level reset to the scene loader: while this object is enabled, a gameplay scene
// load runs RestartParams. OnDisable has to remove the same handler, or the event would go on
// calling a disabled object.
void GameManager::OnEnable() { SceneLoaderScript::onLoadGameplayScene.Subscribe<&GameManager::RestartParams>(this); }

void GameManager::OnDisable() { SceneLoaderScript::onLoadGameplayScene.Unsubscribe<&GameManager::RestartParams>(this); }

void GameManager::OnDestroy() {
  // A duplicate being destroyed must leave the pointer to the surviving manager alone, hence the
  // comparison.
  if (Instance == this) Instance = nullptr;
}

void GameManager::Start() { StartInit(); }

void GameManager::Update() {
  // A duplicate that has not yet been removed must not raise the start event or react to keys a
  // second time.
  if (Instance != this) return;
  // RestartParams does not reset this flag, so the event fires once in the life of the object, not
  // once per level.
  if (!_wasSentGameStartedEvent && Input::GetMouseButtonDown(0)) {
    _wasSentGameStartedEvent = true;
    onGameStarted.Invoke();
  }
  if (s_devKeys) PollDevelopmentKeys();
}

void GameManager::PollDevelopmentKeys() {
  if (Input::GetKeyDown(KeyCode::Space)) SetPause(!_isPaused, false);
  if (Input::GetKeyDown(KeyCode::Q)) onLevelUpKeyPressed.Invoke();
  if (Input::GetKeyDown(KeyCode::E)) onDamageSquadKeyPressed.Invoke();
  // Goes through the same once-per-level switch as a real win, so pressing W after the level has
  // ended does nothing.
  if (Input::GetKeyDown(KeyCode::W)) WinLevel();
}

int GameManager::GetCurrentProgressionLevel() {
  if (!_currentProgressionLevel.wasInit) {
    // 0 is also the default for a missing key, so a new player starts at progression level 1. The
    // 1 is cached but not written back to the store.
    int stored =
        PersistentStore::GetIntInRange(GameConstValues::Key_CurrentProgressionLevel, 0, INT_MIN, kMaxProgressionLevel);
    _currentProgressionLevel = {stored == 0 ? 1 : stored, true};
  }
  return _currentProgressionLevel.value;
}

void GameManager::SetCurrentProgressionLevel(int level) {
  _currentProgressionLevel = {level, true};
  PersistentStore::SetInt(GameConstValues::Key_CurrentProgressionLevel, level);
}

int GameManager::GetCoinsBalance() {
  if (!_coinsBalance.wasInit) {
    _coinsBalance = {PersistentStore::GetIntInRange(GameConstValues::Key_CoinsBalance, 0, 0, INT_MAX), true};
  }
  return _coinsBalance.value;
}

// Replaces the balance rather than adding to it. The event comes last, so a listener calling
// GetCoinsBalance already gets the new amount.
void GameManager::SetCoinsBalance(int value) {
  _coinsBalance = {value, true};
  PersistentStore::SetInt(GameConstValues::Key_CoinsBalance, value);
  onChangedCoinsBalance.Invoke();
}

int GameManager::GetTokensBalance() {
  if (!_tokensBalance.wasInit) {
    _tokensBalance = {PersistentStore::GetIntInRange(GameConstValues::Key_TokensBalance, 0, 0, INT_MAX), true};
  }
  return _tokensBalance.value;
}

// Unlike the coin setter, this raises no event; a display of tokens has to read the balance
// itself.
void GameManager::SetTokensBalance(int value) {
  _tokensBalance = {value, true};
  PersistentStore::SetInt(GameConstValues::Key_TokensBalance, value);
}

// Returns a pointer into this object so that one getter and one setter serve all the classes;
// nullptr marks a type that has no level.
GameManager::CachedInt* GameManager::UnitLevelCache(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: return &_unitLevel_Pistol;
    case WeaponType::Shotgun: return &_unitLevel_Shotgun;
    case WeaponType::Automat: return &_unitLevel_Automat;
    case WeaponType::Grenade: return &_unitLevel_Grenade;
    case WeaponType::Rifle: return &_unitLevel_Rifle;
    default: return nullptr;
  }
}

GameManager::CachedFlag* GameManager::UnlockCache(WeaponType type) {
  switch (type) {
    case WeaponType::Shotgun: return &_weaponUnlockStatus_Shotgun;
    case WeaponType::Automat: return &_weaponUnlockStatus_Automat;
    case WeaponType::Grenade: return &_weaponUnlockStatus_Grenade;
    case WeaponType::Rifle: return &_weaponUnlockStatus_Rifle;
    default: return nullptr;
  }
}

int GameManager::GetUnitCurrentLevel(WeaponType type) {
  CachedInt* cache = UnitLevelCache(type);
  if (!cache) return 1;
  if (!cache->wasInit) *cache = {PersistentStore::GetIntInRange(UnitLevelKey(type), 0, INT_MIN, kMaxClassLevel), true};
  // The limit is applied on the way out, while the cache keeps the raw number. A class never
  // upgraded is cached as 0 and reads as 1, so prices and statistics never see a level below 1 or
  // above kMaxClassLevel.
  return std::clamp(cache->value, 1, kMaxClassLevel);
}

void GameManager::SetUnitLevel(WeaponType type, int value) {
  CachedInt* cache = UnitLevelCache(type);
  if (!cache) return;
  *cache = {value, true};
  PersistentStore::SetInt(UnitLevelKey(type), value);
}

// Level 1 gives exactly the base value, since (19 + 1) / 20 is 1, and each further level adds a
// twentieth of the base: base 50 reaches 100 at level 21.
int GameManager::GetUnitBaseHealthValue(WeaponType type) {
  return ScaledByLevel(GetUnitCurrentLevel(type), WeaponClassValues::Of(type).health);
}

int GameManager::GetUnitBaseDamageValue(WeaponType type) {
  return ScaledByLevel(GetUnitCurrentLevel(type), WeaponClassValues::Of(type).damage);
}

// Priced by the level held before the upgrade: 25 coins at level 1, 100 at level 4. The level
// limit keeps the product inside int.
int GameManager::GetUnitUpgradePriceInCoins(WeaponType type) { return GetUnitCurrentLevel(type) * 25; }

int GameManager::GetUnitUpgradePriceInTokens(WeaponType type) { return GetUnitCurrentLevel(type) * 10; }

// Compares only; taking the coins and raising the level are separate calls to SetCoinsBalance and
// SetUnitLevel.
bool GameManager::IsEnoughCoinsForUpgrade(WeaponType type) {
  return GetCoinsBalance() >= GetUnitUpgradePriceInCoins(type);
}

bool GameManager::IsEnoughTokensForUpgrade(WeaponType type) {
  return GetTokensBalance() >= GetUnitUpgradePriceInTokens(type);
}

bool GameManager::IsWeaponTypeWasUnlocked(WeaponType type) {
  if (type == WeaponType::Pistol) return true;
  CachedFlag* cache = UnlockCache(type);
  if (!cache) return false;
  // Only a stored 1 counts as unlocked; a missing key or another number reads as locked.
  if (!cache->wasInit) *cache = {PersistentStore::GetInt(UnlockKey(type), 0) == 1, true};
  return cache->value;
}

void GameManager::SetWeaponUnlocked(WeaponType type) {
  CachedFlag* cache = UnlockCache(type);
  if (!cache) return;
  PersistentStore::SetInt(UnlockKey(type), 1);
  *cache = {true, true};
}

// Reads the store on every call, without a cache. The result 0 can mean an empty key, a stored 0
// or a place outside 0 to 2.
int GameManager::GetPlayerArmyCompositionInType(int placeNumber) const {
  const char* key = CompositionKey(placeNumber);
  return key ? PersistentStore::GetInt(key, 0) : 0;
}

void GameManager::SetPlayerArmyComposition(int placeNumber, int weaponTypeNumber) {
  if (const char* key = CompositionKey(placeNumber)) PersistentStore::SetInt(key, weaponTypeNumber);
}

void GameManager::SetFirstStartParamsInit(int value) {
  PersistentStore::SetInt(GameConstValues::Key_FirstStartParamsInit, value);
}

bool GameManager::WasFirstStartParamsInit() const {
  return PersistentStore::GetInt(GameConstValues::Key_FirstStartParamsInit, 0) != 0;
}

// The flag makes repeated calls harmless, so StartInit may be called directly before Start runs.
// On the very first start the pistol class is put in place 1; the other two places are left
// unwritten and read as 0.
void GameManager::StartInit() {
  if (_wasStartInit) return;
  _wasStartInit = true;
  if (!WasFirstStartParamsInit()) {
    // One transaction, the place before the flag: a start interrupted here leaves either both or
    // neither, and with neither the next start does the whole first start again.
    PersistentStore::SetInts(
        {{GameConstValues::Key_PlayerArmyComposition_Place_1, Helper::GetWeaponNumberByType(WeaponType::Pistol)},
         {GameConstValues::Key_FirstStartParamsInit, 1}});
  }
  StartInitCoinsBalance();
}

// Writing the balance back unchanged looks redundant, but SetCoinsBalance raises
// onChangedCoinsBalance, which gives listeners their starting value.
void GameManager::StartInitCoinsBalance() { SetCoinsBalance(GetCoinsBalance()); }

// Asking also marks: the first call for a step returns false and stores 1, the second returns
// true, so call it only when about to send the event. For Started and Completed isStartedStep has
// no effect; for the other steps it picks the key's prefix. An unknown step returns false every
// time and stores nothing.
bool GameManager::IsTutorialStepEventWasSended(TutorialStep step, bool isStartedStep) {
  std::string key;
  const char* prefix =
      isStartedStep ? GameConstValues::Key_TutorialStepStartedPrefix : GameConstValues::Key_TutorialStepCompletedPrefix;
  switch (step) {
    case TutorialStep::Started: key = GameConstValues::Key_TutorialStarted; break;
    case TutorialStep::Completed: key = GameConstValues::Key_TutorialCompleted; break;
    case TutorialStep::Movement: key = std::string(prefix) + GameConstValues::Key_TutorialStep_Movement; break;
    case TutorialStep::Shooting: key = std::string(prefix) + GameConstValues::Key_TutorialStep_Shooting; break;
    case TutorialStep::Objectives: key = std::string(prefix) + GameConstValues::Key_TutorialStep_Objectives; break;
    case TutorialStep::Transport: key = std::string(prefix) + GameConstValues::Key_TutorialStep_Transport; break;
    case TutorialStep::LevelUp: key = std::string(prefix) + GameConstValues::Key_TutorialStep_LevelUp; break;
    default: return false;
  }
  if (PersistentStore::GetInt(key, 0) == 1) return true;
  PersistentStore::SetInt(key, 1);
  return false;
}

// Running at 1.3, a pause saves 1.3 and sets 0; a second pause saves nothing, and resuming brings
// back 1.3. A scale of 0 is never saved, since resuming would then leave the game frozen.
void GameManager::SetPause(bool status, bool /*isMerge*/) {
  if (status) {
    // A pause over a pause keeps the speed the first one interrupted.
    if (!_isPaused && Time::timeScale() > 0.0f) _timeScaleBeforePause = Time::timeScale();
    _isPaused = true;
    Time::SetTimeScale(0.0f);
  } else {
    _isPaused = false;
    // This also runs when nothing was paused, and then sets the last saved scale, or
    // kNormalTimeScale if none was saved yet.
    Time::SetTimeScale(_timeScaleBeforePause);
  }
}

// The switch is thrown before the events, so a listener that calls WinLevel or LoseLevel in turn
// has no effect. Whichever outcome comes first stands until RestartParams.
void GameManager::WinLevel() {
  if (_levelIsEnd) return;
  _levelIsEnd = true;
  onLevelWon.Invoke();
  onLevelEnded.Invoke();
}

// A loss has no event of its own: listeners can tell it by onLevelEnded arriving without
// onLevelWon before it.
void GameManager::LoseLevel() {
  if (_levelIsEnd) return;
  _levelIsEnd = true;
  onLevelEnded.Invoke();
}

// Reopens the end switch and forgets the picked abilities. Pause state, time scale and saved
// progress are not touched.
void GameManager::RestartParams() {
  _levelIsEnd = false;
  _armyAbilityLevels.fill(0);
  _unitAbilityLevels.fill(0);
  _evolutionAbilityLevels.fill(0);
}

// The count goes up first, so the first pick moves it from 0 to 1 and the event carries the value
// for level 1.
void GameManager::ActivateArmyAbility(ArmyAbilityType type) {
  int* level = LevelOf(_armyAbilityLevels, type);
  if (!level) return;
  ++*level;
  onArmyAbilityActivated.Invoke(type, GetArmyAbilityIncreaseValue(type, *level));
}

void GameManager::ActivateUnitAbility(UnitAbilityType type) {
  int* level = LevelOf(_unitAbilityLevels, type);
  // Classes of ability that are not counted keep level 0, yet the event below is still raised for
  // them, so the squad receives the pick either way.
  if (level && AbilityCatalogue::HasUnitLevel(type)) ++*level;
  onUnitAbilityActivated.Invoke(type);
}

void GameManager::ActivateEvolutionAbility(EvolutionAbilityType type) {
  int* level = LevelOf(_evolutionAbilityLevels, type);
  if (!level) return;
  ++*level;
  onEvolutionAbilityActivated.Invoke(type);
}

float GameManager::GetArmyAbilityIncreaseValue(ArmyAbilityType type, int level) const {
  return AbilityCatalogue::ArmyValue(type, level);
}

float GameManager::GetUnitAbilityIncreaseValue(UnitAbilityType type, int level) const {
  return AbilityCatalogue::UnitValue(type, level);
}

int GameManager::GetArmyAbilityNextLevel(ArmyAbilityType type) const { return ArmyAbilityLevel(type) + 1; }

// Counted abilities offer their picks plus one; the others always offer 1, however often they were
// picked.
int GameManager::GetUnitAbilityNextLevel(UnitAbilityType type) const {
  return AbilityCatalogue::HasUnitNextLevels(type) ? UnitAbilityLevel(type) + 1 : 1;
}

int GameManager::GetUnitAbilityUnlockLevel(UnitAbilityType type) const {
  return AbilityCatalogue::UnitUnlockLevel(type);
}

// Looks only at the level of the class the ability belongs to, not at whether that weapon is
// unlocked.
bool GameManager::IsUnitAbilityAvailable(UnitAbilityType type) {
  return GetUnitCurrentLevel(Helper::GetWeaponTypeByUnitAbility(type)) >= GetUnitAbilityUnlockLevel(type);
}

int GameManager::GetUnitUnlockedAbilitiesAmount(WeaponType type) {
  if (!UnitLevelCache(type)) return 0;
  const int level = GetUnitCurrentLevel(type);
  int amount = 0;
  // Level 7 passes 2 and 5 and gives 2; level 10 gives all four. These thresholds are written out
  // here, so a change to the catalogue's unlock levels does not alter this count.
  for (int unlock : {2, 5, 8, 10}) amount += level >= unlock ? 1 : 0;
  return amount;
}

// The reference always points to the same member, so the next title or description call overwrites
// what the caller holds. Copy the string if two texts are needed together.
const std::string& GameManager::ReturnText(const char* text) {
  if (text) _returnText = text;
  return _returnText;
}

const std::string& GameManager::GetArmyAbilityTitle(ArmyAbilityType type) {
  return ReturnText(AbilityCatalogue::ArmyTitle(type));
}

const std::string& GameManager::GetArmyAbilityDescription(ArmyAbilityType type) {
  const char* prefix = AbilityCatalogue::ArmyDescriptionPrefix(type);
  if (!prefix) return _returnText;
  // Shows what the next pick would bring: with one pick made, the text has the value for level 2,
  // the same value ActivateArmyAbility would then send.
  const float next = GetArmyAbilityIncreaseValue(type, GetArmyAbilityNextLevel(type));
  _returnText = prefix + ShortestText(next) + AbilityCatalogue::ArmyDescriptionSuffix(type);
  return _returnText;
}

const std::string& GameManager::GetUnitAbilityTitle(UnitAbilityType type) {
  return ReturnText(AbilityCatalogue::UnitTitle(type));
}

const std::string& GameManager::GetUnitAbilityDescription(UnitAbilityType type) {
  return ReturnText(AbilityCatalogue::UnitDescription(type));
}

const std::string& GameManager::GetEvolutionAbilityTitle(EvolutionAbilityType type) {
  return ReturnText(AbilityCatalogue::EvolutionTitle(type));
}

const std::string& GameManager::GetEvolutionAbilityDescription(EvolutionAbilityType type) {
  return ReturnText(AbilityCatalogue::EvolutionDescription(type));
}

int GameManager::ArmyAbilityLevel(ArmyAbilityType type) const { return LevelAt(_armyAbilityLevels, type); }

int GameManager::UnitAbilityLevel(UnitAbilityType type) const { return LevelAt(_unitAbilityLevels, type); }

int GameManager::EvolutionAbilityLevel(EvolutionAbilityType type) const {
  return LevelAt(_evolutionAbilityLevels, type);
}

int GameManager::GetCurrentLevelObjectiveNumber() const {
  // With no layout set through SetCurrentLevel the answer is 0, so callers need no check of their
  // own.
  return _currentLevelLayout ? _currentLevelLayout->GetCurrenScenarioStage() : 0;
}
