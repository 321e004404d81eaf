#pragma once

#include <vector>

#include "core/SharedTypes.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "services/CameraTarget.h"
#include "squad/RadialFormation.h"
#include "squad/SquadProgress.h"

class CameraController;
class Cell;
class MoveJoystick;
class PlayerControllerCanvasScript;
class PlayerUnitsPlaceScript;
class PlayerUnitScript;
class SphereCollider;
class TransportScript;
class Transform;

// The squad: the persistent singleton that owns the squad's units in joining order, walks the
// squad's root point over the navigation mesh from the joystick, keeps one formation place per
// unit, forwards the frame to every unit, counts the level's experience, coins and tokens
// (SquadProgress) and applies the abilities the game manager hands over (it hears
// GameManager::onArmyAbilityActivated, onUnitAbilityActivated and onEvolutionAbilityActivated).
// Per frame: places, then the ground marker, then every unit in squad order; nothing runs while
// the game is paused.
class PlayerControllerScript : public CameraTarget {
 public:
  static inline PlayerControllerScript* Instance = nullptr;

  static inline Event<> onPlayerStartedMovementOnLevel;
  static inline Event<> onChangedArmySize;
  static inline Event<> onLandedInTransport;
  // Required experience, current experience, squad level.
  static inline Event<float, float, int> onIncreasedExperienceAmount;
  // Coins earned in the level.
  static inline Event<float> onIncreasedCoinsAmount;
  // The squad reached a new squad level (the new level); raised before the experience hook of the
  // same gain. The level-up choice opens on it.
  static inline Event<int> onArmyLevelUp;
  // A unit of the class is about to join (AddNewUnit), before it is made: the level-up choice
  // opens the class's abilities.
  static inline Event<WeaponType> onAddingNewUnit;
  // The last member of the class left the squad: the level-up choice withdraws its abilities.
  static inline Event<WeaponType> onRemovedLastUnitOfClass;

  // Interaction volume radius on foot, world units.
  static constexpr float kTriggerRadiusOnFoot = 2.0f;
  // How far from a walking step's candidate the walkable mesh is searched, world units.
  static constexpr float kMovementSampleDistance = 1.2f;
  // Steps shorter than this (true distance) are not taken.
  static constexpr float kMinimalStep = 0.02f;
  static constexpr float kDamageUnitsValue = 190.0f;
  static constexpr float kFirstHealingPercentage = 50.0f;

  // Builds the controller with its interaction trigger, places object, ground marker, camera
  // direction point and the squad camera (a main camera with its CameraController). Inactive
  // objects of a level: call Prepare() when the gameplay scene loads.
  static PlayerControllerScript* Create();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Membership.
  // A squad member joining during a level: `unit` as given, or a pooled unit of the class placed
  // at the squad's position; the first level-up of a class also pre-warms its bullets. Returns
  // the unit that joined (nullptr when none could be made).
  PlayerUnitScript* AddNewUnit(WeaponType type, bool isFirstLevelUp, PlayerUnitScript* unit);
  void AddUnitToArmy(PlayerUnitScript* newUnit, Cell* cell);
  void RemoveUnit(PlayerUnitScript* killedUnit, bool isDeath, int tier);
  // The merge grid asks; the squad keeps both units.
  void Merge(PlayerUnitScript* /*upUnit*/, PlayerUnitScript* /*removeUnit*/) {}
  bool IsPlayerHaveUnitWithThisClass(WeaponType type) const;
  void UpUnits(WeaponType type, int tier);
  void DamageUnits();
  // The first medic of the squad with a charged defibrillator spends it; false when none has one.
  bool IsHasDefibrillator();

  // Level flow.
  void SetStartPosition(Vector3 pos);
  void Prepare();
  void Hide();
  void WinLevel();
  void LoseLevel();

  // Progress within a level.
  void IncreaseExperienceAmount(float increasingValue);
  void IncreaseCoinsAmount(float increasingValue);
  void IncreaseTokensAmount(float increasingValue) { _progress.IncreaseTokensAmount(increasingValue); }
  void HealingOfArmy(float percentageOfMaxHealth);
  void HealUnitWithMinHealth();
  void ActivateUnitAbility(UnitAbilityType type);
  // A newcomer gets the squad's health, damage, armour and projectile-speed abilities (not its
  // speed), then once each the unit abilities of its class picked in this level, base before
  // follow-up.
  void AddToUnitActiveAbilities(PlayerUnitScript* newUnit);

  // Army abilities: each takes the ability's value (percent) for its new level, which replaces the
  // previous one; every unit's change is computed from its base values.
  void AbilityButtonVoid_AutoHealingOfArmy(float value);
  void AbilityButtonVoid_IncreaseMaxHeath(float value);
  void AbilityButtonVoid_IncreaseDamage(float value);
  void AbilityButtonVoid_IncreaseArmor(float value);
  void AbilityButtonVoid_IncreaseSpeed(float value);
  void AbilityButtonVoid_IncreaseGainedExperience(float value);
  void AbilityButtonVoid_IncreaseProjectileSpeed(float value);
  void AbilityButtonVoid_IncreaseGainedCoins(float value);
  void AbilityButtonVoid_IncreaseDistanceForDrop();
  // The evolution abilities change nothing in the squad.
  void AbilityButtonVoid_EvolutionAbility_Defibrillator() {}
  void AbilityButtonVoid_EvolutionAbility_DronesUpgrade() {}
  int GetValueOfKilledZombies() const { return _progress.KilledZombiesValue(); }
  float GetValueOfEarnedCoins() const { return _progress.EarnedCoinsAmount(); }
  float GetValueOfEarnedTokens() const { return _progress.EarnedTokensAmount(); }
  // The experience needed to go from squad level n to n + 1.
  static float RequiredExperienceForLevel(int level) { return SquadProgress::RequiredExperienceForLevel(level); }

