/*
 * Moves agents over a nav mesh by letting those with the same filter and nearby destinations share
 * one distance field instead of each searching for a path. SetDestination just joins an agent to a
 * field; the field is computed in the next steps. Step brings the graph and fields up to date,
 * takes a snapshot of where everyone stands, and then steers, separates and moves each agent, on
 * worker threads when there are enough of them. In that last part an agent's record is written by
 * the thread stepping it, while neighbours are read from the snapshot. An index handed out by Add
 * stays the same until Remove, whereas places in _active shift.
 */
#include "platform/navigation/FlowFieldSimulation.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/WorkerPool.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/detail/NavMeshDetour.h"
#include "platform/object/Transform.h"

namespace {

// The warning text in JoinField quotes this number, so the two change together.
constexpr int kMaxFields = 32;
// Destinations this close share a field.
constexpr float kShareRadius = 1.0f;
// A goal moving less than this does not look its polygon up again.
constexpr float kLookUpDistanceSqr = 0.01f * 0.01f;
// Fields recomputed per frame at most (beyond those computed for the first time).
constexpr int kComputesPerFrame = 2;
// Portals string-pulled ahead of an agent.
constexpr int kLookAhead = 8;
// Steps a steering corner is kept at most before it is found again.
constexpr uint64_t kSteerInterval = 4;
// Portals string-pulled to measure the way left.
constexpr int kMaxPathPortals = 256;
// A corner nearer than this is passed: the agent aims at the next one.
constexpr float kMinCornerDistance = 0.1f;
// Way left, beyond the stopping distance, at which an agent counts as arrived.
constexpr float kArrivalTolerance = 0.05f;
// Wider than the arrival tolerance so that an agent does not flicker between standing and walking:
// with a stopping distance of 1 it arrives at 1.05 and sets off again beyond 1.10.
constexpr float kResumeMargin = 0.1f;
// Part of an overlap resolved per frame (the rest next frame, for calm crowds).
constexpr float kPushShare = 0.5f;
// Neighbours nearer than touching plus this count as in the way.
constexpr float kContactMargin = 0.05f;
// Part of the velocity into a touching neighbour that is given up when that one moves.
constexpr float kMovingYield = 0.3f;
// Room for the polygons crossed in one surface walk; the last one listed becomes the agent's
// polygon.
constexpr int kMaxVisited = 16;
// Neighbours tested at once before the contacts among them are resolved.
constexpr int kContactBatch = 32;
// Half extents of the box searched around a goal: 5 to each side, 4 up and down.
constexpr float kDestinationSearch[3] = {5.0f, 4.0f, 5.0f};
// Search nodes of a worker's query: its walks along the surface use Detour's own small pool.
constexpr int kWorkerQueryNodes = 64;
// Agents a thread steps before it takes the next run of them.
constexpr int kSlotsPerRun = 64;

// Twice the signed area of the triangle seen from above, 0 when the points are in line. With a at
// the origin and b at z = 1, a point c at x = 1 gives +1, which Funnel takes as the right-hand
// side.
float TriArea2D(Vector3 a, Vector3 b, Vector3 c) {
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float acx = c.x - a.x, acz = c.z - a.z;
  return acx * abz - abx * acz;
}

float Distance2DSqr(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Equal to within a millimetre's worth of units (0.001), ignoring height.
bool Same2D(Vector3 a, Vector3 b) { return Distance2DSqr(a, b) < 1e-6f; }

}  // namespace

FlowFieldSimulation::FlowFieldSimulation() = default;
FlowFieldSimulation::~FlowFieldSimulation() = default;

// The queries come from dtAllocNavMeshQuery, so they have to go back through Detour's own free
// function.
void FlowFieldSimulation::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// Forgets all agents and fields, so indices handed out earlier are void. With a null mesh the
// simulation stays empty: Add returns -1 and Step does nothing. Worker queries are kept;
// PrepareWorkers attaches them to the new mesh.
void FlowFieldSimulation::Reset(NavMeshData* mesh) {
  _mesh = mesh;
  _agents.clear();
  _free.clear();
  _active.clear();
  _fields.assign(kMaxFields, Field{});
  _filters.clear();
  _filterMasks.clear();
  _warnedFieldsFull = false;
  _graphStale = false;
  _graph.Clear();
  if (!mesh) return;
  _graph.Build(*mesh);
  const NavMeshBuildSettings& settings = mesh->settings();
  // Follows the agent's diameter but stays at 1 or above: a radius of 0.3 gives 1, a radius of 0.8
  // gives 1.6.
  _grid.Configure(_graph.boundsMin(), _graph.boundsMax(), std::max(1.0f, settings.agentRadius * 2.0f));
  _agents.reserve(static_cast<std::size_t>(settings.maxAgents));
  _active.reserve(static_cast<std::size_t>(settings.maxAgents));
}

// Keeps one filter per distinct area mask, so equal masks give equal indices and JoinField can
// compare filters by index. _filters and _filterMasks grow together, and entries stay until Reset,
// so an index held by an agent or field remains valid.
int FlowFieldSimulation::FilterFor(int areaMask) {
  for (std::size_t i = 0; i < _filterMasks.size(); ++i)
    if (_filterMasks[i] == areaMask) return static_cast<int>(i);
  _filterMasks.push_back(areaMask);
  _filters.emplace_back();
  NavMeshDetour::MakeFilter(areaMask, _filters.back());
  return static_cast<int>(_filters.size()) - 1;
}

// Has to run again whenever `arrived` changes, because a stopped or arrived agent is expressed as
// a maximum speed of 0, which FillGrid also reads to tell standing neighbours from moving ones.
void FlowFieldSimulation::CopySettings(Agent& agent) const {
  const NavMeshAgent& a = *agent.agent;
  agent.radius = std::min(a.radius(), _mesh->settings().maxAgentRadius);
  agent.maxSpeed = (a.isStopped() || agent.arrived) ? 0.0f : a.speed();
  agent.acceleration = a.acceleration();
  agent.stoppingDistance = a.stoppingDistance();
  // The 1 keeps the weight above zero for priority 0, so the division in KeepApart has a non-zero
  // sum. A higher priority number means giving way more.
  agent.giveWay = static_cast<float>(a.avoidancePriority() + 1);
}

// Places the agent on the nearest polygon its filter allows and returns -1 when there is no mesh
// or no such polygon in reach. Freed records are used first, so the indices of other agents do not
// change.
int FlowFieldSimulation::Add(NavMeshAgent* agent, Vector3 position) {
  if (!_mesh) return -1;
  const int filter = FilterFor(agent->areaMask());
  dtPolyRef ref = 0;
  Vector3 nearest;
  const Vector3 extents = _mesh->placementHalfExtents();
  NavMeshDetour::Query(*_mesh)->findNearestPoly(&position.x, &extents.x, &_filters[static_cast<std::size_t>(filter)],
                                                &ref, &nearest.x);
  if (!ref) return -1;
  int index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<int>(_agents.size());
    _agents.emplace_back();
  }
  Agent& a = _agents[static_cast<std::size_t>(index)];
  a = Agent{};
  a.agent = agent;
  a.position = nearest;
  a.ref = ref;
  a.poly = _graph.IndexOf(ref);
  a.filter = filter;
  a.activeSlot = static_cast<int>(_active.size());
  CopySettings(a);
  _active.push_back(index);
  return index;
}

