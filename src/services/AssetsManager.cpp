/*
 * Hands out reusable game objects from pools keyed by type, and creates one from its resource path
 * when no idle one is left. Awake fills the paths in, so it must run before any request. Each new
 * object is recorded in its pool, for reuse, and usually in a registry list, which the scene-load
 * handlers walk to hide the objects and to move them under this manager or out again. Panels,
 * level layouts and transport materials are kept in single slots instead, filled on first use.
 */
#include "services/AssetsManager.h"

#include <string>

#include "core/SceneLoaderScript.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/object/GameObject.h"
#include "services/EffectScript.h"
#include "services/PooledCanvas.h"
#include "services/PooledLevelLayout.h"
#include "services/SplashTextScript.h"

namespace {

template <class E>
std::size_t Index(E e) {
  return static_cast<std::size_t>(e);
}

// Pools of a keyed kind: the key's index into the array, or nullptr for a key without a pool.
template <class Array, class E>
auto* PoolFor(Array& pools, E key) {
  // The range is tested before the entry is read, so a key beyond the table gives nullptr just
  // like a key whose path is null.
  std::size_t i = Index(key);
  return i < pools.size() && pools[i].path ? &pools[i] : nullptr;
}

// Resource paths by key value (enum integer); nullptr where a key has no pool.
constexpr const char* kGrenadePaths[] = {
    "Bullets/Grenade",         "Bullets/Grenade_Shrapnel",     "Bullets/Grenade_Molotov",
    "Bullets/Grenade_Cluster", "Bullets/Grenade_ShrapnelMini", nullptr};
// An entry's position is the weapon's integer value. A nullptr entry makes AvailableBullet return
// nullptr for that weapon, so the gaps must stay.
constexpr const char* kBulletPaths[] = {nullptr,
                                        "Bullets/Bullet_Pistol",
                                        "Bullets/Bullet_Automat",
                                        "Bullets/Bullet_Rifle",
                                        "Bullets/Bullet_Shotgun",
                                        nullptr,
                                        nullptr,
                                        "Bullets/Bullet_Shrapnel",
                                        nullptr,
                                        nullptr};
constexpr const char* kUnitCanvasPaths[] = {"Canvases/UnitCanvas_Player", "Canvases/UnitCanvas_Enemy"};
constexpr const char* kPlayerUnitPaths[] = {"PlayerUnitsPrefabs/PlayerUnit_Melee",
                                            "PlayerUnitsPrefabs/PlayerUnit_Pistol",
                                            "PlayerUnitsPrefabs/PlayerUnit_Automat",
                                            "PlayerUnitsPrefabs/PlayerUnit_Rifle",
                                            "PlayerUnitsPrefabs/PlayerUnit_Shotgun",
                                            "PlayerUnitsPrefabs/PlayerUnit_Grenade",
                                            nullptr,
                                            nullptr,
                                            "PlayerUnitsPrefabs/PlayerUnit_Medic",
                                            nullptr};
constexpr const char* kLobbyUnitPaths[] = {nullptr,
                                           "PlayerUnitsInLobbyPrefabs/PlayerUnitInLobby_Pistol",
                                           "PlayerUnitsInLobbyPrefabs/PlayerUnitInLobby_Automat",
                                           "PlayerUnitsInLobbyPrefabs/PlayerUnitInLobby_Rifle",
                                           "PlayerUnitsInLobbyPrefabs/PlayerUnitInLobby_Shotgun",
                                           "PlayerUnitsInLobbyPrefabs/PlayerUnitInLobby_Grenade",
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           "PlayerUnitsInLobbyPrefabs/PlayerUnitInLobby_Free"};
constexpr const char* kEnemyPaths[] = {nullptr,
                                       "EnemyUnitsPrefabs/01_BaseZombie",
                                       "EnemyUnitsPrefabs/02_SmallZombie",
                                       "EnemyUnitsPrefabs/03_Tank",
                                       "EnemyUnitsPrefabs/04_FastZombie",
                                       nullptr,  // strongmen have a pool per variant
                                       nullptr,
                                       "EnemyUnitsPrefabs/06_Shooter",
                                       "EnemyUnitsPrefabs/Boss_Bulldemon"};
constexpr const char* kStrongmanPaths[] = {"EnemyUnitsPrefabs/Strongman_0", "EnemyUnitsPrefabs/Strongman_1",
                                           "EnemyUnitsPrefabs/Strongman_2", "EnemyUnitsPrefabs/Strongman_3",
                                           "EnemyUnitsPrefabs/Strongman_4", "EnemyUnitsPrefabs/Strongman_5"};
// Enemies with a nullptr here have no hit effect of their own, and GetAvailableZombieHitEffect
// returns nullptr for them.
constexpr const char* kZombieHitPaths[] = {nullptr,
                                           "Effects/Effect_ZombieHit_Base",
                                           "Effects/Effect_ZombieHit_Small",
                                           "Effects/Effect_ZombieHit_Tank",
                                           nullptr,
                                           "Effects/Effect_ZombieHit_Strongman",
                                           nullptr,
                                           nullptr,
                                           nullptr};
constexpr const char* kEffectPaths[] = {
    "Effects/Effect_ZombieHit",   "Effects/Effect_IceStun",     "Effects/Effect_IceExplosion",
    "Effects/Effect_Healing",     "Effects/Effect_Soul",        "Effects/Effect_Stun",
    "Effects/Effect_BloodPuddle", "Effects/Effect_UnitAbility", "Effects/Effect_ArmyAbility"};
// Ordered by skull level, not by an enum: level 1 is the first entry and level 4 is the chest.
constexpr const char* kSkullPaths[] = {"DroppedItems/DroppedItem_Skull_1", "DroppedItems/DroppedItem_Skull_2",
                                       "DroppedItems/DroppedItem_Skull_3", "DroppedItems/DroppedItem_Chest"};
constexpr const char* kDroppedItemPaths[] = {nullptr, "DroppedItems/DroppedItem_Coin",
                                             "DroppedItems/DroppedItem_HealthUp", "DroppedItems/DroppedItem_Magnet",
                                             "DroppedItems/DroppedItem_Token"};
constexpr const char* kTransportPaths[] = {"Transports/TEST_Buggy", "Transports/TEST_Pickup"};
constexpr const char* kDestroyedTransportPaths[] = {"Transports/Buggy_Destroyed", "Transports/Pickup_Destroyed"};
// Ordered like the `singles` array in Awake, which pairs the two by position. A new entry has to
// go to the same place in both.
constexpr const char* kSinglePoolPaths[] = {"SplashTexts/SplashText",
                                            "PlayerUnitsPlaces/UnitPlace",
                                            "PlayerUnitsPrefabs/PlayerUnit_Free",
                                            "Canvases/FreeUnitCanvas",
                                            "Drones/Drone_Saw",
                                            "Drones/Drone_Shooter",
                                            "Barriers/ForceBarrier",
                                            "Barriers/ForceBarrier_WaveOfFire",
                                            "EvacuationPoints/EvacuationPoint",
                                            "Canvases/TransportCanvas",
                                            "Canvases/LootableObjectCanvas",
                                            "SplashTexts/BlockText",
                                            "SplashTexts/UIBlockText"};
// The panel getters pick these by fixed index, so the order matters.
constexpr const char* kPanelPaths[] = {"CanvasPanels/AdditionalInfoPanel", "CanvasPanels/NewUnitWasOpenPanel",
                                       "CanvasPanels/TutorialPanelScript"};

template <std::size_t N, std::size_t M>
void AssignPaths(std::array<AssetsManager::Pool, N>& pools, const char* const (&paths)[M]) {
  // Catches a missing or surplus path at compile time, but not two paths in the wrong order.
  static_assert(N == M, "one path per key");
  for (std::size_t i = 0; i < N; ++i) pools[i].path = paths[i];
}

}  // namespace

