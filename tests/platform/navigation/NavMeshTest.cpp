/*
 * Builds navigation meshes from small box layouts and checks what the builder reports and what
 * queries on the result return. Most tests create an Engine, build through the static NavMesh
 * functions and then sample, trace or path over the current mesh. The engine has to come first,
 * because a build without one is refused. The thread-count test instead builds two NavMeshData
 * objects of its own and compares them. Expected distances follow from the box sizes plus the
 * agent radius that holds the mesh back from walls, and are checked with tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavTestLevels.h"
#include "platform/object/Engine.h"

namespace {

using NavTestLevels::Box;

TEST(NavMesh, BuildsALevelAndReplacesTheLastOne) {
  Engine engine;
  NavMeshBuildStatus first = NavMesh::Build(NavTestLevels::OpenGround());
  ASSERT_TRUE(first.ok()) << first.reason;
  EXPECT_GT(first.polygonCount, 0);
  NavMeshData* firstMesh = NavMesh::Current();
  ASSERT_NE(firstMesh, nullptr);

  // The origin is open ground in the first layout and inside the wall in this one, so the failed
  // sample below shows that queries now read the second mesh.
  NavMeshBuildStatus second = NavMesh::Build(NavTestLevels::WallWithGap());
  ASSERT_TRUE(second.ok()) << second.reason;
  NavMeshHit hit;
  // The wall of the new layout is in the mesh: its middle is not walkable.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

TEST(NavMesh, BadInputFailsWithAReasonAndLeavesNoMesh) {
  struct Case {
    const char* name;
    NavMeshBuildInput input;
    NavMeshBuildSettings settings;
    NavMeshBuildResult expected;
  };
  NavMeshBuildSettings defaults;
  NavMeshBuildSettings zeroCell;
  zeroCell.cellSize = 0.0f;
  // The radius is NaN, not a large number. Ordered comparisons with NaN are false, so a plain
  // check such as radius < 0 would not catch it.
  NavMeshBuildSettings hugeRadius;
  hugeRadius.agentRadius = std::numeric_limits<float>::quiet_NaN();

  NavMeshBuildInput flat;
  // The box has no width along x, so it has no surface at all.
  flat.ground.push_back(Box({0, 0, 0}, {0, 0, 10}));
  NavMeshBuildInput notFinite;
  notFinite.ground.push_back(Box({std::numeric_limits<float>::infinity(), 0, 0}, {10, 1, 10}));
  NavMeshBuildInput badArea = NavTestLevels::OpenGround();
  badArea.ground[0].area = 40;
  NavMeshBuildInput flatSolid = NavTestLevels::OpenGround();
  // The solid has zero height while the ground under it is valid, so only the check on solids can
  // reject this input.
  flatSolid.solids.push_back(Box({0, 1, 0}, {2, 0, 2}));
  NavMeshBuildInput covered = NavTestLevels::OpenGround();
  // At 50 x 50 the solid overhangs the 40 x 40 ground on each side, and it fills y 0 to 4, so no
  // place to stand is left.
  covered.solids.push_back(Box({0, 2, 0}, {50, 4, 50}));
  NavMeshBuildInput tooSteep;
  // The box itself is well formed. Its 70 degree tilt makes the top too steep, so the result is a
  // missing surface and not invalid input.
  tooSteep.ground.push_back(NavMeshBox{{0, 0, 0}, {10, 1, 10}, Quaternion::Euler(70, 0, 0)});
  NavMeshBuildInput huge;
  // The size is finite and the ground is flat, which leaves the extent of a million units per side
  // as the only reason to refuse.
  huge.ground.push_back(Box({0, -0.5f, 0}, {1e6f, 1, 1e6f}));

  const Case cases[] = {
      {"empty", {}, defaults, NavMeshBuildResult::EmptyInput},
      {"zero-size ground", flat, defaults, NavMeshBuildResult::InvalidInput},
      {"infinite ground", notFinite, defaults, NavMeshBuildResult::InvalidInput},
      {"unknown area", badArea, defaults, NavMeshBuildResult::InvalidInput},
      {"flat solid", flatSolid, defaults, NavMeshBuildResult::InvalidInput},
      {"zero cell size", NavTestLevels::OpenGround(), zeroCell, NavMeshBuildResult::InvalidSettings},
      {"radius not a number", NavTestLevels::OpenGround(), hugeRadius, NavMeshBuildResult::InvalidSettings},
      {"covered by a solid", covered, defaults, NavMeshBuildResult::NoWalkableSurface},
      {"too steep", tooSteep, defaults, NavMeshBuildResult::NoWalkableSurface},
      {"too large", huge, defaults, NavMeshBuildResult::TooLarge},
  };
  Engine engine;
  for (const Case& c : cases) {
    // Each case starts from a good mesh. Without it, the null check on Current() below would pass
    // even if a failed build left the old mesh in place.
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    NavMeshBuildStatus status = NavMesh::Build(c.input, c.settings);
    EXPECT_EQ(status.result, c.expected) << c.name << ": " << status.reason;
    EXPECT_FALSE(status.reason.empty()) << c.name;
    EXPECT_EQ(NavMesh::Current(), nullptr) << c.name;
    NavMeshHit hit;
    // The mesh built at the start of the round covers the origin, so a miss with a reach of 5
    // means that no old surface still answers.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::AllAreas)) << c.name;
  }
}

// No Engine is created here. The test relies on the other tests' engines having ended with their
// scope.
TEST(NavMesh, BuildWithoutAnEngineIsRefused) {
  NavMeshBuildStatus status = NavMesh::Build(NavTestLevels::OpenGround());
  EXPECT_EQ(status.result, NavMeshBuildResult::NoEngine);
  EXPECT_EQ(NavMesh::Current(), nullptr);
}

TEST(NavMesh, SamplePositionFindsTheNearestPointWithinDistanceAndArea) {
  NavMeshBuildInput input = NavTestLevels::WallWithGap();
  // A patch of another area (2) in the north-west, raised a little above the ground.
  NavMeshBox patch = Box({-10, 0.05f, 10}, {8, 0.1f, 8});
  // The patch spans x -14 to -6, z 6 to 14 and y 0 to 0.1, so the probes at y = 0.1 start on its
  // top.
  patch.area = 2;
  input.ground.push_back(patch);
  Engine engine;
  ASSERT_TRUE(NavMesh::Build(input).ok());

  struct Case {
    const char* name;
    Vector3 source;
    float maxDistance;
    int mask;
    bool found;
    // The bounds are read only when a hit is expected and found; the rows that expect no hit leave
    // them at 0.
    float distanceAtLeast, distanceAtMost;
  };
  const int walkable = NavMeshArea::Mask(NavMeshArea::kWalkable);
  const int patchMask = NavMeshArea::Mask(2);
  // A point 1 above the ground is found with a reach of 1.5 and missed with 0.5. The patch is 8
  // wide, so from its middle the nearest plain ground is about 4 away: a walkable-only search
  // misses it with a reach of 1 and finds it with 5, at a distance between 3.5 and 4.8.
  const Case cases[] = {
      {"on the ground", {5, 0, -5}, 0.3f, walkable, true, 0.0f, 0.25f},
      {"above the ground", {5, 1, -5}, 1.5f, walkable, true, 0.75f, 1.25f},
      {"above, beyond reach", {5, 1, -5}, 0.5f, walkable, false, 0, 0},
      {"off the level", {60, 0, 0}, 5.0f, NavMesh::AllAreas, false, 0, 0},
      // The wall (half thickness 0.5) plus the agent radius keeps the mesh about 1 away.
      {"inside the wall, far reach", {0, 0, 0}, 3.0f, NavMesh::AllAreas, true, 0.75f, 1.5f},
      {"inside the wall, short reach", {0, 0, 0}, 0.6f, NavMesh::AllAreas, false, 0, 0},
      {"patch, walkable only", {-10, 0.1f, 10}, 1.0f, walkable, false, 0, 0},
      {"patch, its own area", {-10, 0.1f, 10}, 1.0f, patchMask, true, 0.0f, 0.3f},
      {"patch, every area", {-10, 0.1f, 10}, 1.0f, NavMesh::AllAreas, true, 0.0f, 0.3f},
      {"patch edge, walkable only", {-10, 0.1f, 10}, 5.0f, walkable, true, 3.5f, 4.8f},
      {"negative distance", {5, 0, -5}, -1.0f, NavMesh::AllAreas, false, 0, 0},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    bool found = NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask);
    EXPECT_EQ(found, c.found) << c.name;
    // The flag inside the hit has to agree with the return value on a miss as well.
    EXPECT_EQ(hit.hit, c.found) << c.name;
    if (!found || !c.found) continue;
    EXPECT_GE(hit.distance, c.distanceAtLeast) << c.name;
    EXPECT_LE(hit.distance, c.distanceAtMost) << c.name;
    // The distance is the straight line from the source to the point found, height included, which
    // is why points above the ground report about 1.
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.source), 1e-3f) << c.name;
    EXPECT_NE(hit.mask & c.mask, 0) << c.name;
  }
}

TEST(NavMesh, PathGoesRoundTheWallThroughTheGap) {
  Engine engine;
  ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
  NavMeshPath path;
  // Start and end face each other across the wall, so the direct line is blocked and the path has
  // to bend round the end at x = 12.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // The start, the end and at least one bend between them.
  ASSERT_GE(path.corners.size(), 3u);
  bool throughGap = false;
  for (Vector3 c : path.corners) throughGap |= c.x > 12.0f;
  EXPECT_TRUE(throughGap);
  // Round the wall end at x = 12: at least twice the hypotenuse to it.
  EXPECT_GT(path.Length(), 2.0f * std::sqrt(12.0f * 12.0f + 8.0f * 8.0f));
  EXPECT_NEAR(path.corners.front().z, -8.0f, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 8.0f, 0.3f);

  NavMeshHit hit;
  // Raycast returns true when something blocks the line. The first ray runs into the wall; the
  // second, at z = -8, stays parallel to it on open ground and returns false.
  EXPECT_TRUE(NavMesh::Raycast({0, 0, -8}, {0, 0, 8}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.z, -1.0f, 0.3f);  // the wall face minus the agent radius
  EXPECT_FALSE(NavMesh::Raycast({0, 0, -8}, {15, 0, -8}, hit, NavMesh::AllAreas));
  // The mesh ends at about z = -1 on this side of the wall, so from z = -3 the nearest edge is
  // about 2 away.
  ASSERT_TRUE(NavMesh::FindClosestEdge({0, 0, -3}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.distance, 2.0f, 0.3f);
}

TEST(NavMesh, BuildsTheSameMeshOnOneThreadOrMany) {
  NavMeshBuildInput input = NavTestLevels::WallWithGap();
  // Twelve blocks north of the wall, from x = -15 to 12.5 and turned from 0 to 165 degrees, give
  // both builds many slanted cuts to agree on.
  for (int i = 0; i < 12; ++i)
    input.solids.push_back(Box({-15.0f + 2.5f * static_cast<float>(i), 1, 10.0f - static_cast<float>(i % 4)}, {1, 2, 1},
                               15.0f * static_cast<float>(i)));
  NavMeshBuildSettings serial, parallel;
  serial.buildThreads = 1;
  parallel.buildThreads = 6;
  // Both meshes have to exist side by side, so they are built as separate objects and not through
  // NavMesh::Build, which replaces the current one.
  NavMeshData one, many;
  NavMeshBuildStatus a = one.Build(input, serial), b = many.Build(input, parallel);
  ASSERT_TRUE(a.ok() && b.ok()) << a.reason << b.reason;
  EXPECT_EQ(a.polygonCount, b.polygonCount);
  EXPECT_EQ(a.tileCount, b.tileCount);
  // Different meshes could still have equal polygon and tile counts, so paths to two points north
  // of the wall and two south of it are compared corner by corner.
  for (Vector3 probe : {Vector3{-12, 0, 12}, Vector3{3, 0, 9}, Vector3{17, 0, -3}, Vector3{-18, 0, -18}}) {
    NavMeshPath p1, p2;
    ASSERT_TRUE(one.CalculatePath({0, 0, -8}, probe, NavMesh::AllAreas, p1));
    ASSERT_TRUE(many.CalculatePath({0, 0, -8}, probe, NavMesh::AllAreas, p2));
    ASSERT_EQ(p1.corners.size(), p2.corners.size());
    for (std::size_t i = 0; i < p1.corners.size(); ++i) EXPECT_EQ(p1.corners[i], p2.corners[i]);
  }
}

TEST(NavMesh, RotatedBoxesCutWhereTheyStand) {
  // A 10 x 1 wall at the origin, turned by yaw (a positive yaw turns +x towards -z); a point is
  // covered when sampling right there finds nothing.
  struct Case {
    float yaw;
    Vector3 covered, open;
  };
  // At yaw 45 the wall runs along (1, 0, -1). The point (2.5, 0, -2.5) is about 3.5 from the
  // centre along it, inside the half length of 5, while (2.5, 0, 2.5) lies about 3.5 to the side,
  // well clear of the half thickness of 0.5. Yaw -45 swaps the two, so turning the wrong way fails
  // both rows.
  const Case cases[] = {{0, {3, 0, 0}, {0, 0, 3}},
                        {90, {0, 0, 3}, {3, 0, 0}},
                        {45, {2.5f, 0, -2.5f}, {2.5f, 0, 2.5f}},
                        {-45, {2.5f, 0, 2.5f}, {2.5f, 0, -2.5f}}};
  for (const Case& c : cases) {
    Engine engine;
    NavMeshBuildInput input = NavTestLevels::OpenGround();
    input.solids.push_back(Box({0, 1, 0}, {10, 2, 1}, c.yaw));
    ASSERT_TRUE(NavMesh::Build(input).ok());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(c.covered, hit, 0.5f, NavMesh::AllAreas)) << "yaw " << c.yaw;
    EXPECT_TRUE(NavMesh::SamplePosition(c.open, hit, 0.5f, NavMesh::AllAreas)) << "yaw " << c.yaw;
  }
}

}  // namespace