void FlowFieldSimulation::Remove(int index) {
  // Comes before the record is wiped, as the field index in it is needed to drop the user count.
  LeaveField(index);
  Agent& a = _agents[static_cast<std::size_t>(index)];
  // The last active agent takes over the vacated place: removing 4 from {4, 7, 9} leaves {9, 7},
  // and 9 is told its new slot. It also works when the removed agent is the last one itself.
  const int slot = a.activeSlot;
  const int last = _active.back();
  _active[static_cast<std::size_t>(slot)] = last;
  _agents[static_cast<std::size_t>(last)].activeSlot = slot;
  _active.pop_back();
  a = Agent{};
  _free.push_back(index);
}

void FlowFieldSimulation::ApplySettings(int index) {
  Agent& a = _agents[static_cast<std::size_t>(index)];
  CopySettings(a);
  const int filter = FilterFor(a.agent->areaMask());
  // A field is computed for one filter, so an agent whose area mask changed can't go on following
  // its old field.
  if (filter != a.filter) {
    a.filter = filter;
    if (a.hasDestination) {
      LeaveField(index);
      JoinField(index);
    }
  }
}

// Fields are counted by their users: when the last one leaves, the slot becomes free for JoinField
// to reuse. Calling it for an agent without a field does nothing.
void FlowFieldSimulation::LeaveField(int index) {
  Agent& a = _agents[static_cast<std::size_t>(index)];
  if (a.field < 0) return;
  Field& f = _fields[static_cast<std::size_t>(a.field)];
  if (--f.users == 0) f.active = false;
  a.field = -1;
}

// Without this rule agents with slightly different destinations would drag the shared goal back
// and forth, and the last caller would win.
void FlowFieldSimulation::MoveGoal(Field& field, Vector3 destination) {
  // The first of its agents to ask between two steps moves the goal; the rest follow it.
  if (field.steeredStep == _stepCount) return;
  field.steeredStep = _stepCount;
  field.wanted = destination;
}

