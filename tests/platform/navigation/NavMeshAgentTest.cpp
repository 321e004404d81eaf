/*
 * Agents are run through whole engine frames on small test levels, and most behaviour is checked
 * for both kinds of steering. A test builds the mesh, makes an agent, gives it a destination and
 * lets RunUntil advance fixed frames until a condition holds or simulated time is up. The mesh
 * must exist before the agent is switched on, as that is when the agent joins it. Each case makes
 * a new Engine, so no objects or meshes carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavTestLevels.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr AgentSteering kSteerings[] = {AgentSteering::Crowd, AgentSteering::FlowField};

const char* Name(AgentSteering steering) { return steering == AgentSteering::Crowd ? "crowd" : "flow field"; }

// Distance on the ground plane; height is left out so that a small offset in y does not count as
// being away from the goal.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The object is created inactive so that position, steering and speeds are in place before the
// agent is switched on. Activation puts it on the mesh at once, without a frame. At an
// acceleration of 30 the default speed of 6 is reached in about 0.2 seconds.
NavMeshAgent* MakeAgent(Vector3 position, AgentSteering steering, float speed = 6.0f) {
  GameObject* go = GameObject::Create("agent", false);
  go->transform()->SetPosition(position);
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetSteering(steering);
  agent->SetSpeed(speed);
  agent->SetAcceleration(30.0f);
  go->SetActive(true);
  return agent;
}

// Runs frames until done() or the time runs out; every frame's agent position goes to visit.
bool RunUntil(Engine& engine, float seconds, const std::function<bool()>& done,
              const std::function<void()>& eachFrame = {}) {
  // Time is counted in simulated seconds, so the result does not depend on how fast the machine
  // is. The callback runs before the condition, so it also sees the last frame. A condition that
  // is never true turns this into a plain wait, and the false it returns is then ignored.
  for (float t = 0.0f; t < seconds; t += kFrame) {
    engine.Frame(kFrame);
    if (eachFrame) eachFrame();
    if (done()) return true;
  }
  return false;
}

// Velocity rather than position is read, so an agent held back for a moment also counts as at
// rest; callers pair this with a distance where that matters.
bool AtRest(const NavMeshAgent* agent) { return agent->velocity().magnitude() < 0.05f; }

TEST(NavMeshAgent, WalksRoundAWallAndStopsWithinItsStoppingDistance) {
  struct Case {
    AgentSteering steering;
    float stoppingDistance;
  };
  const Case cases[] = {{AgentSteering::Crowd, 0.0f},
                        {AgentSteering::Crowd, 1.5f},
                        {AgentSteering::FlowField, 0.0f},
                        {AgentSteering::FlowField, 1.5f}};
  const Vector3 start{0, 0, -8}, goal{0, 0, 8};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.steering)) + ", stopping distance " + std::to_string(c.stoppingDistance));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
    NavMeshAgent* agent = MakeAgent(start, c.steering);
    agent->SetStoppingDistance(c.stoppingDistance);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(goal));

    bool enteredWall = false;
    const bool arrived = RunUntil(
        engine, 20.0f,
        [&] { return Flat(agent->transform()->position(), goal) <= c.stoppingDistance + 0.2f && AtRest(agent); },
        [&] {
          Vector3 p = agent->transform()->position();
          // Half the radius of leeway lets the agent brush the wall. With a radius of 0.5 its
          // centre must keep 0.75 from the wall's middle line. From x 12 on the check is off, as
          // that is where it may cross.
          enteredWall |= std::fabs(p.z) < 0.5f + agent->radius() * 0.5f && p.x < 12.0f;
        });
    ASSERT_TRUE(arrived) << "ended at x " << agent->transform()->position().x << " z "
                         << agent->transform()->position().z;
    EXPECT_FALSE(enteredWall);
    // One more second shows that it stays there instead of drifting or setting off again.
    RunUntil(engine, 1.0f, [] { return false; });
    const float distance = Flat(agent->transform()->position(), goal);
    EXPECT_LE(distance, c.stoppingDistance + 0.15f);
    // The lower bound catches an agent that walks on past its stopping distance: for 1.5 it must
    // end between 1.2 and 1.65 from the goal. For 0 this bound cannot fail.
    EXPECT_GE(distance, c.stoppingDistance - 0.3f);
    EXPECT_LE(agent->remainingDistance(), c.stoppingDistance + 0.15f);
    EXPECT_TRUE(AtRest(agent));
  }
}

TEST(NavMeshAgent, AnObstacleAcrossTheShortCorridorSendsAgentsTheLongWay) {
  const Vector3 west{-15, 0, 8}, east{15, 0, 8};
  for (AgentSteering steering : kSteerings) {
    SCOPED_TRACE(Name(steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::TwoCorridors()).ok());
    GameObject* block = GameObject::Create("block");
    block->transform()->SetPosition({0, 1, 8});
    block->AddComponent<NavMeshObstacle>()->SetSize({1, 2, 5});
    // The obstacle's hole has to be in the mesh before a path is asked for, or the path would
    // still run through the block.
    NavigationSystem::Current()->FlushObstacles();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(west, east, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // The straight way is 30 long, so a length over 45 shows the detour, and one under 32 further
    // down shows the short corridor.
    EXPECT_GT(path.Length(), 45.0f);

    NavMeshAgent* agent = MakeAgent(west, steering);
    ASSERT_TRUE(agent->SetDestination(east));
    // Starts north of the whole route so that the first frame replaces it. The lowest z tells
    // which corridor was taken: below -6 is the southern one, above 5 the northern.
    float southmost = 10.0f;
    auto track = [&] { southmost = std::min(southmost, agent->transform()->position().z); };
    auto there = [&] { return Flat(agent->transform()->position(), east) < 0.3f; };
    ASSERT_TRUE(RunUntil(engine, 30.0f, there, track));
    EXPECT_LT(southmost, -6.0f);

    block->SetActive(false);
    NavigationSystem::Current()->FlushObstacles();
    ASSERT_TRUE(NavMesh::CalculatePath(west, east, NavMesh::AllAreas, path));
    EXPECT_LT(path.Length(), 32.0f);
    // The first walk ended in the east, so the agent is put back before it is sent again.
    ASSERT_TRUE(agent->Warp(west));
    ASSERT_TRUE(agent->SetDestination(east));
    // The tracking callback holds this variable by reference, so it must be reset or the detour's
    // low value would remain.
    southmost = 10.0f;
    ASSERT_TRUE(RunUntil(engine, 30.0f, there, track));
    EXPECT_GT(southmost, 5.0f);
  }
}

TEST(NavMeshAgent, ABlockedWayGivesAPartialPathToTheNearestReachablePoint) {
  Engine engine;
  ASSERT_TRUE(NavMesh::Build(NavTestLevels::TwoCorridors()).ok());
  // One block for each corridor, at z 8 and -8, leaves no way from west to east.
  for (float z : {8.0f, -8.0f}) {
    GameObject* block = GameObject::Create("block");
    block->transform()->SetPosition({0, 1, z});
    block->AddComponent<NavMeshObstacle>()->SetSize({1, 2, 5});
  }
  NavigationSystem::Current()->FlushObstacles();
  NavMeshPath path;
  // The call succeeds for a partial path too, so the status has to be read to tell the two apart.
  ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 8}, {15, 0, 8}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  // The blocks stand at x 0, so a last corner with negative x is on the agent's own side.
  EXPECT_LT(path.corners.back().x, 0.0f);

  NavMeshAgent* agent = MakeAgent({-15, 0, 8}, AgentSteering::Crowd);
  ASSERT_TRUE(agent->SetDestination({15, 0, 8}));
  RunUntil(engine, 10.0f, [&] { return false; });
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
  EXPECT_LT(agent->transform()->position().x, 0.0f);
  EXPECT_TRUE(AtRest(agent));
}

TEST(NavMeshAgent, WarpOffTheMeshIsRefusedAndLeavesTheAgentAsItWas) {
  for (AgentSteering steering : kSteerings) {
    SCOPED_TRACE(Name(steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
    NavMeshAgent* agent = MakeAgent({5, 0, 5}, steering);
    const Vector3 before = agent->transform()->position();
    struct Case {
      Vector3 to;
      bool accepted;
      Vector3 placed;
    };
    // The cases run in turn on one agent. Both refusals come first because they expect it still at
    // its starting place. One target is beside the level, the other 30 units above a point that is
    // on it.
    const Case cases[] = {
        {{100, 0, 100}, false, before},
        {{5, 30, 5}, false, before},
        {{-5, 0, -5}, true, {-5, 0, -5}},
        {{0, 0, 0.2f}, true, {0, 0, 1}},  // inside the wall: beside it
    };
    for (const Case& c : cases) {
      EXPECT_EQ(agent->Warp(c.to), c.accepted) << c.to.x << ", " << c.to.y << ", " << c.to.z;
      EXPECT_TRUE(agent->isOnNavMesh());
      EXPECT_LT(Flat(agent->transform()->position(), c.placed), 0.3f);
      EXPECT_LT(Flat(agent->nextPosition(), c.placed), 0.3f);
    }
    EXPECT_FALSE(agent->hasPath());
  }
}

TEST(NavMeshAgent, ADisabledAgentStopsWhereItIsAndWalksOnWhenEnabledAgain) {
  for (AgentSteering steering : kSteerings) {
    SCOPED_TRACE(Name(steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    NavMeshAgent* agent = MakeAgent({-15, 0, 0}, steering);
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    RunUntil(engine, 0.5f, [] { return false; });
    agent->SetEnabled(false);
    const Vector3 stoppedAt = agent->transform()->position();
    EXPECT_GT(stoppedAt.x, -14.0f);
    EXPECT_FALSE(agent->isOnNavMesh());
    // The two counts are added so that one check serves both kinds of steering.
    EXPECT_EQ(NavigationSystem::Current()->crowdAgentCount() + NavigationSystem::Current()->flowFieldAgentCount(), 0);
    RunUntil(engine, 1.0f, [] { return false; });
    // Equality is exact: a disabled agent's transform must not be touched at all.
    EXPECT_EQ(agent->transform()->position(), stoppedAt);

    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // No destination is set after enabling, so arriving shows that the agent kept the old one.
    EXPECT_TRUE(RunUntil(engine, 10.0f, [&] { return Flat(agent->transform()->position(), {15, 0, 0}) < 0.3f; }));
  }
}

TEST(NavMeshAgent, AnAgentOffTheMeshJoinsItWhenPutOnIt) {
  for (AgentSteering steering : kSteerings) {
    SCOPED_TRACE(Name(steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    NavMeshAgent* agent = MakeAgent({100, 0, 100}, steering);
    EXPECT_FALSE(agent->isOnNavMesh());
    // The call reports failure, yet the agent remembers the point: it is not given again below,
    // and the agent walks there once it is on the mesh.
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    engine.Frame(kFrame);
    EXPECT_EQ(agent->transform()->position(), (Vector3{100, 0, 100}));

    // Put on the mesh from outside, it walks to the destination it was given.
    agent->transform()->SetPosition({5, 0, 5});
    // The agent notices an outside change of its transform during the frame, so the check has to
    // come after it.
    engine.Frame(kFrame);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(RunUntil(engine, 5.0f, [&] { return Flat(agent->transform()->position(), {0, 0, 0}) < 0.3f; }));
  }
}

TEST(NavMeshAgent, MovingTheTransformFromOutsidePlacesTheAgentThere) {
  for (AgentSteering steering : kSteerings) {
    SCOPED_TRACE(Name(steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    NavMeshAgent* agent = MakeAgent({-10, 0, 0}, steering);
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    RunUntil(engine, 0.2f, [] { return false; });
    agent->transform()->SetPosition({0, 0, 10});
    engine.Frame(kFrame);
    EXPECT_LT(Flat(agent->transform()->position(), {0, 0, 10}), 0.3f);
    // The destination outlives the move: from 0, 10 the agent still walks to 10, 0 without being
    // told again.
    EXPECT_TRUE(RunUntil(engine, 10.0f, [&] { return Flat(agent->transform()->position(), {10, 0, 0}) < 0.3f; }));

    // Moved off the mesh, it leaves it.
    agent->transform()->SetPosition({0, 0, 100});
    engine.Frame(kFrame);
    EXPECT_FALSE(agent->isOnNavMesh());
  }
}

TEST(NavMeshAgent, MoveGoesStraightAndStopsAtWalls) {
  for (AgentSteering steering : kSteerings) {
    SCOPED_TRACE(Name(steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
    NavMeshAgent* agent = MakeAgent({0, 0, -5}, steering);
    // Move acts at once: the transform is checked with no frame in between.
    agent->Move({3, 0, 0});
    EXPECT_LT(Flat(agent->transform()->position(), {3, 0, -5}), 0.01f);
    // Far into the wall: it ends on this side of it, at the mesh's edge.
    agent->Move({0, 0, 10});
    const Vector3 p = agent->transform()->position();
    EXPECT_NEAR(p.z, -1.0f, 0.3f);
    EXPECT_NEAR(p.x, 3.0f, 0.01f);
    // Sixty pushes of 0.2 add up to 12 units, enough to get through the wall if each one gained a
    // little.
    for (int i = 0; i < 60; ++i) {
      agent->Move({0, 0, 0.2f});
      engine.Frame(kFrame);
    }
    EXPECT_LT(agent->transform()->position().z, -0.7f);
  }
}

TEST(NavMeshAgent, TheLessImportantAgentGivesWay) {
  // Two flow-field agents put almost on the same spot: the one with the higher priority value
  // moves out of the way of the other.
  struct Case {
    int first, second;
    bool firstMovesMore;
  };
  for (const Case& c : {Case{0, 99, false}, Case{99, 0, true}, Case{50, 50, false}}) {
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    NavMeshAgent* first = MakeAgent({0, 0, 0}, AgentSteering::FlowField);
    NavMeshAgent* second = MakeAgent({0.3f, 0, 0}, AgentSteering::FlowField);
    first->SetAvoidancePriority(c.first);
    second->SetAvoidancePriority(c.second);
    RunUntil(engine, 1.0f, [] { return false; });
    const float firstMoved = Flat(first->transform()->position(), {0, 0, 0});
    const float secondMoved = Flat(second->transform()->position(), {0.3f, 0, 0});
    // They start 0.3 apart and must end more than 0.95 apart, so at least 0.65 has to be made up
    // between them. With equal priorities each takes about half; otherwise one moves less than 0.1
    // and the other does nearly all of it.
    EXPECT_GT(Flat(first->transform()->position(), second->transform()->position()), 0.95f);
    if (c.first == c.second) {
      EXPECT_NEAR(firstMoved, secondMoved, 0.05f);
    } else {
      EXPECT_EQ(firstMoved > secondMoved, c.firstMovesMore) << c.first << " vs " << c.second;
      EXPECT_LT(std::min(firstMoved, secondMoved), 0.1f);
    }
  }
}

TEST(NavMeshAgent, AStoppedAgentKeepsItsPathAndResumesIt) {
  for (AgentSteering steering : kSteerings) {
    SCOPED_TRACE(Name(steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
    NavMeshAgent* agent = MakeAgent({0, 0, -8}, steering);
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    RunUntil(engine, 0.5f, [] { return false; });
    agent->SetStopped(true);
    // The second gives the agent time to brake; its resting place is taken after that and compared
    // half a second later.
    RunUntil(engine, 1.0f, [] { return false; });
    EXPECT_TRUE(AtRest(agent));
    EXPECT_TRUE(agent->hasPath());
    const Vector3 heldAt = agent->transform()->position();
    RunUntil(engine, 0.5f, [] { return false; });
    EXPECT_LT(Flat(agent->transform()->position(), heldAt), 0.01f);
    agent->SetStopped(false);
    EXPECT_TRUE(RunUntil(engine, 15.0f, [&] { return Flat(agent->transform()->position(), {0, 0, 8}) < 0.3f; }));
  }
}

TEST(NavMeshAgent, RemainingDistanceIsTheWayLeftAlongThePath) {
  struct Case {
    AgentSteering steering;
    float tolerance;
  };
  for (const Case& c : {Case{AgentSteering::Crowd, 0.05f}, Case{AgentSteering::FlowField, 0.05f}}) {
    SCOPED_TRACE(Name(c.steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
    NavMeshAgent* agent = MakeAgent({0, 0, -8}, c.steering);
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    // From z -8 to 8 the straight line is 16, and 15.9 allows for rounding.
    EXPECT_GT(agent->remainingDistance(), 15.9f);  // while searching: at least the straight line
    engine.Frame(kFrame);
    ASSERT_TRUE(agent->hasPath());
    NavMeshPath path;
    // The agent may have moved in that frame, so the reference path starts from its present
    // position. The allowed error is 5 percent of the length: 1.5 for a path of 30.
    ASSERT_TRUE(NavMesh::CalculatePath(agent->transform()->position(), {0, 0, 8}, NavMesh::AllAreas, path));
    EXPECT_NEAR(agent->remainingDistance(), path.Length(), path.Length() * c.tolerance);
    float last = agent->remainingDistance();
    bool grew = false;
    RunUntil(engine, 20.0f, [&] {
      const float now = agent->remainingDistance();
      // The slack of 0.05 lets small corrections pass; a real jump upwards, as from a changed
      // route, sets the flag for good.
      grew |= now > last + 0.05f;
      last = now;
      return now == 0.0f || (now < 0.01f && AtRest(agent));
    });
    EXPECT_FALSE(grew);
    EXPECT_LT(agent->remainingDistance(), 0.01f);
  }
}

TEST(NavMeshAgent, PositionAndRotationFollowTheSettings) {
  struct Case {
    bool updatePosition, updateRotation;
  };
  // With position updates off, the agent still advances internally, so nextPosition moves on while
  // the transform stays behind. In one second it covers about 5.4 units, from x -10 to about -4.6,
  // well past the limit of -6.
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    NavMeshAgent* agent = MakeAgent({-10, 0, 0}, AgentSteering::Crowd);
    agent->SetUpdatePosition(c.updatePosition);
    agent->SetUpdateRotation(c.updateRotation);
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    RunUntil(engine, 1.0f, [] { return false; });
    EXPECT_GT(agent->nextPosition().x, -6.0f);
    const Vector3 position = agent->transform()->position();
    EXPECT_EQ(position.x > -6.0f, c.updatePosition);
    const Vector3 facing = agent->transform()->forward();
    EXPECT_EQ(facing.x > 0.95f, c.updateRotation);
  }
}

TEST(NavMeshAgent, AHordeChasingOneTargetSharesOneFieldAndKeepsApart) {
  Engine engine;
  ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
  std::vector<NavMeshAgent*> horde;
  for (int i = 0; i < 60; ++i) {
    // Ten columns 3 apart and six rows 2 apart, from z -15 to -5, put the whole horde south of the
    // wall.
    const float x = -16.0f + static_cast<float>(i % 10) * 3.0f, z = -15.0f + static_cast<float>(i / 10) * 2.0f;
    horde.push_back(MakeAgent({x, 0, z}, AgentSteering::FlowField, 5.0f));
  }
  // The target walks to and fro north of the wall. As chasers do, each heads for it every frame
  // and holds still once within reach.
  float t = 0.0f;
  auto target = [&t] { return Vector3{6.0f * std::sin(t * 0.5f), 0.0f, 12.0f}; };
  auto chase = [&] {
    t += kFrame;
    for (NavMeshAgent* agent : horde) {
      const bool inReach = Flat(agent->transform()->position(), target()) < 2.0f;
      agent->SetStopped(inReach);
      if (!inReach) agent->SetDestination(target());
    }
  };
  // Called once up front because RunUntil steps the engine before its callback, and the first
  // frame should already have destinations.
  chase();
  RunUntil(
      engine, 15.0f, [] { return false; }, chase);
  // Sixty agents and a target that moved every frame must leave a single field, not one for each
  // agent or each past target.
  EXPECT_EQ(NavigationSystem::Current()->flowFieldCount(), 1);

  int near = 0;
  float worstOverlap = 0.0f;
  for (std::size_t i = 0; i < horde.size(); ++i) {
    const Vector3 p = horde[i]->transform()->position();
    near += Flat(p, target()) < 7.0f ? 1 : 0;
    // Starting at i + 1 visits each pair once and never compares an agent with itself. Pairs more
    // than 1 apart give a negative overlap, which the maximum ignores.
    for (std::size_t j = i + 1; j < horde.size(); ++j)
      worstOverlap = std::max(worstOverlap, 1.0f - Flat(p, horde[j]->transform()->position()));
  }
  EXPECT_EQ(near, static_cast<int>(horde.size()));
  EXPECT_LT(worstOverlap, 0.5f);  // radius 0.5 each: never more than half into each other
}

TEST(NavMeshAgent, AgentsMoveOverToANewLayout) {
  for (AgentSteering steering : kSteerings) {
    SCOPED_TRACE(Name(steering));
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
    NavMeshAgent* agent = MakeAgent({-5, 0, -5}, steering);
    ASSERT_TRUE(agent->SetDestination({5, 0, -5}));
    // The mesh is replaced while the agent is on its way. It must be on the new one straight after
    // the build, with no frame in between.
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    EXPECT_TRUE(RunUntil(engine, 20.0f, [&] { return Flat(agent->transform()->position(), {-5, 0, 8}) < 0.3f; }));
    // Clearing the mesh also takes effect at once: the agent is off it and refuses destinations.
    NavMesh::Clear();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  }
}

}  // namespace
