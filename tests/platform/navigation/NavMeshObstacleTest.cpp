/*
 * Obstacles cut holes in the walkable mesh, and these tests probe points to see where the holes
 * are. A change goes through in steps: a frame lets an obstacle notice that it moved or may start
 * carving, and a flush then brings the mesh up to date. Probing before the flush could still show
 * the old mesh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavTestLevels.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Mesh within 0.3 of the point is enough, so a point just inside the rim of a hole can still count
// as walkable.
bool Walkable(Vector3 at) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(at, hit, 0.3f, NavMesh::AllAreas);
}

void Flush() { NavigationSystem::Current()->FlushObstacles(); }

// Box size and cylinder measures are both set, so either shape is 2 wide and 2 high and the same
// probe points suit both.
NavMeshObstacle* MakeObstacle(Vector3 position, NavMeshObstacleShape shape) {
  GameObject* go = GameObject::Create("obstacle", false);
  go->transform()->SetPosition(position);
  auto* obstacle = go->AddComponent<NavMeshObstacle>();
  obstacle->SetShape(shape);
  obstacle->SetSize({2, 2, 2});
  obstacle->SetRadius(1.0f);
  obstacle->SetHeight(2.0f);
  go->SetActive(true);
  return obstacle;
}

TEST(NavMeshObstacle, CarvesWhileEnabledFollowsItsObjectAndHealsWhenGone) {
  for (NavMeshObstacleShape shape : {NavMeshObstacleShape::Box, NavMeshObstacleShape::Cylinder}) {
    SCOPED_TRACE(shape == NavMeshObstacleShape::Box ? "box" : "cylinder");
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    NavMeshObstacle* obstacle = MakeObstacle({0, 1, 0}, shape);
    Flush();
    EXPECT_TRUE(obstacle->isCarving());
    EXPECT_FALSE(Walkable({0, 0, 0}));
    EXPECT_FALSE(Walkable({1.2f, 0, 0}));  // inside the shape grown by the agent radius
    EXPECT_TRUE(Walkable({2.5f, 0, 0}));

    obstacle->transform()->SetPosition({8, 1, 0});
    engine.Frame(kFrame);
    Flush();
    EXPECT_TRUE(Walkable({0, 0, 0}));
    EXPECT_FALSE(Walkable({8, 0, 0}));

    obstacle->SetEnabled(false);
    Flush();
    EXPECT_FALSE(obstacle->isCarving());
    EXPECT_TRUE(Walkable({8, 0, 0}));

    obstacle->SetEnabled(true);
    Flush();
    EXPECT_FALSE(Walkable({8, 0, 0}));
    GameObject::Destroy(obstacle->gameObject());
    // The object is removed during the frame, not by the Destroy call, so the hole can close only
    // after it.
    engine.Frame(kFrame);
    Flush();
    EXPECT_TRUE(Walkable({8, 0, 0}));
  }
}

TEST(NavMeshObstacle, CarvingOnlyWhenStationaryWaitsForTheObjectToStandStill) {
  Engine engine;
  ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
  NavMeshObstacle* obstacle = MakeObstacle({-10, 1, 0}, NavMeshObstacleShape::Box);
  obstacle->SetCarveOnlyStationary(true);
  obstacle->SetCarvingTimeToStationary(0.5f);
  engine.Frame(kFrame);
  EXPECT_TRUE(obstacle->isCarving());  // enabled at rest: carves at once

  // Thirty steps of 0.5 take it from x -10 to 5, and each one restarts the wait.
  for (int i = 0; i < 30; ++i) {
    obstacle->transform()->Translate({0.5f, 0, 0});
    engine.Frame(kFrame);
    EXPECT_FALSE(obstacle->isCarving()) << "frame " << i;
  }
  Flush();
  EXPECT_TRUE(Walkable({5, 0, 0}));
  for (int i = 0; i < 20; ++i) engine.Frame(kFrame);  // a third of a second
  EXPECT_FALSE(obstacle->isCarving());
  // Twenty frames are about 0.33 seconds, short of the 0.5 required; forty are about 0.67 and pass
  // it.
  for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(obstacle->isCarving());
  Flush();
  EXPECT_FALSE(Walkable({5, 0, 0}));
}

TEST(NavMeshObstacle, ObstaclesBeyondTheSlotsWaitForAFreeOne) {
  Engine engine;
  NavMeshBuildSettings settings;
  settings.maxObstacles = 2;
  ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround(), settings).ok());
  std::vector<NavMeshObstacle*> obstacles;
  for (float x : {-10.0f, 0.0f, 10.0f}) obstacles.push_back(MakeObstacle({x, 1, 0}, NavMeshObstacleShape::Box));
  engine.Frame(kFrame);
  Flush();
  EXPECT_TRUE(obstacles[0]->isCarving());
  EXPECT_TRUE(obstacles[1]->isCarving());
  // Slots go to the obstacles in the order they were made, so the third is left without one and
  // cuts no hole.
  EXPECT_FALSE(obstacles[2]->isCarving());
  EXPECT_TRUE(Walkable({10, 0, 0}));

  obstacles[0]->gameObject()->SetActive(false);
  Flush();  // the freed slot is only reusable once its hole is gone
  // The waiting obstacle takes the free slot in this frame, and the flush after it cuts the hole.
  engine.Frame(kFrame);
  Flush();
  EXPECT_TRUE(obstacles[2]->isCarving());
  EXPECT_FALSE(Walkable({10, 0, 0}));
  EXPECT_TRUE(Walkable({-10, 0, 0}));
}

}  // namespace