// Tries in turn the agent's present field, the nearest field within the share radius, a free slot
// and, when all are taken, the nearest field of the same filter. With a goal at x = 10, a
// destination at 10.8 shares it (0.64 is within 1), while one at 11.2 (1.44) needs another field.
void FlowFieldSimulation::JoinField(int index) {
  Agent& a = _agents[static_cast<std::size_t>(index)];
  if (a.field >= 0) {
    Field& f = _fields[static_cast<std::size_t>(a.field)];
    if (f.filter == a.filter && Distance2DSqr(f.wanted, a.destination) <= kShareRadius * kShareRadius) {
      MoveGoal(f, a.destination);
      return;
    }
    // Leaving before the search matters: if this agent was the only user, its slot is free again
    // and can take the new goal even when all others are in use.
    LeaveField(index);
  }
  int best = -1, spare = -1;
  float bestDistance = kShareRadius * kShareRadius;
  for (int i = 0; i < kMaxFields; ++i) {
    const Field& f = _fields[static_cast<std::size_t>(i)];
    if (!f.active) {
      if (spare < 0) spare = i;
      continue;
    }
    if (f.filter != a.filter) continue;
    const float d = Distance2DSqr(f.wanted, a.destination);
    if (d <= bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (best < 0 && spare >= 0) {
    best = spare;
    Field& f = _fields[static_cast<std::size_t>(best)];
    // The slot may still hold the distances of an earlier goal; clearing them makes PathPending
    // report true until the new ones are computed.
    f.flow.Clear();
    f.active = true;
    f.users = 0;
    // Counts as steered already, so another SetDestination before the next step doesn't move the
    // goal just set.
    f.steeredStep = _stepCount;
    f.filter = a.filter;
    f.wanted = a.destination;
    f.needsLookUp = true;
    f.needsCompute = true;
  }
  if (best < 0) {
    // Every field is taken: follow the one heading closest to this destination.
    float nearest = 1e30f;
    for (int i = 0; i < kMaxFields; ++i) {
      const Field& f = _fields[static_cast<std::size_t>(i)];
      const float d = Distance2DSqr(f.wanted, a.destination);
      if (f.filter == a.filter && d < nearest) {
        nearest = d;
        best = i;
      }
    }
    if (!_warnedFieldsFull) {
      _warnedFieldsFull = true;
      Debug::LogWarning("navigation: more than 32 separate destinations for flow-field agents; some share a near one");
    }
    // No field with this filter exists, so the agent stays without one and HasPath is false until
    // a later join succeeds.
    if (best < 0) return;
  }
  Field& f = _fields[static_cast<std::size_t>(best)];
  ++f.users;
  a.field = best;
}

// Returns true for every request, even one that turns out unreachable; PathPending and PathStatus
// tell how it went.
bool FlowFieldSimulation::SetDestination(int index, Vector3 destination) {
  Agent& a = _agents[static_cast<std::size_t>(index)];
  // Compared before the destination is overwritten. An arrived agent is woken here by a move of
  // more than 0.1; smaller moves leave it standing, and SteeringVelocity lets it go once they have
  // added up.
  if (a.hasDestination && Distance2DSqr(a.destination, destination) > kResumeMargin * kResumeMargin && a.arrived) {
    a.arrived = false;
    CopySettings(a);
  }
  a.destination = destination;
  a.hasDestination = true;
  JoinField(index);
  return true;
}

// The velocity is left alone: without a destination the desired velocity is zero, so the agent
// brakes over the next steps within its acceleration.
void FlowFieldSimulation::ResetPath(int index) {
  Agent& a = _agents[static_cast<std::size_t>(index)];
  a.hasDestination = false;
  a.arrived = false;
  CopySettings(a);
  LeaveField(index);
}

bool FlowFieldSimulation::Warp(int index, Vector3 position) {
  Agent& a = _agents[static_cast<std::size_t>(index)];
  dtPolyRef ref = 0;
  Vector3 nearest;
  const Vector3 extents = _mesh->placementHalfExtents();
  NavMeshDetour::Query(*_mesh)->findNearestPoly(&position.x, &extents.x, &_filters[static_cast<std::size_t>(a.filter)],
                                                &ref, &nearest.x);
  // Nothing has been changed yet, so a failed warp leaves the agent and its path as they were.
  if (!ref) return false;
  a.position = nearest;
  a.ref = ref;
  a.poly = _graph.IndexOf(ref);
  a.velocity = {};
  ResetPath(index);
  return true;
}

// Tests from above, ignoring height. The corners are gathered first because a polygon stores
// indices into its tile's vertices. A reference that no longer resolves counts as outside.
bool FlowFieldSimulation::InsidePolygon(uint32_t ref, Vector3 point) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(NavMeshDetour::Mesh(*_mesh)->getTileAndPolyByRef(ref, &tile, &poly))) return false;
  float verts[DT_VERTS_PER_POLYGON * 3];
  for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
  return dtPointInPolygon(&point.x, verts, poly->vertCount);
}

// Slides the agent towards the target, stopping at the borders of the mesh, and updates polygon
// and position together. If the walk fails the agent stays where it was. Staying within one
// polygon is the common short step and skips the walk.
void FlowFieldSimulation::MoveOnMesh(Agent& a, Vector3 target, dtNavMeshQuery& query) {
  Vector3 result;
  const dtPolyRef ref = a.ref;
  if (InsidePolygon(ref, target)) {
    // The surface walk would stop at once, on the target.
    result = target;
  } else {
    const dtQueryFilter& filter = _filters[static_cast<std::size_t>(a.filter)];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(query.moveAlongSurface(ref, &a.position.x, &target.x, &filter, &result.x, visited, &visitedCount,
                                              kMaxVisited)) ||
        visitedCount == 0)
      return;
    if (visited[visitedCount - 1] != ref) {
      a.ref = visited[visitedCount - 1];
      a.poly = _graph.IndexOf(a.ref);
    }
  }
  // Neither branch above gives a height on the surface. NaN means the graph holds no single height
  // for the polygon, and then the query works it out at this point.
  const float flat = a.poly >= 0 ? _graph.FlatHeight(a.poly) : std::numeric_limits<float>::quiet_NaN();
  if (!std::isnan(flat)) {
    result.y = flat;
  } else {
    float height = result.y;
    if (dtStatusSucceed(query.getPolyHeight(a.ref, &result.x, &height))) result.y = height;
  }
  a.position = result;
}

