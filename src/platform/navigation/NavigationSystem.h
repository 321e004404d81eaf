#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/AgentDisc.h"
#include "platform/navigation/CrowdSimulation.h"
#include "platform/navigation/FlowFieldSimulation.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuildStatus.h"
#include "platform/object/EngineSystem.h"

class NavMeshAgent;
class NavMeshData;
class NavMeshObstacle;

// Navigation for an engine, which owns it: the current navigation mesh, the agents walking on it
// and the obstacles carving it. Its part of the frame comes right after Update:
//   obstacles open, move or close their holes -> changed tiles are rebuilt (a few per frame) ->
//   agents moved from outside are placed where they were put -> crowd agents step ->
//   flow-field agents step -> transforms are written.
class NavigationSystem : public EngineSystem {
 public:
  // The current engine's system; nullptr when no engine runs.
  static NavigationSystem* Current();

  NavigationSystem();
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;
  ~NavigationSystem() override;

  // Builds a mesh and makes it current (agents and obstacles move over to it). A failed build
  // leaves no mesh; the status says why.
  NavMeshBuildStatus BuildNavMesh(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
  void ClearNavMesh();
  NavMeshData* navMesh() const { return _navMesh.get(); }
  // Applies every pending obstacle change to the mesh at once (level loading, tests).
  void FlushObstacles();

  int crowdAgentCount() const { return _crowd.agentCount(); }
  int flowFieldAgentCount() const { return _flowField.agentCount(); }
  int flowFieldCount() const { return _flowField.fieldCount(); }

  void OnAfterUpdate(float gameDelta) override;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;

  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  void ChangeSteering(NavMeshAgent* agent);
  bool WarpAgent(NavMeshAgent* agent, Vector3 position);
  void AddObstacle(NavMeshObstacle* obstacle);
  void RemoveObstacle(NavMeshObstacle* obstacle);
  // Takes a hole out of the mesh, now or (when the tile cache is busy) in a later frame.
  void RemoveCarving(uint32_t ref);

  AgentSimulation& SimulationFor(const NavMeshAgent& agent);
  bool Place(NavMeshAgent* agent, Vector3 position);
  void Unplace(NavMeshAgent* agent);
  void UnplaceAll();
  void PlaceMovedAgents();
  void UpdateObstacles(float dt);
  void Detach();

  std::unique_ptr<NavMeshData> _navMesh;
  CrowdSimulation _crowd;
  FlowFieldSimulation _flowField;
  std::vector<AgentDisc> _crowdDiscs;
  std::vector<NavMeshAgent*> _agents;  // every enabled agent
  std::vector<NavMeshObstacle*> _obstacles;
  std::vector<uint32_t> _pendingRemovals;
};
