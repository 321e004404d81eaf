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
#include "platform/object/Behaviour.h"
#include "platform/object/EngineSystem.h"

class Engine;
class NavMeshAgent;
class NavMeshData;
class NavMeshObstacle;

// Navigation for the running engine: the current navigation mesh, the agents walking on it and
// the obstacles carving it. It lives on a hidden object that survives scene loads, so it goes
// away with the engine; it joins the frame right after Update:
//   obstacles open, move or close their holes -> changed tiles are rebuilt (a few per frame) ->
//   agents moved from outside are placed where they were put -> crowd agents step ->
//   flow-field agents step -> transforms are written.
class NavigationSystem : public Behaviour, public EngineSystem {
 public:
  // The running engine's system, created on first use; nullptr when no engine runs.
  static NavigationSystem* Instance();
  // The running engine's system if it exists.
  static NavigationSystem* Current();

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

  void Awake() override;
  void OnDestroy() override;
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

  static inline NavigationSystem* s_current = nullptr;
  NavigationSystem* _previous = nullptr;
  Engine* _engine = nullptr;

  std::unique_ptr<NavMeshData> _navMesh;
  CrowdSimulation _crowd;
  FlowFieldSimulation _flowField;
  std::vector<AgentDisc> _crowdDiscs;
  std::vector<NavMeshAgent*> _agents;  // every enabled agent
  std::vector<NavMeshObstacle*> _obstacles;
  std::vector<uint32_t> _pendingRemovals;
};