void FlowFieldSimulation::Move(int index, Vector3 offset) {
  Agent& a = _agents[static_cast<std::size_t>(index)];
  // An agent without a polygon is first put back on the mesh; if that fails, the offset is
  // dropped.
  if (a.poly < 0 && !Relocate(a, *NavMeshDetour::Query(*_mesh))) return;
  MoveOnMesh(a, a.position + offset, *NavMeshDetour::Query(*_mesh));
}

// False as well while the field waits for its first computation, and when the agent stands on a
// polygon the goal can't be reached from.
bool FlowFieldSimulation::HasPath(int index) const {
  const Agent& a = _agents[static_cast<std::size_t>(index)];
  if (!a.hasDestination || a.field < 0 || a.poly < 0) return false;
  const FlowField& flow = _fields[static_cast<std::size_t>(a.field)].flow;
  return flow.computed() && flow.Reaches(a.poly);
}

// True just for a field without results. A recomputation for a moved goal doesn't count, as the
// old field still guides its agents. If no polygon was found near the goal, both flags end up
// false and the path reads as invalid rather than pending.
bool FlowFieldSimulation::PathPending(int index) const {
  const Agent& a = _agents[static_cast<std::size_t>(index)];
  if (!a.hasDestination || a.field < 0) return false;
  const Field& f = _fields[static_cast<std::size_t>(a.field)];
  return !f.flow.computed() && (f.needsLookUp || f.needsCompute);
}

NavMeshPathStatus FlowFieldSimulation::PathStatus(int index) const {
  return HasPath(index) ? NavMeshPathStatus::Complete : NavMeshPathStatus::Invalid;
}

// While the path is pending this is the straight horizontal distance, without a path it is 0, and
// in the goal's polygon it is the straight line. The buffers used for the full measurement are
// members, so calls must not overlap.
float FlowFieldSimulation::RemainingDistance(int index) {
  const Agent& a = _agents[static_cast<std::size_t>(index)];
  if (PathPending(index)) return std::sqrt(Distance2DSqr(a.position, a.destination));
  if (!HasPath(index)) return 0.0f;
  const FlowField& flow = _fields[static_cast<std::size_t>(a.field)].flow;
  if (a.poly == flow.goalPoly()) return Vector3::Distance(a.position, a.destination);
  // The whole way string-pulled, as far as kMaxPathPortals reach; beyond, the field's estimate.
  _pathPortals.resize(kMaxPathPortals + 1);
  _pathCorners.resize(kMaxPathPortals + 1);
  bool reachesEnd = false, finished = false;
  const int portals = CollectPortals(a, flow, _pathPortals.data(), kMaxPathPortals + 1, reachesEnd);
  const int corners =
      Funnel(a.position, _pathPortals.data(), portals, _pathCorners.data(), kMaxPathPortals + 1, finished);
  float length = 0.0f;
  Vector3 from = a.position;
  for (int i = 0; i < corners; ++i) {
    length += Vector3::Distance(from, _pathCorners[static_cast<std::size_t>(i)]);
    from = _pathCorners[static_cast<std::size_t>(i)];
  }
  if (!reachesEnd) {
    int poly = a.poly;
    // When the end was not reached, each portal stands for one link, so following that many links
    // leads to the polygon where the corners stop. The field's distance from its centre makes up
    // the rest.
    for (int i = 0; i < portals; ++i) poly = _graph.LinkAt(flow.NextLink(poly)).to;
    length += flow.Distance(poly);
  }
  return length;
}

int FlowFieldSimulation::fieldCount() const {
  int count = 0;
  for (const Field& f : _fields) count += f.active ? 1 : 0;
  return count;
}

// On failure the polygon stays below 0, which makes StepSlots skip the agent and try again next
// step; its position is then left unchanged.
bool FlowFieldSimulation::Relocate(Agent& a, dtNavMeshQuery& query) {
  dtPolyRef ref = 0;
  Vector3 nearest;
  const Vector3 extents = _mesh->placementHalfExtents();
  query.findNearestPoly(&a.position.x, &extents.x, &_filters[static_cast<std::size_t>(a.filter)], &ref, &nearest.x);
  a.ref = ref;
  a.poly = _graph.IndexOf(ref);
  if (a.poly < 0) return false;
  a.position = nearest;
  return true;
}

