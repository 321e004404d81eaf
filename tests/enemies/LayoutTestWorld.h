#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "enemies/EnemyTestWorld.h"
#include "level/LevelSampleScript.h"
#include "services/EventReporter.h"
#include "support/TempDir.h"

// A level on a layout of the test's own: the shipped templates copied into a scratch assets
// folder, with "Levels/Level1" replaced by the given layout. Adds the analytics sender to the
// enemy test world (whose open ground the layout's mesh replaces).
struct LayoutTestWorld : EnemyTestWorld {
  LayoutTestWorld() {
    std::filesystem::copy(std::filesystem::path(EVACSQUAD_SOURCE_ASSETS) / "templates", assets / "templates",
                          std::filesystem::copy_options::recursive);
    TemplateCatalogue::SetAssetsRoot(assets.path());
    TemplateCatalogue::ClearCache();
    GameObject::Create("EventReporter")->AddComponent<EventReporter>();
    RunFrames(1);
  }
  ~LayoutTestWorld() override {
    TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
    TemplateCatalogue::ClearCache();
  }

  void WriteLevel1(const nlohmann::json& layout) {
    assets.Write("templates/Levels/Level1.json", layout.dump(2));
    TemplateCatalogue::ClearCache();
  }

  // A 60 x 60 ground with only the evacuation stage; tests add what they need.
  static nlohmann::json OpenLayout() {
    return nlohmann::json::parse(R"({
      "kind": "Level",
      "ground": {"center": [0, -0.5, 0], "size": [60, 1, 60]},
      "spawnPoint": [-20, 0, 0],
      "scenarioStages": [{"stageType": "Evacuation", "point": [20, 0, 20]}],
      "evacuationPointScale": 1
    })");
  }

  // Builds level 1's layout, switches it on (its mesh becomes current) and starts it.
  LevelSampleScript* StartLayout() {
    GameObject* object = catalogue->GetAvailableLevel(1);
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    object->SetActive(true);
    auto* level = object->GetComponent<LevelSampleScript>();
    level->StartLevel();
    return level;
  }

  TempDir assets;
};
