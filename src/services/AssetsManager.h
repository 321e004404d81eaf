#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/SharedTypes.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"

class EffectScript;
class SplashTextScript;
class TemplateReader;

// Behaviours of the actors' pooled kinds. The catalogue does not include the actors: a getter of
// such a kind names its behaviour as its default type argument, and its callers include it.
class BulletScript;
class DroneSawScript;
class DroneShooterScript;
class DroppedItemScript;
class ForceBarrierScript;
class EnemyUnitScript;
class GrenadeScript;
class PlayerUnitScript;
class UnitsCanvasScript;

// Turns templates into live objects: every kind has a pool of instances (an inactive instance is
// free; deactivating one gives it back), pools grow by one when empty and never shrink. It also
// keeps the level layouts and the single interface panels, and parks every pooled object under
// itself while the lobby is loaded so the objects survive the level scene's unloading.
class AssetsManager : public Behaviour {
 public:
  static inline AssetsManager* Instance = nullptr;
  static constexpr int StrongmanVariantsAmount = 6;
  static constexpr int BuggyMaterialsAmount = 5;
  static constexpr int PickupMaterialsAmount = 5;
  static constexpr int kLevelLayoutSlots = 6;

  // Pre-warm counts.
  int _initialAmountOfBulletsInPool = 12;
  int _initialAmountOfSplashTextsInPool = 5;
  int _initialAmountOfPlayerUnitPlacesInPool = 1;
  // Drawing order handed to the next floating text (cycles 1..99).
  int OrderInlayerForSplashTexts = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  // Each returns an inactive (or hidden) instance; the caller places, sets up and switches it on.
  // nullptr for a key without a pool or a template that cannot be built.
  template <class Script = GrenadeScript>
  Script* GetAvailableGrenade(GrenadeType type) {
    return ScriptOf<Script>(AvailableGrenade(type));
  }
  template <class Script = BulletScript>
  Script* GetAvailableBullet(WeaponType type) {
    return ScriptOf<Script>(AvailableBullet(type));
  }
  // A health bar that no unit holds.
  template <class Script = UnitsCanvasScript>
  Script* GetAvailableUnitCanvas(UnitType type) {
    return ScriptOf<Script>(AvailableUnitCanvas(type));
  }
  // The text comes with the next drawing order (cycling 1..99), so newer texts draw on top.
  SplashTextScript* GetAvailableSplashText();
  Transform* GetAvailablePlayerUnitPlace();
  template <class Script = PlayerUnitScript>
  Script* GetAvailablePlayerUnit(WeaponType type) {
    return ScriptOf<Script>(AvailablePlayerUnit(type));
  }
  GameObject* GetAvailableFreePlayerUnit();
  GameObject* GetAvailableFreeUnitCanvas();
  GameObject* GetAvailablePlayerUnitInLobby(WeaponType type);
  template <class Script = EnemyUnitScript>
  Script* GetAvailableEnemyUnit(EnemyType type) {
    return ScriptOf<Script>(AvailableEnemyUnit(type));
  }
  EffectScript* GetAvailableZombieHitEffect(EnemyType type);
  EffectScript* GetAvailableEffect(EffectType type);
  // A coin of level n is worth n coins; a chest (skull of level 4) carries the experience value.
  template <class Script = DroppedItemScript>
  Script* GetAvailableDroppedItem(DroppedItemType type, int level, float experienceChestValue) {
    Script* item = ScriptOf<Script>(AvailableDroppedItem(type, level));
    if (item && type == DroppedItemType::Skull && level == 4) item->SetExperience(experienceChestValue);
    if (item && type == DroppedItemType::Coin) item->SetCoinValue(static_cast<float>(level));
    return item;
  }
  template <class Script = DroneSawScript>
  Script* GetAvailableSawDrone() {
    return ScriptOf<Script>(FromPool(_sawDrones, Registry::AllObjects));
  }
  template <class Script = DroneShooterScript>
  Script* GetAvailableShooterDrone() {
    return ScriptOf<Script>(FromPool(_shooterDrones, Registry::AllObjects));
  }
  template <class Script = ForceBarrierScript>
  Script* GetAvailableForceBarrier() {
    return ScriptOf<Script>(FromPool(_forceBarriers, Registry::AllObjects));
  }
  template <class Script = ForceBarrierScript>
  Script* GetAvailableWaveOfFire() {
    return ScriptOf<Script>(FromPool(_wavesOfFire, Registry::AllObjects));
  }
  GameObject* GetAvailableEvacuationPoint();
  GameObject* GetAvailableTransport(TransportType type);
  GameObject* GetAvailableDestroyedTransport(TransportType type);
  GameObject* GetAvailableTransportCanvas();
  GameObject* GetAvailableCrateCanvas();
  GameObject* GetBlockText();
  GameObject* GetUIBlockText();

  // Created on first request, the same instance afterwards; not registered.
  GameObject* GetAdditionalInfoPanel();
  GameObject* GetNewUnitWasOpenPanel();
  GameObject* GetTutorialPanel();