void AssetsManager::Awake() {
  // The first manager stays. A later one destroys its object and returns before its pools get any
  // paths.
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  AssignPaths(_grenades, kGrenadePaths);
  AssignPaths(_bullets, kBulletPaths);
  AssignPaths(_unitCanvases, kUnitCanvasPaths);
  AssignPaths(_playerUnits, kPlayerUnitPaths);
  AssignPaths(_lobbyUnits, kLobbyUnitPaths);
  AssignPaths(_enemies, kEnemyPaths);
  AssignPaths(_strongmen, kStrongmanPaths);
  AssignPaths(_zombieHitEffects, kZombieHitPaths);
  AssignPaths(_effects, kEffectPaths);
  AssignPaths(_skulls, kSkullPaths);
  AssignPaths(_droppedItems, kDroppedItemPaths);
  AssignPaths(_transports, kTransportPaths);
  AssignPaths(_destroyedTransports, kDestroyedTransportPaths);
  Pool* singles[] = {&_splashTexts,   &_unitPlaces,    &_freePlayerUnits, &_freeUnitCanvases, &_sawDrones,
                     &_shooterDrones, &_forceBarriers, &_wavesOfFire,     &_evacuationPoints, &_transportCanvases,
                     &_crateCanvases, &_blockTexts,    &_uiBlockTexts};
  static_assert(std::size(kSinglePoolPaths) == std::size(singles));
  for (std::size_t i = 0; i < std::size(singles); ++i) singles[i]->path = kSinglePoolPaths[i];
}