// Rebuilding can renumber polygons, so everything held by polygon index is redone: fields are
// cleared, the raised version voids the cached corners, and agents find their index again from the
// Detour reference. Cleared fields count as never computed, so UpdateFields computes them outside
// its budget.
void FlowFieldSimulation::RefreshGraph() {
  _graphStale = false;
  _graph.Build(*_mesh);
  for (Field& f : _fields) {
    f.flow.Clear();
    ++f.version;
    f.needsLookUp = true;
    f.needsCompute = true;
  }
  for (int index : _active) {
    Agent& a = _agents[static_cast<std::size_t>(index)];
    a.poly = _graph.IndexOf(a.ref);
    if (a.poly < 0) Relocate(a, *NavMeshDetour::Query(*_mesh));
  }
}

// First finds the polygon under each goal that moved, then computes the fields whose goal polygon
// changed.
void FlowFieldSimulation::UpdateFields() {
  for (Field& f : _fields) {
    if (!f.active) continue;
    // Measured from the last place looked up, not from the last step, so slow drift adds up: a
    // goal moving 0.004 a step is looked up on the third step, at 0.012.
    if (!f.needsLookUp && Distance2DSqr(f.wanted, f.lookedUp) <= kLookUpDistanceSqr) continue;
    f.needsLookUp = false;
    f.lookedUp = f.wanted;
    dtPolyRef ref = 0;
    Vector3 nearest;
    NavMeshDetour::Query(*_mesh)->findNearestPoly(&f.wanted.x, kDestinationSearch,
                                                  &_filters[static_cast<std::size_t>(f.filter)], &ref, &nearest.x);
    const int poly = _graph.IndexOf(ref);
    f.pendingPoint = nearest;
    // A goal moving within its polygon keeps the field, since agents that reach the polygon head
    // for their own destinations anyway.
    if (poly != f.pendingPoly || !f.flow.computed()) {
      f.pendingPoly = poly;
      f.needsCompute = true;
    }
  }
  int budget = kComputesPerFrame;
  for (int n = 0; n < kMaxFields; ++n) {
    const int i = (_fieldCursor + n) % kMaxFields;
    Field& f = _fields[static_cast<std::size_t>(i)];
    if (!f.active || !f.needsCompute) continue;
    const bool first = !f.flow.computed();
    // Recomputing can wait because the old field still leads close to the goal; a field without
    // results leaves its agents standing, so it isn't held to the budget.
    if (!first && budget == 0) continue;
    if (!first) --budget;
    f.needsCompute = false;
    // The graph's flag test is 16 bits wide, so just the low half of the mask takes part.
    f.flow.Compute(_graph, f.pendingPoly, f.pendingPoint,
                   static_cast<uint16_t>(_filterMasks[static_cast<std::size_t>(f.filter)] & 0xffff));
    ++f.version;
    if (!first) _fieldCursor = (i + 1) % kMaxFields;
  }
}

// Follows the field from the agent's polygon, one portal per link, and keeps one place free for
// the end. The end is a portal of zero width at the agent's own destination, not at the shared
// goal. Returns 0 when there is no link to follow, as in the goal's polygon.
int FlowFieldSimulation::CollectPortals(const Agent& a, const FlowField& field, Portal* portals, int capacity,
                                        bool& reachesEnd) const {
  reachesEnd = false;
  int count = 0;
  int poly = a.poly;
  while (count < capacity - 1) {
    const int link = field.NextLink(poly);
    if (link < 0) break;
    const NavPolyGraph::Link& l = _graph.LinkAt(link);
    portals[count++] = {l.left, l.right};
    poly = l.to;
    if (poly == field.goalPoly()) {
      portals[count++] = {a.destination, a.destination};
      reachesEnd = true;
      return count;
    }
  }
  // The goal lies beyond the capacity: the last portal shrinks to its middle, because Funnel needs
  // a single point to finish on.
  if (count > 0) {
    const Vector3 mid = (portals[count - 1].left + portals[count - 1].right) * 0.5f;
    portals[count - 1] = {mid, mid};
  }
  return count;
}