  void InitBulletPool(WeaponType type);
  // The level layout for a progression level: 1-5 map to layouts 1-5, later levels cycle 2-5.
  GameObject* GetAvailableLevel(int levelNumber);
  static int LayoutNumberForLevel(int levelNumber);
  int GetTransportMaterialAmount(TransportType type) const;
  // The vehicle skin of that number, read from its template on first request; nullptr for a type
  // without skins or a number out of range.
  const Material* GetTransportMaterial(TransportType type, int materialNumber);
  // Reads a "Material" template: its colour (and emission).
  static void ReadMaterial(const TemplateReader& data, Material& out);
  static void CheckMaterial(const TemplateReader& data);

  void HideElements();
  void PrepareElements();

  // Every resource path the catalogue can request (for the data checker and tests).
  static std::vector<std::string> AllResourcePaths();
  // The size of the pool behind a resource path (tests and reports).
  std::size_t PoolSize(std::string_view resourcePath) const;

 public:
  struct Pool {
    const char* path = nullptr;
    std::vector<Ref<GameObject>> instances;
  };

 private:
  enum class Registry { AllObjects, UnitCanvases, FreeUnitCanvases, TransportCanvases, LootCanvases, None };
  enum class Availability { Inactive, Canvas };

  // The behaviour a pooled object of a kind carries, or nullptr (no object, or a template of
  // another kind at that path, which was logged when it was built).
  template <class Script>
  static Script* ScriptOf(GameObject* object) {
    return object ? object->GetComponent<Script>() : nullptr;
  }
  // The pooled objects behind the typed getters above.
  GameObject* AvailableGrenade(GrenadeType type);
  GameObject* AvailableBullet(WeaponType type);
  GameObject* AvailableUnitCanvas(UnitType type);
  GameObject* AvailablePlayerUnit(WeaponType type);
  GameObject* AvailableEnemyUnit(EnemyType type);
  // A skull of that level (1-3, chest 4) or an item of the type; the getter sets its value.
  GameObject* AvailableDroppedItem(DroppedItemType type, int level);

  GameObject* FromPool(Pool& pool, Registry registry, Availability availability = Availability::Inactive);
  GameObject* CreateInPool(Pool& pool, Registry registry, Availability availability);
  GameObject* Single(Ref<GameObject>& slot, const char* path);
  std::vector<Ref<GameObject>>* RegistryList(Registry registry);
  template <class F>
  void ForEachPool(F&& visit) const;
  void Prewarm(Pool& pool, int count, bool underCatalogue);
  int DrawStrongmanVariant();

  std::array<Pool, 6> _grenades;      // by GrenadeType
  std::array<Pool, 10> _bullets;      // by WeaponType
  std::array<Pool, 2> _unitCanvases;  // by UnitType
  Pool _splashTexts;
  Pool _unitPlaces;
  std::array<Pool, 10> _playerUnits;  // by WeaponType
  Pool _freePlayerUnits;
  Pool _freeUnitCanvases;
  std::array<Pool, 10> _lobbyUnits;  // by WeaponType
  std::array<Pool, 9> _enemies;      // by EnemyType
  std::array<Pool, StrongmanVariantsAmount> _strongmen;
  std::array<Pool, 9> _zombieHitEffects;  // by EnemyType
  std::array<Pool, 9> _effects;           // by EffectType
  std::array<Pool, 4> _skulls;            // levels 1-3, chest (4)
  std::array<Pool, 5> _droppedItems;      // by DroppedItemType (coins, health, magnets, tokens)
  Pool _sawDrones, _shooterDrones, _forceBarriers, _wavesOfFire, _evacuationPoints;
  std::array<Pool, 2> _transports;
  std::array<Pool, 2> _destroyedTransports;
  Pool _transportCanvases, _crateCanvases, _blockTexts, _uiBlockTexts;

  Ref<GameObject> _additionalInfoPanel, _newUnitWasOpenPanel, _tutorialPanel;
  std::array<Ref<GameObject>, kLevelLayoutSlots> _levelLayoutSlots;
  struct SkinSlot {
    bool loaded = false;
    Material material;
  };
  std::array<SkinSlot, BuggyMaterialsAmount> _availableMaterials_Transport_Buggy;
  std::array<SkinSlot, PickupMaterialsAmount> _availableMaterials_Transport_Pickup;

  std::vector<Ref<GameObject>> _allInstObjects;
  std::vector<Ref<GameObject>> _allInstCanvases;
  std::vector<Ref<GameObject>> _allInstFreeUnitCanvases;
  std::vector<Ref<GameObject>> _allInstTransportCanvases;
  std::vector<Ref<GameObject>> _allInstLootableObjectCanvases;
  std::vector<Ref<GameObject>> _allInstLevels;

  int _previousStrongmanVariant = 0;
  bool _wasInitBulletPool_Pistol = false;
  bool _wasInitBulletPool_Automat = false;
  bool _wasInitBulletPool_Rifle = false;
  bool _wasInitBulletPool_Shotgun = false;
};