// Both handlers are bound to this instance, so OnDisable has to remove the same pair, or the
// events would go on calling a disabled manager.
void AssetsManager::OnEnable() {
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&AssetsManager::HideElements>(this);
  SceneLoaderScript::onLoadGameplayScene.Subscribe<&AssetsManager::PrepareElements>(this);
}

void AssetsManager::OnDisable() {
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&AssetsManager::HideElements>(this);
  SceneLoaderScript::onLoadGameplayScene.Unsubscribe<&AssetsManager::PrepareElements>(this);
}

void AssetsManager::OnDestroy() {
  // A surplus manager is destroyed too, and must not clear the pointer to the one in use.
  if (Instance == this) Instance = nullptr;
}

void AssetsManager::Start() {
  // A surplus manager may still get here before its destruction takes effect; its pools have no
  // paths to create from.
  if (Instance != this) return;
  Prewarm(_splashTexts, _initialAmountOfSplashTextsInPool, true);
  Prewarm(_unitPlaces, _initialAmountOfPlayerUnitPlacesInPool, true);
}

// Creates `count` new objects without looking for idle ones, so a second call would enlarge the
// pool again. They go to the AllObjects registry, which makes this unfit for canvases, since those
// have lists of their own. A failed creation is skipped and the loop goes on.
void AssetsManager::Prewarm(Pool& pool, int count, bool underCatalogue) {
  for (int i = 0; i < count; ++i) {
    GameObject* o = CreateInPool(pool, Registry::AllObjects, Availability::Inactive);
    if (o && underCatalogue) o->transform()->SetParent(transform());
  }
}

std::vector<Ref<GameObject>>* AssetsManager::RegistryList(Registry registry) {
  switch (registry) {
    case Registry::AllObjects: return &_allInstObjects;
    case Registry::UnitCanvases: return &_allInstCanvases;
    case Registry::FreeUnitCanvases: return &_allInstFreeUnitCanvases;
    case Registry::TransportCanvases: return &_allInstTransportCanvases;
    case Registry::LootCanvases: return &_allInstLootableObjectCanvases;
    // Objects without a registry are still pooled, but HideElements and PrepareElements don't
    // reach them.
    case Registry::None: break;
  }
  return nullptr;
}

// Returns an object that is still idle and does not mark it as taken. The caller has to activate
// it before asking the same pool again, or it gets the same object twice.
GameObject* AssetsManager::FromPool(Pool& pool, Registry registry, Availability availability) {
  // First-created first; the search never reorders the pool. Entries whose object no longer
  // exists are skipped.
  for (Ref<GameObject>& entry : pool.instances) {
    GameObject* o = entry.get();
    if (!o) continue;
    if (availability == Availability::Inactive ? !o->activeSelf() : false) return o;
    if (availability == Availability::Canvas) {
      auto* canvas = o->GetComponent<PooledCanvas>();
      // A canvas with a PooledCanvas reports for itself whether it is idle, so its active flag is
      // not consulted. Without that component the flag decides, as for other objects.
      if (canvas ? canvas->IsIdleInPool() : !o->activeSelf()) return o;
    }
  }
  return CreateInPool(pool, registry, availability);
}

