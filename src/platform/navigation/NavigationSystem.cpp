/*
 * Owns the mesh and keeps the two agent simulations, the agents and the obstacles in step with it.
 * Agents and obstacles register here and store their own slot in the list, which makes removal a
 * constant-time swap with the last entry. An agent can be registered without being placed, when
 * there is no mesh or the simulation turns its position down. Each frame runs obstacles, tile
 * rebuilds, agents moved from outside and then the simulation steps, so agents walk on the mesh as
 * it stands after this frame's rebuilds.
 */
#include "platform/navigation/NavigationSystem.h"

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/object/Engine.h"
#include "platform/object/Transform.h"

namespace {

// Bounds the flush loop, so it ends even if the mesh does not report itself up to date.
constexpr int kFlushPasses = 64;
constexpr int kFlushTilesPerPass = 1 << 16;

}  // namespace

NavigationSystem* NavigationSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->navigation() : nullptr;
}

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() { Detach(); }

// Agents leave their simulations first, and the simulations let go of the mesh before it is
// destroyed. Resetting the registry indices makes a later removal of an agent or obstacle return
// early.
void NavigationSystem::Detach() {
  UnplaceAll();
  for (NavMeshAgent* agent : _agents) agent->_registryIndex = -1;
  _agents.clear();
  for (NavMeshObstacle* obstacle : _obstacles) {
    obstacle->_ref = 0;
    obstacle->_registryIndex = -1;
  }
  _obstacles.clear();
  _pendingRemovals.clear();
  _crowd.Reset(nullptr);
  _flowField.Reset(nullptr);
  _navMesh.reset();
}

NavMeshBuildStatus NavigationSystem::BuildNavMesh(const NavMeshBuildInput& input,
                                                  const NavMeshBuildSettings& settings) {
  ClearNavMesh();
  auto mesh = std::make_unique<NavMeshData>();
  NavMeshBuildStatus status = mesh->Build(input, settings);
  if (!status.ok()) {
    Debug::LogError("navigation: building the mesh failed: " + status.reason);
    return status;
  }
  _navMesh = std::move(mesh);
  _crowd.Reset(_navMesh.get());
  _flowField.Reset(_navMesh.get());
  // Obstacles need no such loop: ClearNavMesh marked them as fresh, so their next Tick asks for
  // holes in the new mesh.
  for (NavMeshAgent* agent : _agents) Place(agent, agent->transform()->position());
  return status;
}

void NavigationSystem::ClearNavMesh() {
  UnplaceAll();
  for (NavMeshObstacle* obstacle : _obstacles) {
    // The reference belongs to the mesh being dropped, so it is forgotten without a removal
    // request. The fresh flag lets the hole reopen without waiting for the object to stand still.
    obstacle->_ref = 0;
    obstacle->_freshlyEnabled = true;
    obstacle->_refused = false;
  }
  _pendingRemovals.clear();
  _crowd.Reset(nullptr);
  _flowField.Reset(nullptr);
  _navMesh.reset();
}

AgentSimulation& NavigationSystem::SimulationFor(const NavMeshAgent& agent) {
  if (agent.steering() == AgentSteering::FlowField) return _flowField;
  return _crowd;
}

// Fails without a mesh or when the simulation refuses the position, leaving the agent registered
// but unplaced. On success a remembered destination is passed on, which is how agents keep their
// goal across a rebuild or a change of steering.
bool NavigationSystem::Place(NavMeshAgent* agent, Vector3 position) {
  agent->_writtenPosition = agent->transform()->position();
  if (!_navMesh) return false;
  AgentSimulation& simulation = SimulationFor(*agent);
  const int index = simulation.Add(agent, position);
  if (index < 0) return false;
  agent->_simulation = &simulation;
  agent->_simulationIndex = index;
  if (agent->_updatePosition) {
    agent->transform()->SetPosition(simulation.Position(index));
    // Read back from the transform, so the record matches what the transform reports.
    agent->_writtenPosition = agent->transform()->position();
  }
  if (agent->_hasDestination) simulation.SetDestination(index, agent->_destination);
  return true;
}

void NavigationSystem::Unplace(NavMeshAgent* agent) {
  if (!agent->_simulation) return;
  agent->_simulation->Remove(agent->_simulationIndex);
  agent->_simulation = nullptr;
  agent->_simulationIndex = -1;
}

void NavigationSystem::UnplaceAll() {
  for (NavMeshAgent* agent : _agents) Unplace(agent);
}

void NavigationSystem::AddAgent(NavMeshAgent* agent) {
  MainThread::Assert();
  if (agent->_registryIndex >= 0) return;
  agent->_registryIndex = static_cast<int>(_agents.size());
  _agents.push_back(agent);
  Place(agent, agent->transform()->position());
}

void NavigationSystem::RemoveAgent(NavMeshAgent* agent) {
  MainThread::Assert();
  const int index = agent->_registryIndex;
  if (index < 0 || index >= static_cast<int>(_agents.size()) || _agents[static_cast<std::size_t>(index)] != agent)
    return;
  Unplace(agent);
  // The last agent fills the gap: removing slot 1 of 4 moves the agent in slot 3 to slot 1. If the
  // agent is itself the last, the -1 written at the end wins, so that write must stay last.
  NavMeshAgent* last = _agents.back();
  _agents[static_cast<std::size_t>(index)] = last;
  last->_registryIndex = index;
  _agents.pop_back();
  agent->_registryIndex = -1;
}

