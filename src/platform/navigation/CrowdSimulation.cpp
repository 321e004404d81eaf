/*
 * Runs navigation agents on a Detour crowd and adds arrival, braking and cheap destination changes
 * on top. An agent's index is its crowd index and also selects its Record, while _active lists the
 * indices in use without gaps. Requests only set targets; Step lets the crowd plan and move, then
 * judges arrival and writes poses. Arrival and braking act through the maximum speed that
 * FillParams derives from the record, so a change to either needs ApplySettings to reach the
 * crowd. Without a crowd, Add returns -1 and Step does nothing.
 */
#include "platform/navigation/CrowdSimulation.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/detail/NavMeshDetour.h"

namespace {

constexpr int kMaxFilters = DT_CROWD_MAX_QUERY_FILTER_TYPE;
// Size of the corner buffer RemainingDistance keeps on the stack; a path with more corners is
// measured only up to this many.
constexpr int kMaxStraightPath = 256;
// A destination this close to the last one asks for nothing new.
constexpr float kSameDestinationSqr = 1e-4f;
// A destination this close to the current path end slides the end along the mesh instead of
// searching anew, as long as the slide reaches it.
constexpr float kSlideReach = 1.5f;
// How far the slid end may lie from the requested point, on the ground plane, and still count as
// having reached it.
constexpr float kSlideTolerance = 0.05f;
// After the path end has slid this far in total, the next change searches a fresh path.
constexpr float kSlideBeforeSearch = 12.0f;
// The path end counts as reached this close even with no stopping distance.
constexpr float kArrivalTolerance = 0.05f;
// An arrived agent walks again once pushed this much beyond its stopping distance.
constexpr float kResumeMargin = 0.1f;
// Search box around a destination for the mesh point to head for.
constexpr float kDestinationSearch[3] = {5.0f, 4.0f, 5.0f};

Vector3 FromPtr(const float* p) { return {p[0], p[1], p[2]}; }

// Ignores height, so slopes and steps do not count towards the distance.
float Distance2D(const float* a, const float* b) {
  float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

CrowdSimulation::CrowdSimulation() = default;

// Resetting to no mesh frees the crowd, which this class owns; the mesh is only pointed to.
CrowdSimulation::~CrowdSimulation() { Reset(nullptr); }

void CrowdSimulation::Reset(NavMeshData* mesh) {
  for (int index : _active) _records[static_cast<std::size_t>(index)] = Record{};
  _active.clear();
  if (_crowd) dtFreeCrowd(_crowd);
  _crowd = nullptr;
  _mesh = mesh;
  // The filters live inside the crowd just freed, so the masks that index them must be forgotten
  // too.
  _filterCount = 0;
  if (!mesh) return;

  const NavMeshBuildSettings& settings = mesh->settings();
  _crowd = dtAllocCrowd();
  if (!_crowd || !_crowd->init(settings.maxAgents, settings.maxAgentRadius, NavMeshDetour::Mesh(*mesh))) {
    Debug::LogError("navigation: the crowd could not be set up; crowd agents will not move");
    if (_crowd) dtFreeCrowd(_crowd);
    // A null crowd is the sign of failed setup that Add and Step test.
    _crowd = nullptr;
    return;
  }
  _records.assign(static_cast<std::size_t>(settings.maxAgents), Record{});
  _active.reserve(static_cast<std::size_t>(settings.maxAgents));

  // Avoidance qualities Low, Medium, Good, High as configurations 0..3.
  struct Quality {
    float velocityBias;
    unsigned char divisions, rings, depth;
  };
  constexpr Quality kQualities[4] = {{0.5f, 5, 2, 1}, {0.5f, 5, 2, 2}, {0.5f, 7, 2, 3}, {0.5f, 7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    // Each configuration starts from number 0 for the fields not set here. Pass 0 overwrites
    // number 0 itself, but only in the four fields that the later passes set again.
    dtObstacleAvoidanceParams params = *_crowd->getObstacleAvoidanceParams(0);
    params.velBias = kQualities[i].velocityBias;
    params.adaptiveDivs = kQualities[i].divisions;
    params.adaptiveRings = kQualities[i].rings;
    params.adaptiveDepth = kQualities[i].depth;
    _crowd->setObstacleAvoidanceParams(i, &params);
  }
}

// Agents with equal masks share one filter. A mask keeps its filter until Reset, even after its
// last agent leaves, so the limit counts the distinct masks seen since then, not those in use.
int CrowdSimulation::FilterFor(int areaMask) {
  for (int i = 0; i < _filterCount; ++i)
    if (_filterMasks[i] == areaMask) return i;
  if (_filterCount == kMaxFilters) {
    Debug::LogWarning("navigation: more than 16 different agent area masks; using the first");
    return 0;
  }
  _filterMasks[_filterCount] = areaMask;
  NavMeshDetour::MakeFilter(areaMask, *_crowd->getEditableFilter(_filterCount));
  return _filterCount++;
}

void CrowdSimulation::FillParams(const NavMeshAgent& agent, const Record& record, dtCrowdAgentParams& params) {
  params = dtCrowdAgentParams{};
  const float maxRadius = _mesh->settings().maxAgentRadius;
  // The crowd was initialised for radii up to maxAgentRadius, so larger agents are narrowed to it.
  params.radius = std::min(agent.radius(), maxRadius);
  params.height = agent.height();
  params.maxAcceleration = agent.acceleration();
  // A stopped or arrived agent stays in the crowd at speed 0, so the others still steer around it
  // and its target is kept. Otherwise the braking limit from UpdateArrival caps the agent's own
  // speed.
  params.maxSpeed = (agent.isStopped() || record.arrived) ? 0.0f : std::min(agent.speed(), record.speedLimit);
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  // Detour pushes every pair apart equally; priority shows in how eagerly an agent steers
  // away from others (0 barely, 99 the most).
  params.separationWeight = 4.0f * static_cast<float>(agent.avoidancePriority()) / 99.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (agent.obstacleAvoidanceType() != ObstacleAvoidanceType::None) {
    params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Value 1 selects configuration 0, the first of the four Reset sets up; None leaves the
    // avoidance flag off.
    params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(agent.obstacleAvoidanceType()) - 1);
  }
  params.queryFilterType = static_cast<unsigned char>(FilterFor(agent.areaMask()));
}

int CrowdSimulation::Add(NavMeshAgent* agent, Vector3 position) {
  if (!_crowd) return -1;
  dtCrowdAgentParams params;
  Record record;
  FillParams(*agent, record, params);
  int index = _crowd->addAgent(&position.x, &params);
  if (index < 0) {
    Debug::LogWarning("navigation: the crowd is full; an agent stays off the mesh");
    return -1;
  }
  // The crowd accepts an agent even when it finds no mesh near the position, but marks it invalid.
  // Removing it at once gives the slot back.
  if (_crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
    _crowd->removeAgent(index);
    return -1;
  }
  record.agent = agent;
  record.appliedMaxSpeed = params.maxSpeed;
  record.activeSlot = static_cast<int>(_active.size());
  _records[static_cast<std::size_t>(index)] = record;
  _active.push_back(index);
  return index;
}

void CrowdSimulation::Remove(int index) {
  Record& record = _records[static_cast<std::size_t>(index)];
  int slot = record.activeSlot;
  int last = _active.back();
  // The last entry fills the gap, so removal takes constant time but changes the order: removing 4
  // from {4, 7, 9} leaves {9, 7}, and agent 9's activeSlot becomes 0. The record is cleared only
  // after this, because the removed agent may itself be the last.
  _active[static_cast<std::size_t>(slot)] = last;
  _records[static_cast<std::size_t>(last)].activeSlot = slot;
  _active.pop_back();
  record = Record{};
  _crowd->removeAgent(index);
}

void CrowdSimulation::ApplySettings(int index) {
  Record& record = _records[static_cast<std::size_t>(index)];
  dtCrowdAgentParams params;
  // The record's arrived and speedLimit feed the new maximum speed, so callers set them before
  // calling this.
  FillParams(*record.agent, record, params);
  record.appliedMaxSpeed = params.maxSpeed;
  _crowd->updateAgentParameters(index, &params);
}

bool CrowdSimulation::RequestPath(int index, Vector3 destination) {
  Record& record = _records[static_cast<std::size_t>(index)];
  const dtCrowdAgent* agent = _crowd->getAgent(index);
  const dtQueryFilter* filter = _crowd->getFilter(agent->params.queryFilterType);
  dtPolyRef ref = 0;
  Vector3 nearest;
  // Snaps the destination to the nearest mesh point the agent's filter accepts; ref stays 0 when
  // the search box holds none.
  NavMeshDetour::Query(*_mesh)->findNearestPoly(&destination.x, kDestinationSearch, filter, &ref, &nearest.x);
  if (!ref) return false;
  // This only files the request. The path is worked out in later crowd updates, and PathPending is
  // true until then.
  if (!_crowd->requestMoveTarget(index, ref, &nearest.x)) return false;
  // A fresh search gives a new route, so the allowance for sliding its end starts again.
  record.slid = 0.0f;
  return true;
}

bool CrowdSimulation::SetDestination(int index, Vector3 destination) {
  Record& record = _records[static_cast<std::size_t>(index)];
  // The comparison is with the last accepted destination, so small moves add up: a target creeping
  // along is ignored until it is 0.01 units from that point.
  if (record.hasRequest && (destination - record.requested).sqrMagnitude() < kSameDestinationSqr) return true;
  record.remainingStep = 0;
  dtCrowdAgent* agent = _crowd->getEditableAgent(index);

  // Slide the end of a path that is ready rather than search again.
  const float reach = Distance2D(&destination.x, agent->targetPos);
  // Sliding suits a target that moves a little on each call, as in a chase. The route behind the
  // end is not searched again and may stop being the shortest, so the total is limited: at 0.5
  // units per call, 24 slides fit within 12 units and the next call searches.
  if (record.hasRequest && agent->targetState == DT_CROWDAGENT_TARGET_VALID && !agent->targetReplan &&
      reach <= kSlideReach && record.slid + reach <= kSlideBeforeSearch) {
    const dtQueryFilter* filter = _crowd->getFilter(agent->params.queryFilterType);
    // The slide follows the mesh surface and can stop at an edge, so success also requires that it
    // ended close to the point asked for. Otherwise the full search below takes over.
    if (agent->corridor.moveTargetPosition(&destination.x, NavMeshDetour::Query(*_mesh), filter) &&
        Distance2D(agent->corridor.getTarget(), &destination.x) <= kSlideTolerance) {
      // The crowd replans from its own targetPos and targetRef, so they must match the corridor's
      // new end.
      dtVcopy(agent->targetPos, agent->corridor.getTarget());
      agent->targetRef = agent->corridor.getLastPoly();
      record.requested = destination;
      record.slid += reach;
      // The arrived flag is left alone here; UpdateArrival clears it once the end has moved more
      // than kResumeMargin beyond the stopping distance.
      return true;
    }
  }
  if (!RequestPath(index, destination)) return false;
  record.requested = destination;
  record.hasRequest = true;
  // Arrival set the maximum speed to 0, so without this the agent would get a path and stand
  // still.
  if (record.arrived) {
    record.arrived = false;
    ApplySettings(index);
  }
  return true;
}

void CrowdSimulation::ResetPath(int index) {
  Record& record = _records[static_cast<std::size_t>(index)];
  _crowd->resetMoveTarget(index);
  record.hasRequest = false;
  // The agent no longer has an end to stand on, so its normal speed is restored for the next
  // request.
  if (record.arrived) {
    record.arrived = false;
    ApplySettings(index);
  }
}

bool CrowdSimulation::Warp(int index, Vector3 position) {
  dtCrowdAgent* agent = _crowd->getEditableAgent(index);
  const dtQueryFilter* filter = _crowd->getFilter(agent->params.queryFilterType);
  dtPolyRef ref = 0;
  Vector3 nearest;
  // Searches the same box the crowd uses when adding an agent. If no mesh is found, the agent
  // keeps its place and path.
  NavMeshDetour::Query(*_mesh)->findNearestPoly(&position.x, _crowd->getQueryHalfExtents(), filter, &ref, &nearest.x);
  if (!ref) return false;
  _crowd->resetMoveTarget(index);
  // Resets the agent in place, keeping its index and settings. The corridor, boundary, neighbours
  // and corners all describe the old place, and keeping any of them would steer the agent by
  // geometry it has left.
  agent->corridor.reset(ref, &nearest.x);
  agent->boundary.reset();
  agent->partial = false;
  agent->topologyOptTime = 0.0f;
  agent->targetReplanTime = 0.0f;
  agent->nneis = 0;
  agent->ncorners = 0;
  agent->desiredSpeed = 0.0f;
  dtVset(agent->dvel, 0, 0, 0);
  dtVset(agent->nvel, 0, 0, 0);
  dtVset(agent->vel, 0, 0, 0);
  dtVcopy(agent->npos, &nearest.x);
  agent->state = DT_CROWDAGENT_STATE_WALKING;
  Record& record = _records[static_cast<std::size_t>(index)];
  // Warping drops the destination; the caller must set it again for the agent to walk on.
  record.hasRequest = false;
  record.remainingStep = 0;
  if (record.arrived) {
    record.arrived = false;
    ApplySettings(index);
  }
  return true;
}

void CrowdSimulation::Move(int index, Vector3 offset) {
  _records[static_cast<std::size_t>(index)].remainingStep = 0;
  dtCrowdAgent* agent = _crowd->getEditableAgent(index);
  // Agents in other states, such as crossing an off-mesh link, are placed by the crowd itself.
  if (agent->state != DT_CROWDAGENT_STATE_WALKING) return;
  const dtQueryFilter* filter = _crowd->getFilter(agent->params.queryFilterType);
  Vector3 target = FromPtr(agent->npos) + offset;
  // The corridor moves along the mesh and stops at its edges, so the agent takes the corridor's
  // position, not the raw target. This also keeps npos and the corridor in step.
  if (agent->corridor.movePosition(&target.x, NavMeshDetour::Query(*_mesh), filter))
    dtVcopy(agent->npos, agent->corridor.getPos());
}

Vector3 CrowdSimulation::Position(int index) const { return FromPtr(_crowd->getEditableAgent(index)->npos); }

Vector3 CrowdSimulation::Velocity(int index) const { return FromPtr(_crowd->getEditableAgent(index)->vel); }

bool CrowdSimulation::HasPath(int index) const {
  const dtCrowdAgent* agent = _crowd->getEditableAgent(index);
  // While the crowd replans, the agent still has its old corridor, so HasPath and PathPending can
  // both be true.
  return agent->targetState == DT_CROWDAGENT_TARGET_VALID || agent->targetReplan;
}

bool CrowdSimulation::PathPending(int index) const {
  unsigned char state = _crowd->getEditableAgent(index)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus CrowdSimulation::PathStatus(int index) const {
  const dtCrowdAgent* agent = _crowd->getEditableAgent(index);
  // A path still being searched also reports Invalid; check PathPending to tell it from a failed
  // one.
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return NavMeshPathStatus::Invalid;
  return agent->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

float CrowdSimulation::RemainingDistance(int index) {
  Record& record = _records[static_cast<std::size_t>(index)];
  const dtCrowdAgent* agent = _crowd->getEditableAgent(index);
  // No route exists yet to measure, so the straight line to the requested point stands in.
  if (PathPending(index)) return Vector3::Distance(FromPtr(agent->npos), record.requested);
  // 0 here means no path, not arrival, so callers need HasPath to tell the two apart.
  if (!HasPath(index)) return 0.0f;
  // The measured length is reused while remainingStep equals _stepCount, so repeated questions
  // between two steps cost one path query.
  if (record.remainingStep == _stepCount) return record.remaining;
  const dtPathCorridor& corridor = agent->corridor;
  float corners[kMaxStraightPath * 3];
  int count = 0;
  NavMeshDetour::Query(*_mesh)->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                                 corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                                 kMaxStraightPath);
  float distance = 0.0f;
  // The first corner is the start position, so the segments begin at 1.
  for (int i = 1; i < count; ++i) distance += dtVdist(corners + (i - 1) * 3, corners + i * 3);
  if (count == 0) distance = dtVdist(corridor.getPos(), corridor.getTarget());
  record.remaining = distance;
  record.remainingStep = _stepCount;
  return distance;
}

float CrowdSimulation::DistanceToEnd(const dtCrowdAgent& agent) {
  // The crowd keeps only the next few corners. Unless the last one is flagged as the end of the
  // path, the end is still further off and -1 says that its distance is unknown.
  if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1.0f;
  // The corner list does not include the agent's own position, so the first stretch is added
  // separately: with corners 3 and 7 units ahead on a line, the sum is 3 + 4 = 7.
  float distance = dtVdist(agent.npos, agent.cornerVerts);
  for (int i = 1; i < agent.ncorners; ++i)
    distance += dtVdist(agent.cornerVerts + (i - 1) * 3, agent.cornerVerts + i * 3);
  return distance;
}

// Tests whether the agent could stand on the end without overlapping a neighbour: two agents of
// radius 0.5 need their centres 1 unit apart. Only the neighbours the crowd gathered in its last
// update are looked at.
bool CrowdSimulation::EndIsFree(const dtCrowdAgent& agent, const float* end) {
  for (int i = 0; i < agent.nneis; ++i) {
    const dtCrowdAgent* other = _crowd->getAgent(agent.neis[i].idx);
    const float apart = agent.params.radius + other->params.radius;
    if (dtVdist2DSqr(other->npos, end) < apart * apart) return false;
  }
  return true;
}

// Decides whether the agent has arrived and how fast it may still go, from the corners the crowd
// update just left. The results apply from the next update on. Arriving within 0.05 and resuming
// only beyond 0.1 keeps an agent that is jostled at its end from switching back and forth.
void CrowdSimulation::UpdateArrival(int index, Record& record) {
  dtCrowdAgent* agent = _crowd->getEditableAgent(index);
  const NavMeshAgent& owner = *record.agent;
  bool arrived = record.arrived;
  float limit = kNoLimit;
  const float toEnd = agent->targetState == DT_CROWDAGENT_TARGET_VALID ? DistanceToEnd(*agent) : -1.0f;
  if (toEnd < 0.0f) {
    // An agent standing right on the end may have no corners left, so an unknown distance keeps
    // the arrived state as long as the target is valid. It never starts one.
    arrived = arrived && agent->targetState == DT_CROWDAGENT_TARGET_VALID;
  } else {
    const float stop = owner.stoppingDistance();
    const float left = toEnd - stop;
    if (!arrived && left <= kArrivalTolerance) {
      arrived = true;
      const float* end = agent->cornerVerts + (agent->ncorners - 1) * 3;
      // With a stopping distance the agent should rest short of the end, and an occupied end would
      // make two agents overlap, so neither case snaps.
      if (stop <= kArrivalTolerance && EndIsFree(*agent, end)) {
        // Close enough to stand exactly on the end.
        if (agent->corridor.movePosition(end, NavMeshDetour::Query(*_mesh),
                                         _crowd->getFilter(agent->params.queryFilterType)))
          dtVcopy(agent->npos, agent->corridor.getPos());
        // Clears the leftover speed so that the pose written this step shows the agent at rest.
        dtVset(agent->vel, 0, 0, 0);
      }
    } else if (arrived && left > kResumeMargin) {
      arrived = false;
    }
    // Brake so as to come to rest at the stopping distance.
    if (!arrived) {
      // From v * v = 2 * a * d: with acceleration 8 and 0.25 units left the limit is 2. The max
      // keeps the root from a negative distance.
      const float brake = std::sqrt(2.0f * owner.acceleration() * std::max(left, 0.0f));
      if (brake < owner.speed()) limit = brake;
    }
  }
  // The braking limit shrinks at every step, so small changes are ignored to spare the crowd an
  // update; at speed 3.5 the threshold is about 0.071. Setting or lifting the limit always counts
  // as a change.
  const bool limitChanged = (limit == kNoLimit) != (record.speedLimit == kNoLimit) ||
                            std::fabs(limit - record.speedLimit) > 0.02f * owner.speed() + 1e-3f;
  if (arrived != record.arrived || limitChanged) {
    record.arrived = arrived;
    record.speedLimit = limit;
    ApplySettings(index);
  }
}

void CrowdSimulation::Step(float dt) {
  // A paused frame does not raise _stepCount, so remaining distances already measured stay in use.
  if (!_crowd || _active.empty() || dt <= 0.0f) return;
  ++_stepCount;
  _crowd->update(dt, nullptr);
  for (int index : _active) {
    Record& record = _records[static_cast<std::size_t>(index)];
    // Runs before the pose is written, so a snap onto the path end shows in the same frame.
    UpdateArrival(index, record);
    const dtCrowdAgent* agent = _crowd->getAgent(index);
    record.agent->WritePose(FromPtr(agent->npos), FromPtr(agent->vel), dt);
  }
}

// Appends to out without clearing it, so one list can gather discs from several places. The radius
// is the one the crowd uses, after the limit in FillParams.
void CrowdSimulation::CollectDiscs(std::vector<AgentDisc>& out) const {
  for (int index : _active) {
    const dtCrowdAgent* agent = _crowd->getAgent(index);
    out.push_back({FromPtr(agent->npos), agent->params.radius});
  }
}
