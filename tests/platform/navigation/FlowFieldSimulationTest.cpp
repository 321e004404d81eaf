/*
 * Two identical crowds are stepped side by side, one with a threading threshold it never reaches
 * and one with a threshold of 1, and must agree exactly after each frame. Agents are added to the
 * simulation directly and moved by its Step, without running engine frames. The comparison covers
 * both the simulation's own state and the transforms written from it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/navigation/FlowFieldSimulation.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavTestLevels.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A crowd squeezing through the gap in the wall while another stands around a point on its own
// side: neighbours push each other, some agents arrive and settle, and the stopped ones are
// walked around.
struct Crowd {
  FlowFieldSimulation simulation;
  std::vector<NavMeshAgent*> agents;
  std::vector<int> indices;

  Crowd(NavMeshData& mesh, int threadingThreshold) {
    simulation.Reset(&mesh);
    simulation.SetThreadingThreshold(threadingThreshold);
    for (int i = 0; i < 400; ++i) {
      // Forty columns and ten rows, 0.9 apart, fill x from -18 to 17.1 and z from -2 to -10.1, all
      // on the south side of the wall.
      const float x = -18.0f + 0.9f * static_cast<float>(i % 40);
      const float z = -2.0f - 0.9f * static_cast<float>(i / 40);
      GameObject* go = GameObject::Create("agent");
      go->transform()->SetPosition({x, 0, z});
      auto* agent = go->AddComponent<NavMeshAgent>();
      agent->SetSpeed(2.5f + 0.5f * static_cast<float>(i % 5));
      agent->SetAcceleration(12.0f);
      agent->SetAvoidancePriority(i % 7 * 10);
      agent->SetRadius(i % 3 == 0 ? 0.6f : 0.4f);
      agent->SetStopped(i % 23 == 0);
      const int index = simulation.Add(agent, {x, 0, z});
      // Skipping a refused agent keeps agents and indices in step, so entry i of both belongs to
      // the same one; the test then asserts that all 400 were taken.
      if (index < 0) continue;
      simulation.SetDestination(index, i % 2 == 0 ? Vector3{15, 0, 6} : Vector3{-8, 0, -8});
      agents.push_back(agent);
      indices.push_back(index);
    }
  }
};

TEST(FlowFieldSimulation, ThreadedStepMovesEveryAgentAsOneThreadDoes) {
  Engine engine;
  NavMeshData mesh;
  ASSERT_TRUE(mesh.Build(NavTestLevels::WallWithGap(), NavMeshBuildSettings{}).ok());
  // Both crowds are declared after the engine and the mesh, so they are destroyed before them.
  Crowd single(mesh, INT_MAX), threaded(mesh, 1);
  ASSERT_EQ(single.indices.size(), 400u);
  ASSERT_EQ(threaded.indices, single.indices);
  for (int frame = 0; frame < 240; ++frame) {
    SCOPED_TRACE(frame);
    single.simulation.Step(kFrame);
    threaded.simulation.Step(kFrame);
    for (std::size_t i = 0; i < single.indices.size(); ++i) {
      const int index = single.indices[i];
      const Vector3 p = single.simulation.Position(index), q = threaded.simulation.Position(index);
      const Vector3 v = single.simulation.Velocity(index), w = threaded.simulation.Velocity(index);
      // Equality is exact on purpose: a tolerance would hide a result that depends on the order in
      // which threads run, and small differences grow from frame to frame.
      ASSERT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z && v.x == w.x && v.z == w.z) << "agent " << i;
      const Vector3 written = single.agents[i]->transform()->position();
      const Vector3 threadedWritten = threaded.agents[i]->transform()->position();
      ASSERT_TRUE(written.x == threadedWritten.x && written.z == threadedWritten.z) << "agent " << i;
    }
  }
  // The crowd did move, and some of it got through the gap.
  int through = 0;
  for (int index : single.indices) through += single.simulation.Position(index).z > 1.0f ? 1 : 0;
  // Without this the comparison would also pass for two crowds that stand still.
  EXPECT_GT(through, 10);
}

}  // namespace
