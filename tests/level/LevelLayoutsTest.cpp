#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemiesSpawnPointScript.h"
#include "level/LevelGeometry.h"
#include "level/LevelSampleScript.h"
#include "level/TemplateKinds.h"
#include "level_objects/LootableObjectScript.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/navigation/NavMesh.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace {

constexpr int kLayouts = 5;
constexpr int kWalkable = NavMeshArea::Mask(NavMeshArea::kWalkable);
// Experience of a skull of level 1-3, and what the squad needs for its first level-up.
constexpr int kSkullExperience[] = {0, 2, 5, 10};
constexpr int kFirstLevelUpExperience = 50;

std::string LayoutPath(int k) { return "Levels/Level" + std::to_string(k); }

// One shipped layout, switched on in a fresh engine.
struct ShippedLayout {
  Engine engine;
  GameObject* object = nullptr;
  LevelSampleScript* level = nullptr;

  explicit ShippedLayout(int k) {
    TemplateKinds::RegisterAll();
    TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
    object = TemplateCatalogue::Instantiate(LayoutPath(k), {}, {});
    if (object) level = object->GetComponent<LevelSampleScript>();
  }
  Vector3 Start() const { return level->SpawnPoint()->position(); }
};

TEST(ShippedLayouts, EachLoadsWithItsMeshAndTheStartReachesEveryObjective) {
  for (int k = 1; k <= kLayouts; ++k) {
    SCOPED_TRACE(LayoutPath(k));
    ShippedLayout layout(k);
    ASSERT_NE(layout.level, nullptr);
    const auto* geometry = layout.object->GetComponentInChildren<LevelGeometry>();
    ASSERT_NE(geometry, nullptr);
    EXPECT_TRUE(geometry->LastBuild().ok()) << geometry->LastBuild().reason;
    EXPECT_EQ(LevelGeometry::MeshOwner(), geometry);
    ASSERT_NE(NavMesh::Current(), nullptr);

    const auto& stages = layout.level->ScenarioStages();
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.back().StageType, ScenarioStageType::Evacuation);
    std::vector<Vector3> targets;
    for (const ScenarioStage& stage : stages) targets.push_back(stage.Point->position());
    for (const EnemiesSpawnPointScript* point : layout.level->EnemiesSpawnPoints())
      targets.push_back(point->transform()->position());
    for (const LootableObjectScript* container : layout.level->LootableObjects())
      targets.push_back(container->transform()->position());
    for (const Vector3& target : targets) {
      NavMeshPath path;
      EXPECT_TRUE(NavMesh::CalculatePath(layout.Start(), target, kWalkable, path) &&
                  path.status == NavMeshPathStatus::Complete)
          << "no path to (" << target.x << ", " << target.z << ")";
    }
  }
}

// A spawn candidate lands within 1.2 of the mesh or is dropped; a point squeezed against walls
// would spawn a fraction of its batches.
TEST(ShippedLayouts, SpawnPointsHaveRoomToSpawnTheirZombies) {
  for (int k = 1; k <= kLayouts; ++k) {
    SCOPED_TRACE(LayoutPath(k));
    ShippedLayout layout(k);
    ASSERT_NE(layout.level, nullptr);
    for (const EnemiesSpawnPointScript* point : layout.level->EnemiesSpawnPoints()) {
      const Vector3 p = point->transform()->position();
      int landed = 0, tried = 0;
      for (float dx = -6.0f; dx <= 6.0f; dx += 1.0f) {
        for (float dz = -6.0f; dz <= 6.0f; dz += 1.0f, ++tried) {
          NavMeshHit hit;
          if (NavMesh::SamplePosition(p + Vector3(dx, 0, dz), hit, 1.2f, kWalkable)) ++landed;
        }
      }
      EXPECT_GE(landed * 10, tried * 7) << "spawn point at (" << p.x << ", " << p.z << "): " << landed << " of "
                                        << tried;
    }
  }
}

// The tutorial teaches every objective and holds enough zombies for a first level-up: the first
// batch of every point, each zombie worth at least a level-1 skull, plus the skulls on the ground.
TEST(ShippedLayouts, TheTutorialTeachesEveryObjectiveAndAFirstLevelUp) {
  ShippedLayout layout(1);
  ASSERT_NE(layout.level, nullptr);
  bool survivor = false, vehicle = false;
  for (const ScenarioStage& stage : layout.level->ScenarioStages()) {
    survivor = survivor || stage.StageType == ScenarioStageType::NewUnit;
    vehicle = vehicle || stage.StageType == ScenarioStageType::Transport;
  }
  EXPECT_TRUE(survivor);
  EXPECT_TRUE(vehicle);
  int experience = 0;
  for (const EnemiesSpawnPointScript* point : layout.level->EnemiesSpawnPoints())
    experience += point->EnemiesCount() * kSkullExperience[1];
  for (const InitialDroppedItems& item : layout.level->InitialDroppedItems())
    if (item.ItemType == DroppedItemType::Skull && item.Level <= 3) experience += kSkullExperience[item.Level];
  EXPECT_GE(experience, kFirstLevelUpExperience);
}

// Each layout sets more zombie health against the squad than the one before (every point's first
// batch, scaled by its health multiplier), and the evacuation waves come from points near the
// evacuation zone.
TEST(ShippedLayouts, DifficultyRisesFromLayoutToLayout) {
  float previousHealth = 0.0f;
  for (int k = 1; k <= kLayouts; ++k) {
    SCOPED_TRACE(LayoutPath(k));
    ShippedLayout layout(k);
    ASSERT_NE(layout.level, nullptr);
    float health = 0.0f;
    int nearEvacuation = 0;
    const Vector3 evacuation = layout.level->ScenarioStages().back().Point->position();
    for (const EnemiesSpawnPointScript* point : layout.level->EnemiesSpawnPoints()) {
      health += point->HPMultiplier() * static_cast<float>(point->EnemiesCount());
      if (Vector3::Distance(point->transform()->position(), evacuation) < 40.0f) ++nearEvacuation;
    }
    EXPECT_GT(health, previousHealth);
    EXPECT_GE(nearEvacuation, 2);
    previousHealth = health;
  }
}

}  // namespace