GameObject* AssetsManager::CreateInPool(Pool& pool, Registry registry, Availability availability) {
  GameObject* o = TemplateCatalogue::Instantiate(pool.path, transform()->position(), Quaternion::identity());
  // On failure nothing is recorded, so the next request tries to create the object again.
  if (!o) return nullptr;
  auto* canvas = availability == Availability::Canvas ? o->GetComponent<PooledCanvas>() : nullptr;
  if (canvas) {
    // Puts the new canvas into its pooled state through its own component instead of deactivating
    // the object, to match the idle test in FromPool.
    canvas->ParkNewInPool();
  } else {
    o->SetActive(false);
  }
  pool.instances.push_back(o);
  // The pool and the registry hold the same object: the pool to find an idle one by kind, the
  // registry to reach all of a group on a scene change.
  if (auto* list = RegistryList(registry)) list->push_back(o);
  return o;
}

// Unlike a pooled object, the result is neither deactivated nor registered. The slot is a Ref, so
// once its object is gone get() gives null and the next call creates a new one.
GameObject* AssetsManager::Single(Ref<GameObject>& slot, const char* path) {
  if (GameObject* existing = slot.get()) return existing;
  GameObject* o = TemplateCatalogue::Instantiate(path, transform()->position(), Quaternion::identity());
  slot = o;
  return o;
}

GameObject* AssetsManager::AvailableGrenade(GrenadeType type) {
  Pool* p = PoolFor(_grenades, type);
  return p ? FromPool(*p, Registry::AllObjects) : nullptr;
}

GameObject* AssetsManager::AvailableBullet(WeaponType type) {
  Pool* p = PoolFor(_bullets, type);
  return p ? FromPool(*p, Registry::AllObjects) : nullptr;
}

// Searched by canvas state rather than by active flag, and registered apart from the ordinary
// objects, because HideElements switches canvases off in another way.
GameObject* AssetsManager::AvailableUnitCanvas(UnitType type) {
  Pool* p = PoolFor(_unitCanvases, type);
  return p ? FromPool(*p, Registry::UnitCanvases, Availability::Canvas) : nullptr;
}

SplashTextScript* AssetsManager::GetAvailableSplashText() {
  OrderInlayerForSplashTexts += 1;
  // Keeps the order within 1..99, so each text gets a higher order than the one before until the
  // wrap: after 98 comes 99, then 1. The counter moves on even when no text could be had.
  if (OrderInlayerForSplashTexts >= 100) OrderInlayerForSplashTexts = 1;
  SplashTextScript* text = ScriptOf<SplashTextScript>(FromPool(_splashTexts, Registry::AllObjects));
  if (text) text->SetOrderInLayer(OrderInlayerForSplashTexts);
  return text;
}

Transform* AssetsManager::GetAvailablePlayerUnitPlace() {
  GameObject* place = FromPool(_unitPlaces, Registry::AllObjects);
  return place ? place->transform() : nullptr;
}

GameObject* AssetsManager::AvailablePlayerUnit(WeaponType type) {
  Pool* p = PoolFor(_playerUnits, type);
  return p ? FromPool(*p, Registry::AllObjects) : nullptr;
}

GameObject* AssetsManager::GetAvailableFreePlayerUnit() { return FromPool(_freePlayerUnits, Registry::AllObjects); }

GameObject* AssetsManager::GetAvailableFreeUnitCanvas() {
  return FromPool(_freeUnitCanvases, Registry::FreeUnitCanvases, Availability::Canvas);
}

// Registered nowhere, so loading the lobby does not hide these units or move them under the
// manager.
GameObject* AssetsManager::GetAvailablePlayerUnitInLobby(WeaponType type) {
  Pool* p = PoolFor(_lobbyUnits, type);
  return p ? FromPool(*p, Registry::None) : nullptr;
}

int AssetsManager::DrawStrongmanVariant() {
  // Every variant can be drawn, and never the same one twice in a row.
  int variant;
  // Draws again until the variant differs from the last one, so there must be at least two
  // variants or the loop would not end.
  do {
    variant = Random::Range(0, StrongmanVariantsAmount);
  } while (variant == _previousStrongmanVariant);
  _previousStrongmanVariant = variant;
  return variant;
}

