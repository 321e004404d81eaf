#pragma once

#include <vector>

#include <nlohmann/json.hpp>
#include "core/GameConstValues.h"
#include "core/Layers.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitBuilder.h"
#include "enemies/EnemyUnitScript.h"
#include "level/TemplateKinds.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/assets/TemplateReader.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "services/AssetsManager.h"
#include "squad/PlayerControllerCanvasScript.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "squad/PlayerUnitsPlaceScript.h"
#include "support/GameFixture.h"
#include "ui_level/ChoosingPanelScript.h"
#include "ui_level/JoystickPanelScript.h"

// A level for squad tests: a 60 x 60 walkable ground with a ground collider, the persistent
// services the squad reaches (game manager, catalogue, joystick, choosing panel) and a prepared
// squad at the origin, and the zombie registry. Zombies are real ones from their templates, or
// stand-ins (capsules tagged "Enemy" on the zombie layer) where only sensors and rays matter.
struct SquadTestScene : GameFixture {
  GameManager* game = nullptr;
  AssetsManager* assets = nullptr;
  ChoosingPanelScript* panel = nullptr;
  PlayerControllerScript* squad = nullptr;
  EnemiesController* registry = nullptr;
  NavMeshBuildInput level;

  SquadTestScene() {
    TemplateKinds::RegisterAll();
    Layers::Register();
    Input::Reset();
    Debug::SetEchoToStderr(false);
    game = MakeGameManager();
    assets = GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
    JoystickPanelScript::Create();
    panel = ChoosingPanelScript::Create();
    squad = PlayerControllerScript::Create();
    registry = GameObject::Create("EnemiesController")->AddComponent<EnemiesController>();
    GameObject::Create("DroppedItemsController")->AddComponent<DroppedItemsController>();
    AddBox("Ground", {0, -0.5f, 0}, {60, 1, 60}, Layers::Ground, GameConstValues::Tag_Untagged, false);
    RebuildNavMesh();
    engine.Frame(kFrame);
    squad->Prepare();
    Time::SetTimeScale(1.0f);
  }
  ~SquadTestScene() override {
    Input::Reset();
    Debug::SetEchoToStderr(true);
  }

  GameObject* AddBox(const char* name, Vector3 center, Vector3 size, int layer, const char* tag, bool solid) {
    GameObject* box = GameObject::Create(name);
    box->SetLayer(layer);
    box->SetTag(tag);
    box->transform()->SetPosition(center);
    auto* collider = box->AddComponent<BoxCollider>();
    collider->SetSize(size);
    collider->SetIsStatic(true);
    NavMeshBox navBox;
    navBox.center = center;
    navBox.size = size;
    (solid ? level.solids : level.ground).push_back(navBox);
    return box;
  }
  GameObject* AddBuilding(Vector3 center, Vector3 size) {
    return AddBox("Building", center, size, Layers::Building, GameConstValues::Tag_Building, true);
  }
  void RebuildNavMesh() { ASSERT_TRUE(NavMesh::Build(level).ok()); }

  // A zombie stand-in: what the squad's sensors and rays see of a zombie.
  GameObject* AddZombie(Vector3 position) {
    GameObject* zombie = GameObject::Create("Zombie");
    zombie->SetTag("Enemy");
    zombie->SetLayer(Layers::Enemy);
    zombie->transform()->SetPosition(position);
    auto* body = zombie->AddComponent<CapsuleCollider>();
    body->SetRadius(0.4f);
    body->SetHeight(2.0f);
    body->SetCenter({0, 1, 0});
    return zombie;
  }

  // The lobby between two levels, then the next level.
  void NewLevel() {
    squad->Hide();
    squad->Prepare();
  }
  // A base zombie from its template with `health`, registered and standing still (no target).
  EnemyUnitScript* SpawnZombie(Vector3 position, float health = 100.0f, bool ccImmune = false) {
    const nlohmann::json data = {{"kind", "EnemyUnit"},
                                 {"enemyType", "BaseZombie"},
                                 {"health", health},
                                 {"ccImmune", ccImmune},
                                 {"hitLayers", {"Player", "Building"}}};
    GameObject* zombie = EnemyUnitBuilder::Build(TemplateReader(data, "test zombie", nullptr));
    zombie->transform()->SetPosition(position);
    zombie->SetActive(true);
    auto* enemy = zombie->GetComponent<EnemyUnitScript>();
    enemy->UnitSetup(1.0f, false, 0.0f);
    registry->AddEnemyToArmyList(enemy);
    return enemy;
  }

  PlayerUnitScript* Join(WeaponType type) { return panel->AddNewUnit(type, true, nullptr); }
  PlayerUnitScript* Unit(int i) const { return squad->PlayerArmy()[static_cast<std::size_t>(i)].get(); }
  void HoldJoystick(Vector2 axes) { Input::SetScriptedAxes(axes); }
  void ReleaseJoystick() { Input::SetScriptedAxes(std::nullopt); }
};
