#include <gtest/gtest.h>

#include "app/BotNavigator.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavTestLevels.h"
#include "platform/object/Engine.h"

namespace {

// Walks from `from` along the navigator's directions, a quarter unit a step, as the squad would;
// returns the number of steps to arrive (or -1) and whether it ever went through the wall.
struct Walk {
  int steps = -1;
  bool throughWall = false;
};
Walk WalkTo(BotNavigator& navigator, Vector3 from, Vector3 goal) {
  Walk walk;
  Vector3 at = from;
  for (int step = 0; step < 600; ++step) {
    const Vector2 d = navigator.RouteDirection(at, goal, 1.0f, step * 0.05);
    if (d == Vector2::zero()) {
      walk.steps = step;
      return walk;
    }
    const Vector3 next{at.x + d.x * 0.25f, at.y, at.z + d.y * 0.25f};
    // The wall stands on z = 0 from x = -20 to x = 12.
    if ((at.z < 0.0f) != (next.z < 0.0f) && next.x < 12.0f) walk.throughWall = true;
    NavMeshHit hit;
    at = NavMesh::SamplePosition(next, hit, 1.0f, NavMesh::AllAreas) ? hit.position : next;
  }
  return walk;
}

TEST(BotNavigator, WalksRoundAWallThroughItsGap) {
  Engine engine;
  ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
  BotNavigator navigator;
  const Vector3 from{0, 0, -5};
  const Vector3 goal{0, 0, 5};
  // The first direction leads toward the gap (east), not at the wall.
  EXPECT_GT(navigator.RouteDirection(from, goal, 1.0f, 0.0).x, 0.7f);
  EXPECT_NEAR(navigator.RemainingDistance(from, goal), 2.0f * std::hypot(12.5f, 5.0f), 3.0f);
  const Walk walk = WalkTo(navigator, from, goal);
  EXPECT_GT(walk.steps, 0) << "arrived";
  EXPECT_FALSE(walk.throughWall);

  // Straight at the wall the way is short; along open ground it is free.
  EXPECT_LT(BotNavigator::FreeDistance({0, 0, -2}, {0, 1}, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(BotNavigator::FreeDistance({0, 0, -5}, {0, -1}, 3.0f), 3.0f);
}

TEST(BotNavigator, AGoalThatMovesGetsANewRoute) {
  Engine engine;
  ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
  BotNavigator navigator;
  EXPECT_GT(navigator.RouteDirection({0, 0, -5}, {0, 0, 5}, 1.0f, 0.0).x, 0.7f);
  // Moments later the goal is on the same side: straight at it, west.
  EXPECT_LT(navigator.RouteDirection({0, 0, -5}, {-10, 0, -5}, 1.0f, 0.01).x, -0.99f);
  EXPECT_EQ(navigator.RouteDirection({0, 0, -5}, {0.5f, 0, -5}, 1.0f, 0.02), Vector2::zero()) << "within arrival";
}

}  // namespace