GameObject* AssetsManager::AvailableEnemyUnit(EnemyType type) {
  // Handled before the lookup because the strongman's entry in the enemy table is nullptr. Each
  // request draws a variant first, and only that variant's pool is searched, even if another has
  // an idle object.
  if (type == EnemyType::Strongman)
    return FromPool(_strongmen[static_cast<std::size_t>(DrawStrongmanVariant())], Registry::AllObjects);
  Pool* p = PoolFor(_enemies, type);
  return p ? FromPool(*p, Registry::AllObjects) : nullptr;
}

EffectScript* AssetsManager::GetAvailableZombieHitEffect(EnemyType type) {
  Pool* p = PoolFor(_zombieHitEffects, type);
  return p ? ScriptOf<EffectScript>(FromPool(*p, Registry::AllObjects)) : nullptr;
}

EffectScript* AssetsManager::GetAvailableEffect(EffectType type) {
  Pool* p = PoolFor(_effects, type);
  return p ? ScriptOf<EffectScript>(FromPool(*p, Registry::AllObjects)) : nullptr;
}

GameObject* AssetsManager::AvailableDroppedItem(DroppedItemType type, int level) {
  if (type == DroppedItemType::Skull) {
    // Levels outside 1..4 have no entry in the skull table. For the other item types the level is
    // ignored.
    if (level < 1 || level > 4) return nullptr;
    return FromPool(_skulls[static_cast<std::size_t>(level - 1)], Registry::AllObjects);
  }
  Pool* p = PoolFor(_droppedItems, type);
  return p ? FromPool(*p, Registry::AllObjects) : nullptr;
}

GameObject* AssetsManager::GetAvailableEvacuationPoint() { return FromPool(_evacuationPoints, Registry::AllObjects); }

GameObject* AssetsManager::GetAvailableTransport(TransportType type) {
  Pool* p = PoolFor(_transports, type);
  return p ? FromPool(*p, Registry::AllObjects) : nullptr;
}

// Keyed by the same type as GetAvailableTransport but with pools of its own, so a wreck and a
// running vehicle are separate objects.
GameObject* AssetsManager::GetAvailableDestroyedTransport(TransportType type) {
  Pool* p = PoolFor(_destroyedTransports, type);
  return p ? FromPool(*p, Registry::AllObjects) : nullptr;
}

GameObject* AssetsManager::GetAvailableTransportCanvas() {
  return FromPool(_transportCanvases, Registry::TransportCanvases, Availability::Canvas);
}

GameObject* AssetsManager::GetAvailableCrateCanvas() {
  return FromPool(_crateCanvases, Registry::LootCanvases, Availability::Canvas);
}

GameObject* AssetsManager::GetBlockText() { return FromPool(_blockTexts, Registry::AllObjects); }
GameObject* AssetsManager::GetUIBlockText() { return FromPool(_uiBlockTexts, Registry::AllObjects); }

GameObject* AssetsManager::GetAdditionalInfoPanel() { return Single(_additionalInfoPanel, kPanelPaths[0]); }
GameObject* AssetsManager::GetNewUnitWasOpenPanel() { return Single(_newUnitWasOpenPanel, kPanelPaths[1]); }
GameObject* AssetsManager::GetTutorialPanel() { return Single(_tutorialPanel, kPanelPaths[2]); }

// Fills a weapon's bullet pool the first time it is asked for and does nothing afterwards. Weapons
// outside the switch are ignored, so the direct index below only meets entries that have a path.
void AssetsManager::InitBulletPool(WeaponType type) {
  bool* flag = nullptr;
  switch (type) {
    case WeaponType::Pistol: flag = &_wasInitBulletPool_Pistol; break;
    case WeaponType::Automat: flag = &_wasInitBulletPool_Automat; break;
    case WeaponType::Rifle: flag = &_wasInitBulletPool_Rifle; break;
    case WeaponType::Shotgun: flag = &_wasInitBulletPool_Shotgun; break;
    default: return;
  }
  if (*flag) return;
  // Passing false leaves the bullets under the parent they were created with, not under the
  // manager.
  Prewarm(_bullets[Index(type)], _initialAmountOfBulletsInPool, false);
  *flag = true;
}

