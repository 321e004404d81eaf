#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "core/Layers.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "level/TemplateKinds.h"
#include "level_objects/DroppedItemScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/PersistentStore.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "services/SplashTextScript.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "ui_level/JoystickPanelScript.h"

// A level's fight without a layout and without the level-up choice (the squad levels up and
// fights on): the persistent services, an arena of 120 x 120 units with a
// few buildings away from the fight, a full squad of five and a horde of zombies kept chasing it.
// Every zombie killed or gone is replaced on a ring round the squad; the squad is kept alive and
// pulls in its drops once a second. The pools are filled up front for the horde, its drops, hit
// bursts and damage numbers, so that a fight that has settled takes everything from them.
class CombatScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kRingInner = 9.0f;
  static constexpr float kRingOuter = 27.0f;  // inside the zombies' despawn distance from the squad

  static NavMeshBuildInput Arena() {
    NavMeshBuildInput input;
    input.ground.push_back(Box({0, -0.5f, 0}, {120, 1, 120}));
    for (Vector3 c : {Vector3{-40, 3, -40}, Vector3{40, 3, -40}, Vector3{-40, 3, 40}, Vector3{40, 3, 40}})
      input.solids.push_back(Box(c, {10, 6, 10}));
    return input;
  }
  // A random point of the mesh on the ring round the origin.
  static Vector3 RingPoint(const NavMeshData& mesh) {
    while (true) {
      const float angle = Random::Range(0.0f, 6.2831853f);
      const float radius = Random::Range(kRingInner, kRingOuter);
      NavMeshHit hit;
      if (mesh.SamplePosition({radius * std::cos(angle), 0, radius * std::sin(angle)}, hit, 1.0f, NavMesh::AllAreas))
        return hit.position;
    }
  }

  explicit CombatScene(int zombies) : _zombies(zombies) {
    PersistentStore::OpenInMemory();
    OutsideWorld::InstallRecording();
    TemplateKinds::RegisterAll();
    TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
    Layers::Register();
    Input::Reset();
    Random::InitState(5);
    _engine = std::make_unique<Engine>();
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::Ground);
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* box = ground->AddComponent<BoxCollider>();
    box->SetSize({120, 1, 120});
    box->SetIsStatic(true);
    (void)NavMesh::Build(Arena());
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    _catalogue = GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
    JoystickPanelScript::Create();
    _squad = PlayerControllerScript::Create();
    _registry = GameObject::Create("EnemiesController")->AddComponent<EnemiesController>();
    _items = GameObject::Create("DroppedItemsController")->AddComponent<DroppedItemsController>();
    _engine->Frame(kFrame);
    _squad->Prepare();
    _squad->SetStartPosition({0, 0, 0});
    for (WeaponType type :
         {WeaponType::Pistol, WeaponType::Shotgun, WeaponType::Automat, WeaponType::Grenade, WeaponType::Rifle})
      _squad->AddNewUnit(type, true, nullptr);
    _items->StartLevel();
    _registry->StartLevel();
    PlayerControllerScript::onPlayerStartedMovementOnLevel.Invoke();
    Time::SetTimeScale(GameManager::kNormalTimeScale);
    // The pool holds the horde and the bodies still sinking (a quarter more is plenty).
    std::vector<EnemyUnitScript*> warm;
    for (int i = 0; i < zombies + zombies / 4 + 20; ++i) {
      warm.push_back(_catalogue->GetAvailableEnemyUnit(EnemyType::BaseZombie));
      warm.back()->gameObject()->SetActive(true);
      // A zombie's event keeps its storage once it had a listener, as after its first spawn.
      warm.back()->OnKilled.Subscribe<&CombatScene::OnKilled>(this);
      warm.back()->OnKilled.Unsubscribe<&CombatScene::OnKilled>(this);
    }
    for (EnemyUnitScript* zombie : warm) zombie->gameObject()->SetActive(false);
    // Skulls from every kill, coins and tokens from a few in twenty.
    std::vector<DroppedItemScript*> drops;
    const auto warmDrops = [&](DroppedItemType type, int count) {
      for (int i = 0; i < count; ++i) {
        drops.push_back(_catalogue->GetAvailableDroppedItem(type, 1, 0.0f));
        drops.back()->gameObject()->SetActive(true);
      }
    };
    warmDrops(DroppedItemType::Skull, zombies / 2 + 50);
    warmDrops(DroppedItemType::Coin, zombies / 10 + 20);
    warmDrops(DroppedItemType::Token, zombies / 10 + 20);
    for (DroppedItemScript* drop : drops) drop->gameObject()->SetActive(false);
    // Hit bursts on zombies and damage numbers over soldiers.
    std::vector<GameObject*> shown;
    const auto warmShown = [&](GameObject* object) {
      object->SetActive(true);
      shown.push_back(object);
    };
    for (int i = 0; i < zombies / 10 + 40; ++i)
      warmShown(_catalogue->GetAvailableZombieHitEffect(EnemyType::BaseZombie)->gameObject());
    for (int i = 0; i < zombies / 2 + 40; ++i) warmShown(_catalogue->GetAvailableSplashText()->gameObject());
    for (GameObject* object : shown) object->SetActive(false);
    _horde.reserve(static_cast<std::size_t>(zombies));
    for (int i = 0; i < zombies; ++i) _horde.push_back(Spawn());
  }
  ~CombatScene() {
    _engine.reset();
    PersistentStore::Close();
    OutsideWorld::Uninstall();
  }

  void Frame() {
    // Once a second the squad pulls in what lies on the ground, as a collected magnet does, so
    // that drops come back to their pools while the squad holds its ground.
    if (++_frames % 60 == 0) _items->MoveAllActiveItemsToPlayer();
    // Every zombie killed or gone is replaced; the squad is kept alive.
    for (Ref<EnemyUnitScript>& slot : _horde) {
      EnemyUnitScript* zombie = slot.get();
      if (!zombie || zombie->WasKilled() || zombie->WasDisabled()) slot = Spawn();
    }
    for (const Ref<PlayerUnitScript>& unit : _squad->PlayerArmy())
      if (unit) unit->RestoringHealth(100.0f, false);
    _engine->Frame(kFrame);
  }

  Vector3 SquadPosition() const { return _squad->transform()->position(); }
  int Kills() const { return _kills; }
  void CountKills() { _kills = _registry->KilledEnemiesAmount(); }

 private:
  static NavMeshBox Box(Vector3 center, Vector3 size) {
    NavMeshBox box;
    box.center = center;
    box.size = size;
    return box;
  }

  EnemyUnitScript* Spawn() {
    EnemyUnitScript* zombie = _catalogue->GetAvailableEnemyUnit(EnemyType::BaseZombie);
    if (!zombie) return nullptr;  // none to be had: the slot tries again next frame
    zombie->transform()->SetPosition(RingPoint(*NavMesh::Current()));
    zombie->UnitSetup(1.0f, false, 0.0f);
    _registry->AddEnemyToArmyList(zombie);
    // Kills counted as a spawn point counts them (once per zombie, also one that despawned).
    zombie->OnKilled.Unsubscribe<&CombatScene::OnKilled>(this);
    zombie->OnKilled.Subscribe<&CombatScene::OnKilled>(this);
    return zombie;
  }
  void OnKilled(EnemyUnitScript* zombie) {
    zombie->OnKilled.Unsubscribe<&CombatScene::OnKilled>(this);
    _registry->WasKilledEnemy();
  }

  int _zombies;
  int _kills = 0;
  int _frames = 0;
  std::unique_ptr<Engine> _engine;
  AssetsManager* _catalogue = nullptr;
  PlayerControllerScript* _squad = nullptr;
  EnemiesController* _registry = nullptr;
  DroppedItemsController* _items = nullptr;
  std::vector<Ref<EnemyUnitScript>> _horde;
};