// Expects the agent's steering to be changed already. Unplace uses the stored simulation pointer
// and so still reaches the old one, while Place picks the new one. The position has to be read
// before Unplace clears the index.
void NavigationSystem::ChangeSteering(NavMeshAgent* agent) {
  if (agent->_registryIndex < 0 || !agent->_simulation) return;
  const Vector3 position = agent->_simulation->Position(agent->_simulationIndex);
  Unplace(agent);
  Place(agent, position);
}

bool NavigationSystem::WarpAgent(NavMeshAgent* agent, Vector3 position) {
  MainThread::Assert();
  if (!_navMesh || agent->_registryIndex < 0) return false;
  if (agent->_simulation) {
    // A refused warp leaves the destination as it was; a successful one drops it.
    if (!agent->_simulation->Warp(agent->_simulationIndex, position)) return false;
    agent->_hasDestination = false;
  } else {
    const bool hadDestination = agent->_hasDestination;
    // Cleared before Place, which would otherwise send the old destination to the simulation.
    agent->_hasDestination = false;
    if (!Place(agent, position)) {
      agent->_hasDestination = hadDestination;
      return false;
    }
  }
  if (agent->_updatePosition) {
    agent->transform()->SetPosition(agent->_simulation->Position(agent->_simulationIndex));
    agent->_writtenPosition = agent->transform()->position();
  }
  return true;
}

void NavigationSystem::AddObstacle(NavMeshObstacle* obstacle) {
  MainThread::Assert();
  if (obstacle->_registryIndex >= 0) return;
  obstacle->_registryIndex = static_cast<int>(_obstacles.size());
  _obstacles.push_back(obstacle);
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle* obstacle) {
  MainThread::Assert();
  const int index = obstacle->_registryIndex;
  if (index < 0 || index >= static_cast<int>(_obstacles.size()) ||
      _obstacles[static_cast<std::size_t>(index)] != obstacle)
    return;
  // Must come before the obstacle forgets its reference, or the hole would stay in the mesh with
  // nobody to close it.
  if (obstacle->_ref != 0) RemoveCarving(obstacle->_ref);
  obstacle->_ref = 0;
  NavMeshObstacle* last = _obstacles.back();
  _obstacles[static_cast<std::size_t>(index)] = last;
  last->_registryIndex = index;
  _obstacles.pop_back();
  obstacle->_registryIndex = -1;
}

void NavigationSystem::RemoveCarving(uint32_t ref) {
  if (!_navMesh) return;
  if (_navMesh->RemoveObstacle(ref) == NavMeshObstacleRequest::Busy) _pendingRemovals.push_back(ref);
}

// Needs a mesh, which both callers check. Queued removals are retried before the obstacles tick,
// so old holes get their turn ahead of new requests.
void NavigationSystem::UpdateObstacles(float dt) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _pendingRemovals.size(); ++i) {
    // After the first busy answer the rest are kept unasked and in order: with 7, 8, 9 queued and
    // 8 busy, 8 and 9 remain.
    if (kept == 0 && _navMesh->RemoveObstacle(_pendingRemovals[i]) != NavMeshObstacleRequest::Busy) continue;
    _pendingRemovals[kept++] = _pendingRemovals[i];
  }
  _pendingRemovals.resize(kept);
  for (NavMeshObstacle* obstacle : _obstacles) obstacle->Tick(*this, *_navMesh, dt);
}

void NavigationSystem::FlushObstacles() {
  if (!_navMesh) return;
  for (int pass = 0; pass < kFlushPasses; ++pass) {
    // No time passes here, so an obstacle still waiting to count as stationary gets no closer to
    // carving.
    UpdateObstacles(0.0f);
    bool upToDate = false;
    if (_navMesh->UpdateTiles(kFlushTilesPerPass, upToDate) > 0) _flowField.MeshChanged();
    if (upToDate && _pendingRemovals.empty()) break;
  }
}

// Unlike WarpAgent, this keeps the destination and sets it again after the warp. An agent moved to
// where the simulation cannot put it is unplaced, and gets another try when it is next moved from
// outside.
void NavigationSystem::PlaceMovedAgents() {
  for (NavMeshAgent* agent : _agents) {
    if (!agent->_updatePosition || !agent->MovedExternally()) continue;
    const Vector3 position = agent->transform()->position();
    if (!agent->_simulation) {
      Place(agent, position);
      continue;
    }
    AgentSimulation* simulation = agent->_simulation;
    const int index = agent->_simulationIndex;
    if (simulation->Warp(index, position)) {
      if (agent->_hasDestination) simulation->SetDestination(index, agent->_destination);
      agent->_writtenPosition = position;
    } else {
      Unplace(agent);
      agent->_writtenPosition = position;
    }
  }
}

void NavigationSystem::OnAfterUpdate(float gameDelta) {
  if (!_navMesh) return;
  UpdateObstacles(gameDelta);
  bool upToDate = false;
  if (_navMesh->UpdateTiles(_navMesh->settings().maxTileRebuildsPerFrame, upToDate) > 0) _flowField.MeshChanged();
  PlaceMovedAgents();
  // With time stopped, obstacles and moved agents are still handled, but nobody walks.
  if (gameDelta <= 0.0f) return;
  _crowd.Step(gameDelta);
  if (_flowField.agentCount() > 0) {
    // Collected after the crowd has stepped, so flow-field agents avoid the crowd where it stands
    // now.
    _crowdDiscs.clear();
    _crowd.CollectDiscs(_crowdDiscs);
    _flowField.SetOtherAgents(&_crowdDiscs);
    _flowField.Step(gameDelta);
  }
}