  // Read access.
  const std::vector<Ref<PlayerUnitScript>>& PlayerArmy() const { return _playerArmy; }
  int PlayerCrowdValue() const { return _playerCrowdValue; }
  float InitialSpeedValue() const { return _initialSpeedValue; }
  float SpeedValue() const { return _speedValue; }
  float ExperienceMultiplierValue() const { return _progress.ExperienceMultiplierValue(); }
  float CoinsMultiplierValue() const { return _progress.CoinsMultiplierValue(); }
  float ArmyAbilityValue_AutoHealing() const { return _armyAbilityCurrentValue_AutoHealing; }
  Vector3 Direction() const override { return _direction; }
  float Horizontal() const { return _hor; }
  float Vertical() const { return _ver; }
  float Dot() const { return _dot; }
  TransportScript* CurrentTransport() const { return _currentTransport.get(); }
  bool InTransport() const override { return _inTransport; }
  bool EnoughSpeedToHitZombiesOnTransport() const { return _enoughSpeedToHitZombiesOnTransport; }
  bool WasStartMovement() const override { return _wasStartMovement; }
  bool IsRunning() const { return _isRunning; }
  bool IsPlayerStartedMovementOnLevel() const { return _isPlayerStartedMovementOnLevel; }
  bool IsNeedHealing() const { return _isNeedHealing; }
  WeaponType GetNewUnlockedUnitType() const { return _newUnlockedUnitType; }
  void SetNewUnlockedUnitType(WeaponType type) { _newUnlockedUnitType = type; }
  int PlayerArmyLevel() const { return _progress.PlayerArmyLevel(); }
  float CurrentExperienceAmountForArmyLevelUp() const { return _progress.CurrentExperienceAmountForArmyLevelUp(); }
  float RequiredExperienceAmountForArmyLevelUp() const { return _progress.RequiredExperienceAmountForArmyLevelUp(); }
  int HealingCounter() const { return _healingCounter; }
  PlayerUnitsPlaceScript* UnitsPlacesManager() const { return _unitsPlacesManager.get(); }
  PlayerControllerCanvasScript* ControllerCanvas() const { return _playerControllerCanvasScript.get(); }
  CameraController* GetCameraController() const { return _cameraController.get(); }
  SphereCollider* InteractionTrigger() const { return _sphereCollider.get(); }
  Transform* DirectionPointForCamera() const { return _directionPointForCamera.get(); }
  // Layers of the walking step's ground check.
  int HitLayerMask() const { return _hitLayerMask; }
  void SetHitLayerMask(int mask) { _hitLayerMask = mask; }
  RadialFormation& FormationManager() { return _formationManager; }

 private:
  void TakeJoystick();
  void StartMovement();
  void StopMovement();
  void Movement();
  void RelayFormation(int count);
  void RemoveUnitFromArmy(PlayerUnitScript* killedUnit);
  void DisableAbilityFromUnit(WeaponType type);
  void DecreaseTriggerArea();
  void ResetLevelProgress();
  void PlayArmyAbilityEffect();
  Routine AutoHealingOfArmy();
  void OnArmyAbilityActivated(ArmyAbilityType type, float value);
  void OnUnitAbilityActivated(UnitAbilityType type) { ActivateUnitAbility(type); }
  void OnEvolutionAbilityActivated(EvolutionAbilityType type);

  Ref<MoveJoystick> _moveJoystick;
  Ref<CameraController> _cameraController;
  RadialFormation _formationManager;
  Ref<PlayerUnitsPlaceScript> _unitsPlacesManager;
  Ref<PlayerControllerCanvasScript> _playerControllerCanvasScript;
  Ref<SphereCollider> _sphereCollider;
  int _hitLayerMask = ~0;
  Vector3 _offsetForDropOffRaycast{0.0f, 200.0f, 0.0f};
  float _raycastMaxDistance = 2000.0f;
  float _initialSpeedValue = 6.0f;
  float _speedValue = 6.0f;
  float _initialTruckSpeedValue = 10.0f;
  Vector3 _direction;
  float _hor = 0.0f;
  float _ver = 0.0f;
  float _dot = 0.0f;
  std::vector<Ref<PlayerUnitScript>> _playerArmy;
  int _playerCrowdValue = 0;
  std::vector<Vector3> _formationPoints;
  std::vector<Ref<Transform>> _formationPointsTransforms;
  Ref<Transform> _placeForNewUnit;
  Ref<TransportScript> _currentTransport;
  bool _inTransport = false;
  Ref<Transform> _directionPointForCamera;
  bool _enoughSpeedToHitZombiesOnTransport = false;
  bool _wasStartMovement = false;
  bool _isRunning = false;
  bool _isPlayerStartedMovementOnLevel = false;
  bool _isNeedHealing = false;
  WeaponType _newUnlockedUnitType = WeaponType::Free;

  SquadProgress _progress;
  float _armyAbilityCurrentValue_AutoHealing = 0.0f;
  float _armyAbilityCurrentValue_IncreasedMaxHealth = 0.0f;
  float _armyAbilityCurrentValue_IncreasedDamage = 0.0f;
  float _armyAbilityCurrentValue_IncreasedArmor = 0.0f;
  float _armyAbilityCurrentValue_IncreasedProjectileSpeed = 0.0f;
  float _armyAbilityCurrentValue_IncreasedSpeed = 0.0f;
  RoutineHandle _autoHealingRoutine;
  int _healingCounter = 0;
};
