/*
 * Tests a layout's points against a navigation mesh built in a local NavMeshData. CheckWalkable
 * builds the mesh from the LevelGeometry under the layout's root, CarveBlocks cuts the
 * destructible blocks out of it, and only then are points sampled and paths computed, since a
 * block can take away ground or close a route. Positions are brought into the root's local space
 * before they meet the mesh. Findings go to the TemplateReader under the path of the field they
 * concern, so one run can report several.
 */
#include "level/LevelLayoutChecker.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "enemies/EnemiesSpawnPointScript.h"
#include "level/LevelGeometry.h"
#include "level/LevelLayoutBuilder.h"
#include "level/LevelSampleScript.h"
#include "level_objects/DestructionBlockScript.h"
#include "level_objects/LootableObjectScript.h"
#include "platform/assets/TemplateReader.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/object/GameObject.h"

namespace {

constexpr int kWalkableMask = NavMeshArea::Mask(NavMeshArea::kWalkable);
// Bounds the update loops below, so a mesh that stays busy or never settles cannot hang the check.
constexpr int kMaxTileUpdates = 10000;

// Gives the zero-based path of a list entry: "scenarioStages", 2 and "point" become
// scenarioStages[2].point, and a null field leaves scenarioStages[2].
std::string Indexed(const char* list, std::size_t index, const char* field) {
  std::string path = std::string(list) + "[" + std::to_string(index) + "]";
  return field ? path + "." + field : path;
}

// Carves every block's obstacle into the mesh as the running game will.
void CarveBlocks(const LevelSampleScript& level, const Transform& layout, NavMeshData& mesh,
                 const TemplateReader& data) {
  const auto& blocks = level.DestructionBlocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto* obstacle = blocks[i]->gameObject()->GetComponent<NavMeshObstacle>();
    if (!obstacle) continue;
    const Transform* block = blocks[i]->transform();
    const Vector3 center = layout.InverseTransformPoint(block->TransformPoint(obstacle->center()));
    const Vector3 forward = layout.InverseTransformDirection(block->forward());
    // The angle about y is measured from +z, hence x before z: a forward of (0, 0, 1) gives 0
    // degrees and (1, 0, 0) gives 90.
    const float yaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    uint32_t ref = 0;
    NavMeshObstacleRequest request = NavMeshObstacleRequest::Busy;
    // Busy means the request was not taken yet, so tile updates run and the same box is offered
    // again. Any other answer ends the loop, and a block still Busy after the last attempt is
    // reported like a refused one.
    for (int attempt = 0; attempt < kMaxTileUpdates && request == NavMeshObstacleRequest::Busy; ++attempt) {
      // The box is passed as half extents, so a block 4 units wide goes in as 2.
      request = mesh.AddBoxObstacle(center, obstacle->size() * 0.5f, yaw, ref);
      bool upToDate = false;
      if (request == NavMeshObstacleRequest::Busy) mesh.UpdateTiles(64, upToDate);
    }
    if (request != NavMeshObstacleRequest::Done)
      data.Problem(Indexed("destructionBlocks", i, "size"), "the block cannot be carved out of the navigation mesh");
  }
  bool upToDate = false;
  // Accepted boxes may still await their tile updates; these passes finish them so that the
  // queries that follow see the carved mesh.
  for (int pass = 0; pass < kMaxTileUpdates && !upToDate; ++pass) mesh.UpdateTiles(64, upToDate);
}

// One point to test, with the field path its problems are reported under. mustBeReached adds the
// path test to the on-mesh test.
struct Target {
  std::string field;
  Vector3 position;
  bool mustBeReached;
};

}  // namespace

void LevelLayoutChecker::CheckWalkable(const LevelSampleScript& level, const TemplateReader& data) {
  GameObject* root = level.gameObject();
  const Transform& layout = *root->transform();
  const LevelGeometry* geometry = root->GetComponentInChildren<LevelGeometry>(true);
  if (!geometry) return;
  NavMeshData mesh;
  const NavMeshBuildStatus status = mesh.Build(geometry->WalkableGeometry(), LevelGeometry::NavMeshSettings());
  // Without a mesh every later query would fail too, so the ground is reported alone.
  if (!status.ok()) {
    data.Problem("ground", "no navigation mesh can be built: " + status.reason);
    return;
  }
  CarveBlocks(level, layout, mesh, data);

  // Converts a point's world position to the layout's space; a null point counts as the layout's
  // origin.
  auto at = [&](const Transform* point) { return point ? layout.InverseTransformPoint(point->position()) : Vector3{}; };
  std::vector<Target> targets;
  const auto& stages = level.ScenarioStages();
  for (std::size_t i = 0; i < stages.size(); ++i)
    targets.push_back({Indexed("scenarioStages", i, "point"), at(stages[i].Point), true});
  const auto& spawns = level.EnemiesSpawnPoints();
  for (std::size_t i = 0; i < spawns.size(); ++i)
    targets.push_back({Indexed("enemiesSpawnPoints", i, "position"), at(spawns[i]->transform()), true});
  const auto& transports = level.TransportSpawnPoints();
  for (std::size_t i = 0; i < transports.size(); ++i)
    targets.push_back({Indexed("transportSpawnPoints", i, "position"), at(transports[i]), true});
  const auto& containers = level.LootableObjects();
  for (std::size_t i = 0; i < containers.size(); ++i)
    targets.push_back({Indexed("lootableObjects", i, "position"), at(containers[i]->transform()), true});
  const auto& items = level.InitialDroppedItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    targets.push_back({Indexed("initialDroppedItems", i, "point"), at(items[i].Point), false});

  const float reach = LevelLayoutBuilder::kMaxDistanceToMesh;
  char offMesh[96];
  std::snprintf(offMesh, sizeof offMesh, "is not on the walkable navigation mesh (none within a distance of %g)",
                reach);
  NavMeshHit start;
  // The start is sampled once, and the mesh position found for it becomes the origin of every path
  // below.
  const bool startOnMesh = mesh.SamplePosition(at(level.SpawnPoint()), start, reach, kWalkableMask);
  if (!startOnMesh) data.Problem("spawnPoint", offMesh);
  for (const Target& target : targets) {
    NavMeshHit hit;
    if (!mesh.SamplePosition(target.position, hit, reach, kWalkableMask)) {
      data.Problem(target.field, offMesh);
      continue;
    }
    // With the start off the mesh no path has an origin. The remaining targets still get their
    // on-mesh test, but are not also reported as unreachable.
    if (!startOnMesh || !target.mustBeReached) continue;
    NavMeshPath path;
    // The path runs between the sampled mesh positions, not the authored points. A path that does
    // not come back Complete counts as unreachable, just like a failed call.
    if (!mesh.CalculatePath(start.position, hit.position, kWalkableMask, path) ||
        path.status != NavMeshPathStatus::Complete)
      data.Problem(target.field, "cannot be reached on foot from the start point");
  }
}