// Pulls a string through the portals: the sides narrow from portal to portal, and where one would
// cross the other, that other side is a corner. The last portal must have zero width, as just its
// left end is written. `finished` stays false when maxCorners ran out first.
int FlowFieldSimulation::Funnel(Vector3 start, const Portal* portals, int count, Vector3* corners, int maxCorners,
                                bool& finished) {
  finished = false;
  int written = 0;
  Vector3 apex = start, left = start, right = start;
  int apexIndex = 0, leftIndex = 0, rightIndex = 0;
  auto emit = [&](Vector3 corner) {
    // Dropping corners closer than 0.1 keeps an agent standing at a corner from aiming at it
    // again.
    if (Distance2DSqr(corner, written > 0 ? corners[written - 1] : start) > kMinCornerDistance * kMinCornerDistance)
      corners[written++] = corner;
  };
  // Each corner sends the scan back, so the guard bounds the total: 8 portals allow at most 40
  // rounds.
  for (int i = 0, guard = 0; i < count && written < maxCorners && guard < 4 * count + 8; ++i, ++guard) {
    const Vector3 portalLeft = portals[i].left, portalRight = portals[i].right;
    if (TriArea2D(apex, right, portalRight) <= 0.0f) {
      // A side that still lies on the apex has no direction yet and takes the portal's end as it
      // is.
      if (Same2D(apex, right) || TriArea2D(apex, left, portalRight) > 0.0f) {
        right = portalRight;
        rightIndex = i;
      } else {
        // The left side is a corner: the funnel restarts from it.
        emit(left);
        apex = left;
        apexIndex = leftIndex;
        right = left;
        rightIndex = apexIndex;
        i = apexIndex;
        continue;
      }
    }
    if (TriArea2D(apex, left, portalLeft) >= 0.0f) {
      if (Same2D(apex, left) || TriArea2D(apex, right, portalLeft) < 0.0f) {
        left = portalLeft;
        leftIndex = i;
      } else {
        // From (0, 0) in x and z, through a portal from (-1, 1) to (1, 1) and one from (3, 2) to
        // (5, 2): the second's left end lies beyond the right side, so (1, 1) is a corner and the
        // scan resumes at the second portal.
        emit(right);
        apex = right;
        apexIndex = rightIndex;
        left = right;
        leftIndex = apexIndex;
        i = apexIndex;
        continue;
      }
    }
  }
  if (count > 0 && written < maxCorners) {
    corners[written++] = portals[count - 1].left;
    finished = true;
  }
  return written;
}

// Asks Funnel for a single corner. It is the end just when no corner came before it and the
// look-ahead reached the goal; otherwise it may be the middle of the last portal seen, where the
// agent must not brake.
bool FlowFieldSimulation::Steer(const Agent& a, const FlowField& field, Vector3& corner, bool& isEnd) const {
  isEnd = false;
  if (a.poly == field.goalPoly()) {
    corner = a.destination;
    isEnd = true;
    return true;
  }
  Portal portals[kLookAhead + 1];
  bool reachesEnd = false, finished = false;
  const int count = CollectPortals(a, field, portals, kLookAhead + 1, reachesEnd);
  if (count == 0 || Funnel(a.position, portals, count, &corner, 1, finished) == 0) return false;
  isEnd = finished && reachesEnd;
  return true;
}

// One array per value, indexed by grid slot, so that a run of neighbours is read straight through
// in KeepApart.
void FlowFieldSimulation::Neighbours::Resize(std::size_t count) {
  x.resize(count);
  z.resize(count);
  radius.resize(count);
  giveWay.resize(count);
  yield.resize(count);
}

void FlowFieldSimulation::Neighbours::Set(int slot, float px, float pz, float r, float give, float y) {
  const std::size_t s = static_cast<std::size_t>(slot);
  x[s] = px;
  z[s] = pz;
  radius[s] = r;
  giveWay[s] = give;
  yield[s] = y;
}

// Agents go in first, in the order of _active, so a place in _active is also the agent's insertion
// number; StepSlots relies on this when it passes its slot as gridIndex. The second loop has to
// repeat the order of the first.
void FlowFieldSimulation::FillGrid() {
  _grid.Begin();
  _gridMaxRadius = 0.0f;
  for (int index : _active) {
    const Agent& a = _agents[static_cast<std::size_t>(index)];
    _grid.Insert(a.position);
    _gridMaxRadius = std::max(_gridMaxRadius, a.radius);
  }
  if (_others) {
    for (const AgentDisc& other : *_others) {
      _grid.Insert(other.position);
      _gridMaxRadius = std::max(_gridMaxRadius, other.radius);
    }
  }
  _grid.Finish();
  _neighbours.Resize(static_cast<std::size_t>(_grid.count()));
  int inserted = 0;
  for (int index : _active) {
    const Agent& a = _agents[static_cast<std::size_t>(index)];
    // A standing neighbour is yielded to in full, a moving one in part.
    _neighbours.Set(_grid.SlotOf(inserted++), a.position.x, a.position.z, a.radius, a.giveWay,
                    a.maxSpeed == 0.0f ? 1.0f : kMovingYield);
  }
  if (_others) {
    // Weight 0 leaves the whole push to this simulation's agents, as the others aren't moved from
    // here.
    for (const AgentDisc& other : *_others)
      _neighbours.Set(_grid.SlotOf(inserted++), other.position.x, other.position.z, other.radius, 0.0f, 1.0f);
  }
}

bool FlowFieldSimulation::DestinationFree(const Agent& a, int gridIndex) const {
  const int self = _grid.SlotOf(gridIndex);
  const float* xs = _neighbours.x.data();
  const float* zs = _neighbours.z.data();
  const float* radii = _neighbours.radius.data();
  bool free = true;
  _grid.ForEachRunNear(a.destination, a.radius + _gridMaxRadius, [&](int begin, int end) {
    for (int s = begin; s < end; ++s) {
      const float apart = a.radius + radii[s], dx = xs[s] - a.destination.x, dz = zs[s] - a.destination.z;
      if (s != self && dx * dx + dz * dz < apart * apart) free = false;
    }
  });
  return free;
}