int AssetsManager::LayoutNumberForLevel(int levelNumber) {
  if (levelNumber < 1) {
    Debug::Logf(Debug::Level::Warning, "level number ", levelNumber, " is below 1; layout 1 is used");
    return 1;
  }
  // Levels 1 to 5 have their own layouts, and later ones repeat 2 to 5; layout 1 does not come
  // back. Level 6 gives 2 + 4 % 4 = 2, level 9 gives 2 + 7 % 4 = 5, and level 10 starts again at
  // 2.
  return levelNumber <= 5 ? levelNumber : 2 + (levelNumber - 2) % 4;
}

GameObject* AssetsManager::GetAvailableLevel(int levelNumber) {
  int k = LayoutNumberForLevel(levelNumber);
  // The slot index is the layout number itself, from 1 to 5, so the array needs at least six
  // entries. Levels 2 and 6 share a slot and therefore one object.
  Ref<GameObject>& slot = _levelLayoutSlots[static_cast<std::size_t>(k)];
  // An existing layout is returned whether it is active or not; there is no search for an idle
  // copy.
  if (GameObject* live = slot.get()) return live;
  std::string path = "Levels/Level" + std::to_string(k);
  GameObject* layout = TemplateCatalogue::Instantiate(path, transform()->position(), Quaternion::identity());
  if (!layout) return nullptr;
  // A new layout is handed out switched off, and the caller shows it.
  layout->SetActive(false);
  slot = layout;
  _allInstLevels.push_back(layout);
  return layout;
}

int AssetsManager::GetTransportMaterialAmount(TransportType type) const {
  return type == TransportType::Buggy || type == TransportType::Pickup ? 4 : 0;
}

void AssetsManager::ReadMaterial(const TemplateReader& data, Material& out) {
  // "kind" is accepted although it is not read here; a field outside this list is one the check
  // does not know.
  data.CheckKnownFields({"kind", "colour", "emission", "transparent"});
  // The colour is read through Required(), while emission and transparency fall back to black and
  // false when left out.
  out.color = data.Required().Colour("colour", Color::white());
  out.emission = data.Colour("emission", Color::black());
  out.transparent = data.Bool("transparent", false);
}

// Runs the real reader into a throwaway material, so the check and the loading follow the same
// rules.
void AssetsManager::CheckMaterial(const TemplateReader& data) {
  Material unused;
  ReadMaterial(data, unused);
}

// Gives nullptr for another transport type, for a number out of range and for a failed read.
// Otherwise the pointer leads to the cached slot, so callers asking for the same number share one
// material.
const Material* AssetsManager::GetTransportMaterial(TransportType type, int materialNumber) {
  SkinSlot* slot = nullptr;
  std::string path;
  if (type == TransportType::Buggy && materialNumber >= 0 && materialNumber < BuggyMaterialsAmount) {
    slot = &_availableMaterials_Transport_Buggy[static_cast<std::size_t>(materialNumber)];
    path = "Transports/Buggy/Buggy_" + std::to_string(materialNumber);
  } else if (type == TransportType::Pickup && materialNumber >= 0 && materialNumber < PickupMaterialsAmount) {
    slot = &_availableMaterials_Transport_Pickup[static_cast<std::size_t>(materialNumber)];
    path = "Transports/Pickup/Pickup_" + std::to_string(materialNumber);
  }
  if (!slot) return nullptr;
  if (!slot->loaded) {
    // `loaded` is set only after a successful read, so a failed one is tried again on the next
    // call.
    if (!TemplateCatalogue::Read(path, [slot](const TemplateReader& data) { ReadMaterial(data, slot->material); }))
      return nullptr;
    slot->loaded = true;
  }
  return &slot->material;
}

