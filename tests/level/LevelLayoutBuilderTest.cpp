/*
 * Writes layout JSON into a scratch assets folder, has TemplateCatalogue check or instantiate it,
 * and compares the resulting objects, colliders and navigation mesh with the authored numbers. The
 * tests start from SmallLayout and either use it as it is or change fields in their own copy.
 * Assets root, template cache, error echo and current mesh are reached through static calls, so
 * they are shared by the whole process: the fixture sets up the root and the echo and puts them
 * back afterwards. The last test stays outside the fixture because the fixture holds a running
 * Engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Layers.h"
#include "enemies/EnemiesSpawnPointScript.h"
#include "level/LevelGeometry.h"
#include "level/LevelLayoutBuilder.h"
#include "level/LevelLayoutTestData.h"
#include "level/LevelSampleScript.h"
#include "level/TemplateKinds.h"
#include "level_objects/DestructionBlockScript.h"
#include "level_objects/LootableObjectScript.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Mesh queries take a mask of areas, not an area index, so the index is converted once here.
constexpr int kWalkable = NavMeshArea::Mask(NavMeshArea::kWalkable);

// Text for a failed assertion. Each problem starts on a new line of its own, and an empty list
// gives a visible placeholder, so a check that wrongly found nothing does not end in a blank
// message.
std::string Describe(const DataProblems& problems) {
  std::string text;
  for (const DataProblem& p : problems.all()) text += "\n  " + p.field + ": " + p.reason;
  return text.empty() ? "\n  (no problems)" : text;
}

// Layout files in a scratch assets folder, built through the template catalogue.
struct LevelLayoutBuilderTest : ::testing::Test {
  // Members are destroyed in reverse order, after the destructor body: the root is switched back
  // first, then the engine goes, and the scratch folder last. Keep the folder declared before the
  // engine.
  TempDir assets;
  Engine engine;

  // Both members exist before this body runs, so the registrations happen with an engine present
  // and the folder already has a path to hand to the catalogue.
  LevelLayoutBuilderTest() {
    Layers::Register();
    TemplateKinds::RegisterAll();
    TemplateCatalogue::SetAssetsRoot(assets.path());
    Debug::SetEchoToStderr(false);  // refused layouts log their problems
  }
  // The echo flag and the assets root outlive the fixture, so both are put back for whichever test
  // runs next in the process.
  ~LevelLayoutBuilderTest() override {
    Debug::SetEchoToStderr(true);
    TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
  }

  // Clearing the cache matters when a name is written twice: the broken-field test rewrites
  // "Broken" for every case, and a template kept from the case before would be checked in place of
  // the new file.
  void Write(const std::string& name, const json& layout) {
    assets.Write("templates/Levels/" + name + ".json", layout.dump(2));
    TemplateCatalogue::ClearCache();
  }
  // Takes the bare layout name and gives nullptr when the layout is refused. With the default
  // pose, layout coordinates and world coordinates are the same, which lets tests compare world
  // positions with the numbers in the JSON.
  GameObject* Build(const std::string& name, Vector3 position = {}, Quaternion rotation = {}) {
    return TemplateCatalogue::Instantiate("Levels/" + name, position, rotation);
  }
};

TEST_F(LevelLayoutBuilderTest, EveryAuthoredFieldReachesTheDataModel) {
  Write("Small", SmallLayout());
  // Checked before building, so that a refusal is reported with its reasons and not just as a null
  // object.
  ASSERT_TRUE(TemplateCatalogue::Check("Levels/Small").empty()) << Describe(TemplateCatalogue::Check("Levels/Small"));
  GameObject* layout = Build("Small");
  ASSERT_NE(layout, nullptr);
  const auto* level = layout->GetComponent<LevelSampleScript>();
  ASSERT_NE(level, nullptr);

  EXPECT_EQ(level->SpawnPoint()->position(), Vector3(-20, 0, 20));
  ASSERT_EQ(level->ScenarioStages().size(), 3u);
  const ScenarioStageType types[] = {ScenarioStageType::NewUnit, ScenarioStageType::Transport,
                                     ScenarioStageType::Evacuation};
  const Vector3 points[] = {{0, 0, 20}, {20, 0, -5}, {20, 0, -20}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(level->ScenarioStages()[i].StageType, types[i]) << i;
    EXPECT_EQ(level->ScenarioStages()[i].Point->position(), points[i]) << i;
    // Being children of the layout, the points move along when it is placed elsewhere.
    EXPECT_EQ(level->ScenarioStages()[i].Point->parent(), layout->transform()) << i;
  }
  EXPECT_EQ(level->NewUnitsTypes(), std::vector<WeaponType>{WeaponType::Shotgun});
  EXPECT_FLOAT_EQ(level->EvacuationPointScale(), 1.25f);

  ASSERT_EQ(level->EnemiesSpawnPoints().size(), 1u);
  const EnemiesSpawnPointScript* spawn = level->EnemiesSpawnPoints()[0];
  EXPECT_EQ(spawn->EnemyType(), EnemyType::FastZombie);
  EXPECT_EQ(spawn->EnemiesCount(), 3);
  EXPECT_FLOAT_EQ(spawn->SpawnPeriodicity(), 2.5f);
  EXPECT_FLOAT_EQ(spawn->SpawnDuration(), 20.0f);
  EXPECT_FLOAT_EQ(spawn->HPMultiplier(), 1.5f);
  EXPECT_EQ(spawn->MinLeftEnemies(), 1);
  EXPECT_FLOAT_EQ(spawn->transform()->localScale().x, 24.0f);  // the activation diameter
  EXPECT_EQ(spawn->transform()->parent(), layout->transform());

  ASSERT_EQ(level->TransportSpawnPoints().size(), 1u);
  EXPECT_EQ(level->TransportSpawnPoints()[0]->position(), Vector3(-20, 0, 0));

  ASSERT_EQ(level->LootableObjects().size(), 1u);
  const LootableObjectScript* loot = level->LootableObjects()[0];
  ASSERT_EQ(loot->LootUnits().size(), 2u);
  EXPECT_EQ(loot->LootUnits()[0].ItemType, DroppedItemType::Coin);
  EXPECT_EQ(loot->LootUnits()[0].Amount, 5);
  EXPECT_EQ(loot->LootUnits()[1].ItemType, DroppedItemType::Skull);
  EXPECT_EQ(loot->LootUnits()[1].Level, 2);
  EXPECT_EQ(loot->LootUnits()[1].Amount, 3);
  EXPECT_FLOAT_EQ(loot->LoadingTime(), 3.0f);
  EXPECT_FLOAT_EQ(loot->DropItemMaxRadius(), 4.0f);
  // The small layout gives no ray length, ray offset or layer mask for its container, so these
  // three expectations pin what the builder fills in by itself. Loading time and drop radius above
  // are authored.
  EXPECT_FLOAT_EQ(loot->RaycastMaxDistance(), 2000.0f);
  EXPECT_EQ(loot->OffsetForDropOffRaycast(), Vector3(0, 200, 0));
  EXPECT_EQ(loot->HitLayerMask(), LevelLayoutBuilder::kLandingRayMask);
  // The zone is handed out as a general collider; the cast proves it is a sphere and gives access
  // to the radius.
  auto* zone = dynamic_cast<SphereCollider*>(loot->ZoneCollider());
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->isTrigger());
  EXPECT_FLOAT_EQ(zone->radius(), 2.0f);
  // No drop point is authored either: it is the container's position (5, 0, 25) raised by 1.
  EXPECT_EQ(loot->DropPoint()->position(), Vector3(5, 1, 25));

  ASSERT_EQ(level->InitialDroppedItems().size(), 1u);
  EXPECT_EQ(level->InitialDroppedItems()[0].ItemType, DroppedItemType::Skull);
  EXPECT_EQ(level->InitialDroppedItems()[0].Level, 3);
  EXPECT_EQ(level->InitialDroppedItems()[0].Point->position(), Vector3(-5, 0, 15));
}

TEST_F(LevelLayoutBuilderTest, BlocksRecordTheirAssemblyAndHoldThePiecesStill) {
  Write("Small", SmallLayout());
  GameObject* layout = Build("Small");
  ASSERT_NE(layout, nullptr);
  const LevelSampleScript* sample = layout->GetComponent<LevelSampleScript>();
  ASSERT_NE(sample, nullptr);
  const auto& blocks = sample->DestructionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  const DestructionBlockScript* block = blocks[0];
  EXPECT_TRUE(block->DestroyedOnlyByTransport());
  EXPECT_TRUE(block->gameObject()->CompareTag("Building"));
  EXPECT_FLOAT_EQ(block->ForceValue(), 700.0f);
  EXPECT_FLOAT_EQ(block->RadiusValue(), 6.0f);
  ASSERT_NE(block->MainCollider(), nullptr);
  // While the block stands, its one main collider is on and the colliders of the pieces, checked
  // below, are off.
  EXPECT_TRUE(block->MainCollider()->isTrigger());
  EXPECT_TRUE(block->MainCollider()->enabled());
  ASSERT_NE(block->NavMeshObstacleComponent(), nullptr);
  EXPECT_TRUE(block->NavMeshObstacleComponent()->isCarving());

  ASSERT_EQ(block->ObjectsToExplodeAmount(), 2);
  ASSERT_EQ(block->ObjectsToExplode().size(), 2u);
  // Piece centres are relative to the block, so they stay at -1 and 1 on x although the block
  // itself is centred at (0, 0.6, -10).
  const Vector3 positions[] = {{-1, 0, 0}, {1, 0, 0}};
  for (int i = 0; i < 2; ++i) {
    Rigidbody* body = block->ObjectsToExplode()[i];
    Collider* collider = block->ObjectsToExplodeColliedrs()[i];
    ASSERT_NE(body, nullptr);
    ASSERT_NE(collider, nullptr);
    // Kinematic and without gravity, a piece stays where it was placed although it is active in
    // the scene.
    EXPECT_TRUE(body->isKinematic()) << i;
    EXPECT_FALSE(body->useGravity()) << i;
    EXPECT_FALSE(collider->enabled()) << i;
    EXPECT_TRUE(body->gameObject()->activeInHierarchy()) << i;
    EXPECT_EQ(block->ObjectsToExplodeLocalPositions()[i], positions[i]) << i;
    EXPECT_EQ(block->ObjectsToExplodeLocalScales()[i], Vector3(1.9f, 1.2f, 1.9f)) << i;
  }
  // The authored yaw of 10 comes back as an angle in degrees after passing through a rotation,
  // hence the tolerance.
  EXPECT_NEAR(block->ObjectsToExplodeLocalRotations()[0].y, 10.0f, 1e-3f);
  const Rigidbody* first = block->ObjectsToExplode()[0];
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->mass(), 2.0f);

  // The carved block stops a walk along the mesh through it.
  NavMeshHit hit;
  // The block covers x -2 to 2 and z -11 to -9, so a line along x = 0 from z -13 to -7 has to
  // cross it. True means the line was stopped on the way.
  EXPECT_TRUE(NavMesh::Raycast({0, 0, -13}, {0, 0, -7}, hit, kWalkable));
}

TEST_F(LevelLayoutBuilderTest, SceneryIsSolidTaggedAndFoundByRaysStraightDown) {
  Write("Small", SmallLayout());
  ASSERT_NE(Build("Small"), nullptr);
  // No frame runs between the build and the rays, so the new poses are handed to physics
  // explicitly.
  Physics::SyncTransforms();
  struct Case {
    Vector3 above;
    const char* tag;
    int layer;
  };
  // The rays start at height 50 and are 200 long, enough to pass the 6 high building and reach the
  // ground at 0. The last point also lies on the road, which covers x -4 to 4 and z -28 to 28, so
  // a road must not change the tag or layer that is found there.
  const Case cases[] = {
      {{10, 50, 10}, "Building", Layers::Building},    // the building
      {{-15, 50, -10}, "Building", Layers::Building},  // a wall
      {{-5, 50, 5}, "Building", Layers::Building},     // a prop
      {{0, 50, 20}, "Untagged", Layers::Ground},       // open ground
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.above, Vector3::down(), 200.0f, hit, LevelLayoutBuilder::kLandingRayMask));
    EXPECT_EQ(hit.collider->gameObject()->tag(), c.tag);
    EXPECT_EQ(hit.collider->gameObject()->layer(), c.layer);
  }
  // Ignoring a pair of layers concerns contacts between colliders; the rays above still find the
  // ground because they select by mask.
  for (int layer : {0, Layers::Player, Layers::Enemy, Layers::Obstacle, Layers::Building})
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Ground, layer)) << layer;
}

TEST_F(LevelLayoutBuilderTest, TheSwitchedOnLayoutOwnsTheNavigationMesh) {
  Write("Small", SmallLayout());
  json other = SmallLayout();
  // The second ground spans x 170 to 230 and the first -30 to 30. They share no point, so a sample
  // tells which layout's mesh is current.
  other["ground"]["center"] = {200, -0.5, 0};
  other["walls"] = json::array();
  for (const char* pointer :
       {"/spawnPoint", "/scenarioStages/0/point", "/scenarioStages/1/point", "/scenarioStages/2/point",
        "/enemiesSpawnPoints/0/position", "/transportSpawnPoints/0/position", "/lootableObjects/0/position",
        "/initialDroppedItems/0/point", "/buildings/0/center", "/props/0/center", "/destructionBlocks/0/center"}) {
    // A reference into the document, so the shift by 200 changes the layout in place. The centres
    // of the block's pieces are not listed, as they are relative to the block.
    json& p = other[json::json_pointer(pointer)];
    p[0] = p[0].get<float>() + 200.0f;
  }
  Write("Other", other);
  GameObject* first = Build("Small");
  ASSERT_NE(first, nullptr);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({-20, 0, 20}, hit, 1.0f, kWalkable));

  GameObject* second = Build("Other");
  ASSERT_NE(second, nullptr);
  // The first layout is still switched on here, yet its mesh is gone: the layout switched on last
  // replaces the mesh and does not add to it.
  EXPECT_FALSE(NavMesh::SamplePosition({-20, 0, 20}, hit, 1.0f, kWalkable));
  EXPECT_TRUE(NavMesh::SamplePosition({180, 0, 20}, hit, 1.0f, kWalkable));

  first->SetActive(false);  // no longer the owner: the other layout keeps its mesh
  EXPECT_TRUE(NavMesh::SamplePosition({180, 0, 20}, hit, 1.0f, kWalkable));
  second->SetActive(false);
  // With the owner switched off there is no mesh at all; nothing falls back to an earlier one.
  EXPECT_EQ(NavMesh::Current(), nullptr);
  EXPECT_EQ(LevelGeometry::MeshOwner(), nullptr);

  first->SetActive(true);  // a reused layout builds its mesh again, block carved in
  EXPECT_TRUE(NavMesh::SamplePosition({-20, 0, 20}, hit, 1.0f, kWalkable));
  EXPECT_TRUE(NavMesh::Raycast({0, 0, -13}, {0, 0, -7}, hit, kWalkable));
}

TEST_F(LevelLayoutBuilderTest, TheMeshFollowsTheLayoutsPose) {
  Write("Small", SmallLayout());
  const Vector3 offset{100, 0, -40};
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  GameObject* layout = Build("Small", offset, turn);
  ASSERT_NE(layout, nullptr);
  NavMeshHit hit;
  // The building at local (10, 10) is now at offset + turn * (10, 0, 10).
  const Vector3 building = offset + turn * Vector3(10, 0, 10);
  const Vector3 start = offset + turn * Vector3(-20, 0, 20);
  // The start lies on open ground. The building is 8 by 8 and 6 high, so its centre at ground
  // level is at least 4 from open ground, out of reach for a search radius of 1.
  EXPECT_TRUE(NavMesh::SamplePosition(start, hit, 1.0f, kWalkable));
  EXPECT_FALSE(NavMesh::SamplePosition(building, hit, 1.0f, kWalkable));
  const LevelSampleScript* sample = layout->GetComponent<LevelSampleScript>();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->SpawnPoint()->position(), start);

  // Parked under another object and switched on again, it builds where it stands.
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({0, 0, 300});
  layout->SetActive(false);
  // Passing true keeps the world pose, so the layout does not move but its local position now
  // differs from its world position by the holder's 300 on z. A mesh built from the local pose
  // would miss the start point.
  layout->transform()->SetParent(holder->transform(), true);
  layout->SetActive(true);
  EXPECT_TRUE(NavMesh::SamplePosition(start, hit, 1.0f, kWalkable));
  EXPECT_FALSE(NavMesh::SamplePosition(building, hit, 1.0f, kWalkable));
}

// A case changes (or, without a value, removes) one field of the small layout; the layout must be
// refused with a problem naming that field.
struct Corruption {
  // JSON pointer to the field to change, with array entries as plain numbers:
  // "/scenarioStages/0/point".
  const char* pointer;
  std::optional<json> value;
  // The same place in the notation of the problem list, with indexes in brackets:
  // "scenarioStages[0].point". For a missing field it names the field that is absent, not its
  // parent.
  const char* field;
};

TEST_F(LevelLayoutBuilderTest, EveryKindOfBrokenFieldIsNamedAndTheLayoutRefused) {
  // The points are tied to the geometry of the small layout. The ground ends at 30, so z = 40 is
  // outside; (10, 10) is in the building, (-5, 5) in the prop, (0, -10) in the block, and (-15,
  // -15) in the pocket, which has mesh but no way in. The misspelt "spawnPiont" is added beside
  // the valid spawnPoint, so the unknown name itself has to be reported.
  const Corruption cases[] = {
      // Wrong types.
      {"/evacuationPointScale", json("big"), "evacuationPointScale"},
      {"/spawnPoint", json{1, 2}, "spawnPoint"},
      {"/ground", json{1}, "ground"},
      {"/buildings", json::object({{"center", {0, 0, 0}}}), "buildings"},
      {"/scenarioStages/0", json(5), "scenarioStages[0]"},
      {"/enemiesSpawnPoints/0/enemiesCount", json(2.5), "enemiesSpawnPoints[0].enemiesCount"},
      {"/destructionBlocks/0/destroyedOnlyByTransport", json("yes"), "destructionBlocks[0].destroyedOnlyByTransport"},
      {"/newUnitsTypes/0", json(4), "newUnitsTypes[0]"},
      // Missing required fields.
      {"/spawnPoint", std::nullopt, "spawnPoint"},
      {"/ground", std::nullopt, "ground"},
      {"/ground/size", std::nullopt, "ground.size"},
      {"/scenarioStages", std::nullopt, "scenarioStages"},
      {"/scenarioStages/1/stageType", std::nullopt, "scenarioStages[1].stageType"},
      {"/enemiesSpawnPoints/0/enemyType", std::nullopt, "enemiesSpawnPoints[0].enemyType"},
      {"/enemiesSpawnPoints/0/activationDiameter", std::nullopt, "enemiesSpawnPoints[0].activationDiameter"},
      {"/destructionBlocks/0/pieces", std::nullopt, "destructionBlocks[0].pieces"},
      {"/destructionBlocks/0/pieces/1/size", std::nullopt, "destructionBlocks[0].pieces[1].size"},
      {"/lootableObjects/0/lootUnits/1/amount", std::nullopt, "lootableObjects[0].lootUnits[1].amount"},
      {"/initialDroppedItems/0/point", std::nullopt, "initialDroppedItems[0].point"},
      {"/evacuationPointScale", std::nullopt, "evacuationPointScale"},
      // Out of range.
      {"/enemiesSpawnPoints/0/activationDiameter", json(1000), "enemiesSpawnPoints[0].activationDiameter"},
      {"/enemiesSpawnPoints/0/spawnPeriodicity", json(0), "enemiesSpawnPoints[0].spawnPeriodicity"},
      {"/enemiesSpawnPoints/0/hPMultiplier", json(-1), "enemiesSpawnPoints[0].hPMultiplier"},
      {"/enemiesSpawnPoints/0/minLeftEnemies", json(-1), "enemiesSpawnPoints[0].minLeftEnemies"},
      {"/buildings/0/size", json{8, -6, 8}, "buildings[0].size"},
      {"/ground/size", json{5000, 1, 5000}, "ground.size"},
      {"/initialDroppedItems/0/level", json(5), "initialDroppedItems[0].level"},
      {"/lootableObjects/0/lootUnits/0/amount", json(0), "lootableObjects[0].lootUnits[0].amount"},
      {"/lootableObjects/0/offsetForDropOffRaycast", json{0, -5, 0}, "lootableObjects[0].offsetForDropOffRaycast"},
      {"/evacuationPointScale", json(0), "evacuationPointScale"},
      // Unknown names.
      {"/enemiesSpawnPoints/0/enemyType", json("Dragon"), "enemiesSpawnPoints[0].enemyType"},
      {"/enemiesSpawnPoints/0/enemyType", json("Boss"), "enemiesSpawnPoints[0].enemyType"},
      {"/scenarioStages/0/stageType", json("Party"), "scenarioStages[0].stageType"},
      {"/newUnitsTypes/0", json("Medic"), "newUnitsTypes[0]"},
      {"/initialDroppedItems/0/itemType", json("Gem"), "initialDroppedItems[0].itemType"},
      {"/spawnPiont", json{0, 0, 0}, "spawnPiont"},
      {"/enemiesSpawnPoints/0/count", json(3), "enemiesSpawnPoints[0].count"},
      // Rules of a level.
      {"/scenarioStages/2/stageType", json("Transport"), "scenarioStages[2].stageType"},
      {"/scenarioStages/0/stageType", json("Evacuation"), "scenarioStages[0].stageType"},
      {"/newUnitsTypes", json::array(), "newUnitsTypes"},
      {"/scenarioStages", json::array(), "scenarioStages"},
      {"/destructionBlocks/0/pieces", json::array(), "destructionBlocks[0].pieces"},
      // Points off the walkable mesh: outside the ground, in a building, a prop or a block, too high.
      {"/spawnPoint", json{100, 0, 100}, "spawnPoint"},
      {"/scenarioStages/0/point", json{10, 0, 10}, "scenarioStages[0].point"},
      {"/scenarioStages/2/point", json{20, 3, -20}, "scenarioStages[2].point"},
      {"/enemiesSpawnPoints/0/position", json{-5, 0, 5}, "enemiesSpawnPoints[0].position"},
      {"/transportSpawnPoints/0/position", json{0, 0, 40}, "transportSpawnPoints[0].position"},
      {"/lootableObjects/0/position", json{10, 0, 10}, "lootableObjects[0].position"},
      {"/initialDroppedItems/0/point", json{0, 0, -10}, "initialDroppedItems[0].point"},
      // On the mesh but walled in.
      {"/scenarioStages/1/point", json{-15, 0, -15}, "scenarioStages[1].point"},
      {"/enemiesSpawnPoints/0/position", json{-15, 0, -15}, "enemiesSpawnPoints[0].position"},
      {"/lootableObjects/0/position", json{-15, 0, -15}, "lootableObjects[0].position"},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " -> " + (c.value ? c.value->dump() : "removed"));
    // A fresh copy for each case, so that one corruption cannot hide or cause the problem expected
    // from the next.
    json layout = SmallLayout();
    const json::json_pointer pointer(c.pointer);
    if (c.value) {
      // Indexing by pointer creates a missing last key, which is how the unknown fields get into
      // the layout.
      layout[pointer] = *c.value;
    } else {
      // Removal works by key on the parent object, so a case without a value must point at an
      // object member, not an array entry. For a top-level field the parent is the whole document.
      layout[pointer.parent_pointer()].erase(pointer.back());
    }
    Write("Broken", layout);
    const DataProblems problems = TemplateCatalogue::Check("Levels/Broken");
    // Only the named field is required; one corruption may well cause further problems in the
    // list.
    EXPECT_TRUE(problems.Mentions(c.field)) << "expected " << c.field << ", got" << Describe(problems);
    for (const DataProblem& p : problems.all()) EXPECT_NE(p.file.find("Broken.json"), std::string::npos) << p.file;
    // The check only reports. Building the same file shows that the problems really keep the
    // layout out of the game.
    EXPECT_EQ(Build("Broken"), nullptr);
  }
}

// The data checker runs without a game: the layout check brings an engine of its own and takes
// it down again.
TEST(LevelLayoutCheck, RunsWithoutARunningEngine) {
  TempDir assets;
  json layout = SmallLayout();
  // Three proper numbers, so the type is fine; the point is wrong only because the ground ends at
  // 30. Finding that takes the layout's geometry, which is what the check needs an engine for.
  layout["spawnPoint"] = {100, 0, 100};
  assets.Write("templates/Levels/Lonely.json", layout.dump());
  TemplateKinds::RegisterAll();
  TemplateCatalogue::SetAssetsRoot(assets.path());
  // Without this the test would prove nothing: an engine left running by an earlier test could
  // serve the check.
  ASSERT_EQ(Engine::Current(), nullptr);
  EXPECT_TRUE(TemplateCatalogue::Check("Levels/Lonely").Mentions("spawnPoint"));
  // The engine used by the check must not stay behind as the current one.
  EXPECT_EQ(Engine::Current(), nullptr);
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
}

}  // namespace