Vector3 FlowFieldSimulation::SteeringVelocity(Agent& a, int gridIndex, float dt, dtNavMeshQuery& query) {
  if (!a.hasDestination || a.field < 0) return {};
  const Field& field = _fields[static_cast<std::size_t>(a.field)];
  const FlowField& flow = field.flow;
  if (!flow.computed() || !flow.Reaches(a.poly)) return {};
  // A corner found a few steps ago stays good while the agent keeps to its polygon on the same
  // field; the end moves with the destination, so it is found again every step.
  const bool fresh = a.cornerValid && !a.cornerIsEnd && a.cornerPoly == a.poly && a.cornerVersion == field.version &&
                     _stepCount - a.cornerStep < kSteerInterval &&
                     Distance2DSqr(a.corner, a.position) > 4.0f * kMinCornerDistance * kMinCornerDistance;
  // A corner found in step 10 serves through step 13 and is found anew in 14, or sooner when the
  // agent comes within 0.2 of it.
  if (!fresh) {
    a.cornerValid = Steer(a, flow, a.corner, a.cornerIsEnd);
    a.cornerPoly = a.poly;
    a.cornerVersion = field.version;
    a.cornerStep = _stepCount;
  }
  if (!a.cornerValid) return {};

  const Vector3 toCorner{a.corner.x - a.position.x, 0.0f, a.corner.z - a.position.z};
  const float distance = toCorner.magnitude();
  float speed = a.maxSpeed;
  if (a.cornerIsEnd) {
    // Brake to rest at the stopping distance.
    const float left = distance - a.stoppingDistance;
    const bool arrived = a.arrived ? left <= kResumeMargin : left <= kArrivalTolerance;
    if (arrived != a.arrived) {
      a.arrived = arrived;
      // Sets the maximum speed to 0 on arrival or restores it on leaving; the speed below is taken
      // from this new value, so an agent that just arrived gets a zero velocity.
      CopySettings(a);
      // Close enough to stand exactly on the end.
      if (arrived && a.stoppingDistance <= kArrivalTolerance && DestinationFree(a, gridIndex)) {
        MoveOnMesh(a, a.destination, query);
        a.velocity = {};
      }
    }
    const float room = std::max(left, 0.0f);
    // The root is the speed from which the agent can still brake in the room left: with
    // acceleration 8 and 1 unit left, 4 units per second. room / dt keeps a long step from
    // overshooting.
    speed = std::min({a.maxSpeed, std::sqrt(2.0f * a.acceleration * room), room / dt});
  }
  return distance > 1e-4f ? toCorner * (speed / distance) : Vector3{};
}

// Returns a displacement that undoes part of the overlaps and takes out of `desired` the part that
// heads into neighbours.
Vector3 FlowFieldSimulation::KeepApart(const Agent& a, int gridIndex, Vector3& desired) const {
  const int self = _grid.SlotOf(gridIndex);
  const float selfX = a.position.x, selfZ = a.position.z;
  const float radius = a.radius, giveWay = a.giveWay;
  const float* xs = _neighbours.x.data();
  const float* zs = _neighbours.z.data();
  const float* radii = _neighbours.radius.data();
  const float* giveWays = _neighbours.giveWay.data();
  const float* yields = _neighbours.yield.data();
  float pushX = 0.0f, pushZ = 0.0f;
  _grid.ForEachRunNear(a.position, radius + _gridMaxRadius + kContactMargin, [&](int begin, int end) {
    // Most of a run is out of reach: the contacts are picked out without branching, their
    // directions and pushes found independently of each other, and then applied in slot order.
    int contacts[kContactBatch];
    float normalX[kContactBatch], normalZ[kContactBatch], share[kContactBatch];
    for (int first = begin; first < end; first += kContactBatch) {
      const int last = std::min(end, first + kContactBatch);
      int count = 0;
      for (int s = first; s < last; ++s) {
        const float contact = radius + radii[s] + kContactMargin;
        const float dx = selfX - xs[s], dz = selfZ - zs[s];
        contacts[count] = s;
        // The slot is always written but kept just when the count moves on; the plain & avoids a
        // branch. A batch holds no more slots than the arrays have places.
        count += (dx * dx + dz * dz < contact * contact) & (s != self);
      }
      for (int c = 0; c < count; ++c) {
        const int s = contacts[c];
        const float dx = selfX - xs[s], dz = selfZ - zs[s];
        float d = std::sqrt(dx * dx + dz * dz);
        if (d < 1e-4f) {
          // Exactly on top of each other: split along a fixed direction by insertion order.
          normalX[c] = gridIndex < _grid.ItemAt(s) ? 1.0f : -1.0f;
          normalZ[c] = 0.0f;
          d = 0.0f;
        } else {
          const float inverse = 1.0f / d;
          normalX[c] = dx * inverse;
          normalZ[c] = dz * inverse;
        }
        // Within the contact margin but not touching, the overlap is 0: the velocity is trimmed
        // and nothing is pushed.
        const float overlap = std::max(radius + radii[s] - d, 0.0f);
        // Equal weights with an overlap of 0.2 move each agent by 0.5 * 0.5 * 0.2 = 0.05, so half
        // of it is gone after the step.
        share[c] = giveWay / (giveWay + giveWays[s]) * kPushShare * overlap;
      }
      for (int c = 0; c < count; ++c) {
        const float nx = normalX[c], nz = normalZ[c];
        // The normal points away from the neighbour, so a negative product means heading into it.
        // At speed 2 straight into a standing neighbour nothing is left; into a moving one, 1.4
        // is.
        const float into = std::max(-(desired.x * nx + desired.z * nz), 0.0f) * yields[contacts[c]];
        desired.x += nx * into;
        desired.z += nz * into;
        pushX += nx * share[c];
        pushZ += nz * share[c];
      }
    }
  });
  // Many pushes at once could add up, so one step shifts the agent by its own radius at most.
  return Vector3::ClampMagnitude({pushX, 0.0f, pushZ}, radius);
}

