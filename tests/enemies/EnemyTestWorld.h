#pragma once

#include <gtest/gtest.h>

#include "core/Layers.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "level_objects/DroppedItemScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavTestLevels.h"
#include "services/AssetsManager.h"
#include "services/TemplateKinds.h"
#include "squad/PlayerControllerScript.h"
#include "support/GameFixture.h"

// A level without a layout: open ground 40 x 40 around the origin with its navigation mesh, the
// real templates, the catalogue, the zombie registry, the dropped-items manager and the squad
// controller standing at the origin.
struct EnemyTestWorld : GameFixture {
  EnemyTestWorld() {
    Debug::SetEchoToStderr(false);
    Layers::Register();
    TemplateKinds::RegisterAll();
    TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
    EXPECT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    catalogue = GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
    registry = GameObject::Create("EnemiesController")->AddComponent<EnemiesController>();
    items = GameObject::Create("DroppedItemsController")->AddComponent<DroppedItemsController>();
    squad = GameObject::Create("PlayerController")->AddComponent<PlayerControllerScript>();
    RunFrames(1);
  }
  ~EnemyTestWorld() override { Debug::SetEchoToStderr(true); }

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

  AssetsManager* catalogue = nullptr;
  EnemiesController* registry = nullptr;
  DroppedItemsController* items = nullptr;
  PlayerControllerScript* squad = nullptr;
};