// Runs when the lobby is loaded. It switches the registered objects off, which makes them idle for
// their pools, and puts them under the manager, whose object is kept across scene loads.
void AssetsManager::HideElements() {
  for (Ref<GameObject>& r : _allInstObjects) {
    if (GameObject* o = r.get()) {
      o->SetActive(false);
      o->transform()->SetParent(transform());
    }
  }
  for (auto* list :
       {&_allInstCanvases, &_allInstFreeUnitCanvases, &_allInstTransportCanvases, &_allInstLootableObjectCanvases}) {
    for (Ref<GameObject>& r : *list) {
      GameObject* o = r.get();
      if (!o) continue;
      if (auto* canvas = o->GetComponent<PooledCanvas>()) {
        // Goes through the component, as creation does, so that the canvas's own idle state and
        // what is shown stay in step.
        canvas->DisableCanvas();
      } else {
        o->SetActive(false);
      }
      o->transform()->SetParent(transform());
    }
  }
  for (Ref<GameObject>& r : _allInstLevels) {
    GameObject* o = r.get();
    if (!o) continue;
    if (auto* layout = o->GetComponent<PooledLevelLayout>()) {
      layout->HideLevel();  // returns its destructible blocks, then switches itself off
    } else {
      o->SetActive(false);
    }
    // Done after the layout is hidden, so HideLevel still finds it under its old parent.
    o->transform()->SetParent(transform());
  }
}

// The counterpart of HideElements for the gameplay scene: it only detaches the objects from the
// manager. They stay switched off until a getter hands them out and the caller activates them.
void AssetsManager::PrepareElements() {
  for (auto* list : {&_allInstObjects, &_allInstCanvases, &_allInstFreeUnitCanvases, &_allInstTransportCanvases,
                     &_allInstLootableObjectCanvases, &_allInstLevels}) {
    for (Ref<GameObject>& r : *list)
      if (GameObject* o = r.get()) o->transform()->SetParent(nullptr);
  }
}

// Reads the tables rather than the pools, so the list is complete even before Awake has run. A new
// path table has to be added here as well.
std::vector<std::string> AssetsManager::AllResourcePaths() {
  std::vector<std::string> paths;
  auto add = [&paths](const auto& table) {
    for (const char* p : table)
      if (p) paths.emplace_back(p);
  };
  add(kGrenadePaths);
  add(kBulletPaths);
  add(kUnitCanvasPaths);
  add(kPlayerUnitPaths);
  add(kLobbyUnitPaths);
  add(kEnemyPaths);
  add(kStrongmanPaths);
  add(kZombieHitPaths);
  add(kEffectPaths);
  add(kSkullPaths);
  add(kDroppedItemPaths);
  add(kTransportPaths);
  add(kDestroyedTransportPaths);
  add(kSinglePoolPaths);
  add(kPanelPaths);
  // Five is the highest number LayoutNumberForLevel returns; the two must change together.
  for (int k = 1; k <= 5; ++k) paths.push_back("Levels/Level" + std::to_string(k));
  return paths;
}

// Visits the keyed pools and then the single ones, including entries without a path, so a visitor
// has to test for null. Panels, level layouts and materials are not pools and are left out. A pool
// missing from these lists would be reported by PoolSize as empty.
template <class F>
void AssetsManager::ForEachPool(F&& visit) const {
  auto all = [&visit](const auto& pools) {
    for (const Pool& p : pools) visit(p);
  };
  all(_grenades);
  all(_bullets);
  all(_unitCanvases);
  all(_playerUnits);
  all(_lobbyUnits);
  all(_enemies);
  all(_strongmen);
  all(_zombieHitEffects);
  all(_effects);
  all(_skulls);
  all(_droppedItems);
  all(_transports);
  all(_destroyedTransports);
  for (const Pool* p : {&_splashTexts, &_unitPlaces, &_freePlayerUnits, &_freeUnitCanvases, &_sawDrones,
                        &_shooterDrones, &_forceBarriers, &_wavesOfFire, &_evacuationPoints, &_transportCanvases,
                        &_crateCanvases, &_blockTexts, &_uiBlockTexts})
    visit(*p);
}

std::size_t AssetsManager::PoolSize(std::string_view resourcePath) const {
  std::size_t size = 0;
  ForEachPool([&](const Pool& p) {
    // The null test comes first because a string_view can't be compared with a null pointer. The
    // size counts each entry ever created, also those whose object no longer exists, since
    // FromPool skips them without removing them. An unknown path gives 0.
    if (p.path && resourcePath == p.path) size = p.instances.size();
  });
  return size;
}