// A Detour query keeps search state while it works and can't be shared between threads, so each
// part but the first gets its own. On false, Step does the work on the calling thread.
bool FlowFieldSimulation::PrepareWorkers() {
  WorkerPool* workers = WorkerPool::Shared();
  if (!workers) return false;
  dtNavMesh* mesh = NavMeshDetour::Mesh(*_mesh);
  while (static_cast<int>(_workerQueries.size()) < workers->partCount() - 1) {
    _workerQueries.emplace_back(dtAllocNavMeshQuery());
    if (!_workerQueries.back()) {
      // Takes the null entry out again, as the loop below uses each entry.
      _workerQueries.pop_back();
      return false;
    }
    if (dtStatusFailed(_workerQueries.back()->init(mesh, kWorkerQueryNodes))) return false;
  }
  // Queries outlive a Reset and may still belong to an earlier mesh.
  for (auto& query : _workerQueries)
    if (query->getAttachedNavMesh() != mesh && dtStatusFailed(query->init(mesh, kWorkerQueryNodes))) return false;
  return true;
}

void FlowFieldSimulation::StepSlots(int begin, int end, float dt, dtNavMeshQuery& query) {
  for (int slot = begin; slot < end; ++slot) {
    Agent& a = _agents[static_cast<std::size_t>(_active[static_cast<std::size_t>(slot)])];
    // An agent that can't be placed on the mesh sits out this step, and its pose isn't written.
    a.stepped = a.poly >= 0 || Relocate(a, query);
    if (!a.stepped) continue;

    // Steer, keep out of the neighbours' way, accelerate and move along the mesh.
    Vector3 desired = SteeringVelocity(a, slot, dt, query);
    // Comes after steering because it trims the velocity steering asked for.
    const Vector3 push = KeepApart(a, slot, desired);
    Vector3 change = desired - a.velocity;
    change.y = 0.0f;
    a.velocity += Vector3::ClampMagnitude(change, a.acceleration * dt);
    // The push is added to the position and not to the velocity, so acceleration doesn't limit it
    // and it doesn't carry on into later steps.
    const Vector3 target = a.position + a.velocity * dt + push;
    // Moves below 0.00001 are skipped, which spares resting agents the surface walk.
    if (Distance2DSqr(target, a.position) > 1e-10f) MoveOnMesh(a, target, query);
    // Nothing in a step reads transforms, so an agent's is written as soon as it has moved;
    // one under a parent is written afterwards, as its world pose depends on another's.
    a.posed = a.agent->transform()->parent() == nullptr;
    if (a.posed) a.agent->WritePose(a.position, a.velocity, dt);
  }
}

void FlowFieldSimulation::Step(float dt) {
  if (!_mesh || _active.empty() || dt <= 0.0f) return;
  // Lets shared goals be moved again by the next SetDestination and ages the cached corners.
  ++_stepCount;
  // Comes before the fields, which look up polygons in the graph, and before the grid, as
  // relocating moves agents.
  if (_graphStale) RefreshGraph();
  UpdateFields();
  FillGrid();  // where everyone stands at the start of the step

  const int count = static_cast<int>(_active.size());
  if (count >= _threadingThreshold && PrepareWorkers()) {
    WorkerPool::Shared()->RunInRuns(count, kSlotsPerRun, [this, dt](int begin, int end, int part) {
      const MainThread::PosePass posing;  // agents write their poses on the thread that moved them
      // Part 0 uses the mesh's own query, so the workers' queries start at part 1.
      dtNavMeshQuery& query =
          part == 0 ? *NavMeshDetour::Query(*_mesh) : *_workerQueries[static_cast<std::size_t>(part - 1)];
      StepSlots(begin, end, dt, query);
    });
  } else {
    StepSlots(0, count, dt, *NavMeshDetour::Query(*_mesh));
  }
  for (int index : _active) {
    const Agent& a = _agents[static_cast<std::size_t>(index)];
    if (a.stepped && !a.posed) a.agent->WritePose(a.position, a.velocity, dt);
  }
}
