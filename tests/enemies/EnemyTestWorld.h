#pragma once

#include <gtest/gtest.h>

#include "core/GameConstValues.h"
#include "core/Layers.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "level/TemplateKinds.h"
#include "level_objects/DroppedItemScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavTestLevels.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "services/AssetsManager.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "support/GameFixture.h"
#include "ui_level/ChoosingPanelScript.h"
#include "ui_level/JoystickPanelScript.h"

// A level without a layout: open ground 40 x 40 around the origin with its collider and
// navigation mesh, the real templates, the persistent services of a level (game manager,
// catalogue, joystick, choosing panel, zombie registry, dropped-items manager) and a prepared,
// empty squad at the origin. Time runs at scale 1.
struct EnemyTestWorld : GameFixture {
  EnemyTestWorld() {
    Debug::SetEchoToStderr(false);
    Layers::Register();
    TemplateKinds::RegisterAll();
    TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
    Input::Reset();
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::Ground);
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* groundBox = ground->AddComponent<BoxCollider>();
    groundBox->SetSize({40, 1, 40});
    groundBox->SetIsStatic(true);
    EXPECT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    game = MakeGameManager();
    catalogue = GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
    JoystickPanelScript::Create();
    panel = ChoosingPanelScript::Create();
    squad = PlayerControllerScript::Create();
    registry = GameObject::Create("EnemiesController")->AddComponent<EnemiesController>();
    items = GameObject::Create("DroppedItemsController")->AddComponent<DroppedItemsController>();
    RunFrames(1);
    squad->Prepare();
    Time::SetTimeScale(1.0f);
  }
  ~EnemyTestWorld() override {
    Input::Reset();
    Debug::SetEchoToStderr(true);
  }

  // A squad unit of the class that joined through the choosing panel, standing at `position`.
  // Unless it fires, its detection volume is off; a pinned unit does not walk to its place.
  PlayerUnitScript* Join(WeaponType type, Vector3 position, bool fires = false, bool pinned = true) {
    PlayerUnitScript* unit = panel->AddNewUnit(type, true, nullptr);
    EXPECT_NE(unit, nullptr);
    if (!unit) return nullptr;
    if (pinned) unit->Agent()->SetEnabled(false);
    unit->transform()->SetPosition(position);
    if (!fires) unit->SearchingCollider()->SetEnabled(false);
    return unit;
  }

  // A zombie of the kind taken from the pool at `position`, set up with the multiplier.
  EnemyUnitScript* Spawn(EnemyType type, Vector3 position, float hpMultiplier = 1.0f, bool isLastEnemy = false) {
    EnemyUnitScript* enemy = catalogue->GetAvailableEnemyUnit(type);
    EXPECT_NE(enemy, nullptr);
    if (!enemy) return nullptr;
    enemy->transform()->SetPosition(position);
    enemy->UnitSetup(hpMultiplier, isLastEnemy, 0.0f);
    registry->AddEnemyToArmyList(enemy);
    return enemy;
  }

  // The dropped items of a kind, in drop order.
  std::vector<DroppedItemScript*> Dropped(DroppedItemType type) const {
    std::vector<DroppedItemScript*> found;
    for (const Ref<DroppedItemScript>& item : items->DroppedItems())
      if (item.get() && item->ItemType() == type) found.push_back(item.get());
    return found;
  }

  GameManager* game = nullptr;
  ChoosingPanelScript* panel = nullptr;
  AssetsManager* catalogue = nullptr;
  EnemiesController* registry = nullptr;
  DroppedItemsController* items = nullptr;
  PlayerControllerScript* squad = nullptr;
};
