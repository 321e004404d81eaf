#pragma once

#include <array>
#include <string>

#include "core/AbilityCatalogue.h"
#include "core/SharedTypes.h"
#include "platform/core/Event.h"
#include "platform/object/Behaviour.h"

class LevelLayoutProgress;

// The state that outlives a level: progression level, balances, class levels, unlocks, the
// squad composition and the once-only tutorial flags, cached on first read from the persistent
// store; the pause switch and the once-per-level end switch; class statistics and prices.
class GameManager : public Behaviour {
 public:
  // The game's normal speed: time scale 1.3.
  static constexpr float kNormalTimeScale = 1.3f;
  // Stored progress is held to what the game's formulas handle: class levels read as 1 up to
  // this (health, damage and prices stay far inside int), the progression level up to this.
  static constexpr int kMaxClassLevel = 10000;
  static constexpr int kMaxProgressionLevel = 1000000;

  static inline GameManager* Instance = nullptr;
  static inline Event<> onChangedCoinsBalance;
  // The first press of the primary pointer in the run (the analytics sender reports it).
  static inline Event<> onGameStarted;
  // A level's end, once per level: on a win onLevelWon comes first (the squad stands down), then
  // on a win or a loss onLevelEnded (the zombies stop).
  static inline Event<> onLevelWon;
  static inline Event<> onLevelEnded;
  // The development key that damages the squad (E).
  static inline Event<> onDamageSquadKeyPressed;
  // The development key that opens the level-up choice (Q).
  static inline Event<> onLevelUpKeyPressed;
  // A picked ability handed to the squad, after its level was raised: an army ability with the
  // value of its new level, a class ability, an evolution ability.
  static inline Event<ArmyAbilityType, float> onArmyAbilityActivated;
  static inline Event<UnitAbilityType> onUnitAbilityActivated;
  static inline Event<EvolutionAbilityType> onEvolutionAbilityActivated;

  // The development keys (Space pause, Q level-up panel, E damage squad, W win) are read only
  // when enabled.
  static void SetDevelopmentKeysEnabled(bool enabled) { s_devKeys = enabled; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Progress.
  int GetCurrentProgressionLevel();
  void SetCurrentProgressionLevel(int level);
  int GetCoinsBalance();
  void SetCoinsBalance(int value);
  int GetTokensBalance();
  void SetTokensBalance(int value);
  int GetUnitCurrentLevel(WeaponType type);
  void SetUnitLevel(WeaponType type, int value);
  int GetUnitBaseHealthValue(WeaponType type);
  int GetUnitBaseDamageValue(WeaponType type);
  int GetUnitUpgradePriceInCoins(WeaponType type);
  int GetUnitUpgradePriceInTokens(WeaponType type);
  bool IsEnoughCoinsForUpgrade(WeaponType type);
  bool IsEnoughTokensForUpgrade(WeaponType type);
  bool IsWeaponTypeWasUnlocked(WeaponType type);
  void SetWeaponUnlocked(WeaponType type);
  int GetPlayerArmyCompositionInType(int placeNumber) const;
  void SetPlayerArmyComposition(int placeNumber, int weaponTypeNumber);
  void SetFirstStartParamsInit(int value);
  bool WasFirstStartParamsInit() const;
  void StartInit();
  void StartInitCoinsBalance();
  // Test-and-set of the step's analytics flag: true if it was already sent.
  bool IsTutorialStepEventWasSended(TutorialStep step, bool isStartedStep);

  // Level.
  void SetPause(bool status, bool isMerge);
  void WinLevel();
  void LoseLevel();
  void RestartParams();
  void SetCurrentLevel(LevelLayoutProgress* level) { _currentLevelLayout = level; }
  int GetCurrentLevelObjectiveNumber() const;

  // Abilities in the current level: how often each was picked (0 after every gameplay scene
  // load), their activation, and the catalogue's values, texts and unlock levels.
  void ActivateArmyAbility(ArmyAbilityType type);
  void ActivateUnitAbility(UnitAbilityType type);
  void ActivateEvolutionAbility(EvolutionAbilityType type);
  float GetArmyAbilityIncreaseValue(ArmyAbilityType type, int level) const;
  float GetUnitAbilityIncreaseValue(UnitAbilityType type, int level) const;
  int GetArmyAbilityNextLevel(ArmyAbilityType type) const;
  int GetUnitAbilityNextLevel(UnitAbilityType type) const;
  int GetUnitAbilityUnlockLevel(UnitAbilityType type) const;
  bool IsUnitAbilityAvailable(UnitAbilityType type);
  int GetUnitUnlockedAbilitiesAmount(WeaponType type);
  // The text operations share one result slot: for a type without the text the slot is returned
  // unchanged, holding whatever text was produced last.
  const std::string& GetArmyAbilityTitle(ArmyAbilityType type);
  const std::string& GetArmyAbilityDescription(ArmyAbilityType type);
  const std::string& GetUnitAbilityTitle(UnitAbilityType type);
  const std::string& GetUnitAbilityDescription(UnitAbilityType type);
  const std::string& GetEvolutionAbilityTitle(EvolutionAbilityType type);
  const std::string& GetEvolutionAbilityDescription(EvolutionAbilityType type);
  // The level of an ability in this level; 0 for a type outside its enum and for the class
  // abilities that are not counted.
  int ArmyAbilityLevel(ArmyAbilityType type) const;
  int UnitAbilityLevel(UnitAbilityType type) const;
  int EvolutionAbilityLevel(EvolutionAbilityType type) const;

  bool IsPaused() const { return _isPaused; }
  bool LevelIsEnd() const { return _levelIsEnd; }
  LevelLayoutProgress* CurrentLevelLayout() const { return _currentLevelLayout; }

 private:
  struct CachedInt {
    int value = 0;
    bool wasInit = false;
  };
  struct CachedFlag {
    bool value = false;
    bool wasInit = false;
  };

  CachedInt* UnitLevelCache(WeaponType type);
  const std::string& ReturnText(const char* text);
  CachedFlag* UnlockCache(WeaponType type);
  void PollDevelopmentKeys();

  static inline bool s_devKeys = false;

  LevelLayoutProgress* _currentLevelLayout = nullptr;
  bool _isPaused = false;
  // The time scale a pause interrupted, given back when it ends (the HUD's speed survives it).
  float _timeScaleBeforePause = kNormalTimeScale;
  bool _levelIsEnd = false;
  CachedInt _currentProgressionLevel;
  CachedInt _coinsBalance;
  CachedInt _tokensBalance;
  CachedInt _unitLevel_Pistol;
  CachedInt _unitLevel_Shotgun;
  CachedInt _unitLevel_Automat;
  CachedInt _unitLevel_Grenade;
  CachedInt _unitLevel_Rifle;
  CachedFlag _weaponUnlockStatus_Shotgun;
  CachedFlag _weaponUnlockStatus_Automat;
  CachedFlag _weaponUnlockStatus_Grenade;
  CachedFlag _weaponUnlockStatus_Rifle;
  bool _wasStartInit = false;
  std::array<int, AbilityCatalogue::kArmyAbilityTypes> _armyAbilityLevels{};
  std::array<int, AbilityCatalogue::kUnitAbilityTypes> _unitAbilityLevels{};
  std::array<int, AbilityCatalogue::kEvolutionAbilityTypes> _evolutionAbilityLevels{};
  std::string _returnText;
  bool _wasSentGameStartedEvent = false;
};
