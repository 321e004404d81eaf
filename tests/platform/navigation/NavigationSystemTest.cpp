/*
 * Checks that navigation agents come and go with their objects and with the engine. Agents
 * register with the current NavigationSystem, which counts crowd and flow-field agents apart;
 * adding both counts lets the same checks serve either kind of steering. The engine owns the
 * system and the mesh lives no longer than the engine, so each test creates an Engine before it
 * builds a mesh or makes agents.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavTestLevels.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The position is set before the component is added, because a component added to an active object
// is enabled at once. The steering is then chosen on an agent that is already live.
NavMeshAgent* MakeAgent(Vector3 position, AgentSteering steering) {
  GameObject* go = GameObject::Create("agent");
  go->transform()->SetPosition(position);
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetSteering(steering);
  return agent;
}

// Needs a live engine: Current() is null without one and is not checked here.
int AgentCount() {
  NavigationSystem* system = NavigationSystem::Current();
  return system->crowdAgentCount() + system->flowFieldAgentCount();
}

TEST(NavigationSystem, GoesAwayWithItsEngine) {
  {
    Engine engine;
    ASSERT_TRUE(NavMesh::Build(NavTestLevels::WallWithGap()).ok());
    for (AgentSteering steering : {AgentSteering::Crowd, AgentSteering::FlowField}) {
      MakeAgent({5, 0, -5}, steering)->SetDestination({5, 0, 5});
      // Objects kept across scene loads must still go when the engine does, so each steering gets
      // one of them beside an ordinary one.
      GameObject::DontDestroyOnLoad(MakeAgent({-5, 0, -5}, steering)->gameObject());
    }
    GameObject* block = GameObject::Create("block");
    // This places the obstacle in the gap beyond the wall's end at x = 12, which the route from z
    // = -5 to z = 5 has to use.
    block->transform()->SetPosition({15, 1, 0});
    block->AddComponent<NavMeshObstacle>();
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
  }
  EXPECT_EQ(NavigationSystem::Current(), nullptr);
  EXPECT_EQ(NavMesh::Current(), nullptr);

  Engine next;
  EXPECT_EQ(NavigationSystem::Current(), &next.navigation());
  EXPECT_EQ(AgentCount(), 0);
  EXPECT_EQ(NavMesh::Current(), nullptr);
  // This agent is made before any mesh exists. The build further down puts it on the new mesh
  // without a frame in between.
  NavMeshAgent* agent = MakeAgent({0, 0, 0}, AgentSteering::Crowd);
  EXPECT_FALSE(agent->isOnNavMesh());  // the last engine's mesh is gone
  ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(AgentCount(), 1);
}

TEST(NavigationSystem, AgentsLeaveWhenTheirObjectGoesAndRejoinWhenItComesBack) {
  struct Case {
    const char* name;
    std::function<void(NavMeshAgent*)> leave;
    std::function<void(NavMeshAgent*)> comeBack;
  };
  const Case cases[] = {
      {"object deactivated", [](NavMeshAgent* a) { a->gameObject()->SetActive(false); },
       [](NavMeshAgent* a) { a->gameObject()->SetActive(true); }},
      {"agent disabled", [](NavMeshAgent* a) { a->SetEnabled(false); }, [](NavMeshAgent* a) { a->SetEnabled(true); }},
      {"object destroyed", [](NavMeshAgent* a) { GameObject::Destroy(a->gameObject()); }, nullptr},
  };
  for (AgentSteering steering : {AgentSteering::Crowd, AgentSteering::FlowField}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Engine engine;
      ASSERT_TRUE(NavMesh::Build(NavTestLevels::OpenGround()).ok());
      NavMeshAgent* kept = MakeAgent({-5, 0, 0}, steering);
      NavMeshAgent* agent = MakeAgent({5, 0, 0}, steering);
      agent->SetDestination({5, 0, 10});
      EXPECT_EQ(AgentCount(), 2);
      // Over and over, as pooled objects are: the crowd never fills up with stale agents.
      for (int round = 0; round < 3; ++round) {
        c.leave(agent);
        // Destroy takes effect only at the end of a frame, so the count is read after one has run.
        engine.Frame(kFrame);
        EXPECT_EQ(AgentCount(), 1);
        // The destroyed agent has no way back and its pointer is no longer valid, so the loop
        // stops before using it again.
        if (!c.comeBack) break;
        c.comeBack(agent);
        EXPECT_EQ(AgentCount(), 2);
        EXPECT_TRUE(agent->isOnNavMesh());
        engine.Frame(kFrame);
      }
      EXPECT_TRUE(kept->isOnNavMesh());
    }
  }
}

}  // namespace
