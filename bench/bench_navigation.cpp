/*
 * Builds one repeatable level, then times work on its navigation mesh: building it, carving it,
 * and moving agents over it. LevelLayout and SpawnPoints each reseed the shared random generator,
 * so every benchmark in a run gets the same buildings, and equal meshes give equal starting
 * points. RawCrowd drives Detour on a mesh of its own, while LayerChase builds the engine's
 * current mesh and uses the mesh passed to it for starting points only. A Target sampled on one of
 * these meshes gives both sides the same position each frame, first through a warm-up and then
 * through the measured frames.
 */
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavMeshDetour.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

// Navigation costs on a level-sized layout: 120 x 120 units of ground with 40 buildings.
//   BuildLevel/<t>      building the tiled mesh with its tile cache on t threads (0: one per
//                       core, at most 8).
//   CarveObstacle       a 4 x 4 obstacle carved into the level and taken out again, with the
//                       tiles it touches rebuilt both times.
//   Chase/<n>/<mode>    n agents chasing one target that walks a loop round the level, one
//                       frame per iteration. mode 0: raw Detour crowd, driven as the engine
//                       layer drives it (same agents, same path requests) and writing positions
//                       to an array; 1: our crowd agents; 2: our flow-field agents. The raw
//                       crowd and the agents run side by side, a frame of each in turn, so the
//                       counters compare them under the same conditions:
//                       raw_ms, layer_ms per frame and ratio = layer / raw.
//   ChaseFrame/<n>      a whole engine frame (behaviour passes included) with n flow-field agents.

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// One simulated second. From rest an agent needs 5 / 8 = 0.625 s, about 38 frames, to reach full
// speed, so the measured frames begin after the start-up.
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;
constexpr float kAgentSpeed = 5.0f;
constexpr float kAgentAcceleration = 8.0f;
constexpr float kAgentRadius = 0.5f;

// Size is the full extent and yaw is in degrees: the ground, 1 high and centred at -0.5, has its
// top at y = 0.
NavMeshBox Box(Vector3 center, Vector3 size, float yaw) {
  NavMeshBox box;
  box.center = center;
  box.size = size;
  box.rotation = Quaternion::Euler(0.0f, yaw, 0.0f);
  return box;
}

NavMeshBuildInput LevelLayout() {
  Random::InitState(7);
  NavMeshBuildInput input;
  input.ground.push_back(Box({0, -0.5f, 0}, {120, 1, 120}, 0));
  for (int i = 0; i < 40; ++i) {
    const float height = Random::Range(3.0f, 12.0f);
    // A centre at half the height stands the building on the ground: one 8 high is centred at y =
    // 4.
    input.solids.push_back(Box({Random::Range(-52.0f, 52.0f), height * 0.5f, Random::Range(-52.0f, 52.0f)},
                               {Random::Range(4.0f, 12.0f), height, Random::Range(4.0f, 12.0f)},
                               Random::Range(0.0f, 90.0f)));
  }
  return input;
}

// Draws random points until count of them land within 1 unit of the mesh, so the mesh must have
// walkable ground in the sampled square; on an empty one the loop would not end.
std::vector<Vector3> SpawnPoints(const NavMeshData& mesh, int count) {
  Random::InitState(11);
  std::vector<Vector3> points;
  while (static_cast<int>(points.size()) < count) {
    NavMeshHit hit;
    if (mesh.SamplePosition({Random::Range(-58.0f, 58.0f), 0, Random::Range(-58.0f, 58.0f)}, hit, 1.0f,
                            NavMesh::AllAreas))
      points.push_back(hit.position);
  }
  return points;
}

// The chased target: round a loop of radius 35 at 6 units per second, kept on the mesh.
class Target {
 public:
  // Advances once so that a position is sampled before the first use. Only a reference is kept, so
  // the mesh must outlive the target.
  explicit Target(const NavMeshData& mesh) : _mesh(mesh) { Advance(); }
  void Advance() {
    // Speed over radius gives the angle per second: 6 / 35 / 60 is about 0.00286 radians a frame,
    // or 0.1 unit along the loop.
    _angle += 6.0f / 35.0f * kFrame;
    NavMeshHit hit;
    // Where nothing walkable lies within 8 units, the target waits at its last position while the
    // angle runs on.
    if (_mesh.SamplePosition({35.0f * std::cos(_angle), 0, 35.0f * std::sin(_angle)}, hit, 8.0f, NavMesh::AllAreas))
      _position = hit.position;
  }
  Vector3 position() const { return _position; }

 private:
  const NavMeshData& _mesh;
  float _angle = 0.0f;
  Vector3 _position;
};

// Detour's crowd used directly, with the requests the engine layer makes: a path search when
// the target moved far, else the path end slid along the mesh.
class RawCrowd {
 public:
  RawCrowd(const NavMeshBuildInput& input, int count) {
    (void)_mesh.Build(input, NavMeshBuildSettings{});
    const NavMeshBuildSettings& settings = _mesh.settings();
    _crowd = dtAllocCrowd();
    _crowd->init(settings.maxAgents, settings.maxAgentRadius, NavMeshDetour::Mesh(_mesh));
    // init fills the avoidance profiles, so this has to follow it. The copy goes into slot 1, the
    // one obstacleAvoidanceType selects below.
    dtObstacleAvoidanceParams medium = *_crowd->getObstacleAvoidanceParams(0);
    medium.velBias = 0.5f;
    medium.adaptiveDivs = 5;
    medium.adaptiveRings = 2;
    medium.adaptiveDepth = 2;
    _crowd->setObstacleAvoidanceParams(1, &medium);
    // The zeroed params leave each agent on query filter 0, so this is the filter that has to be
    // set up.
    NavMeshDetour::MakeFilter(NavMesh::AllAreas, *_crowd->getEditableFilter(0));
    dtCrowdAgentParams params{};
    params.radius = kAgentRadius;
    params.height = 2.0f;
    params.maxAcceleration = kAgentAcceleration;
    params.maxSpeed = kAgentSpeed;
    params.collisionQueryRange = kAgentRadius * 12.0f;
    params.pathOptimizationRange = kAgentRadius * 30.0f;
    params.separationWeight = 4.0f * 50.0f / 99.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 1;
    // A new crowd hands out its slots in order from 0, so agent i matches entry i of the vectors
    // below. Frame relies on that, and count must not exceed maxAgents.
    for (Vector3 p : SpawnPoints(_mesh, count)) _crowd->addAgent(&p.x, &params);
    // A target impossibly far away makes the first Frame send a request for every agent.
    _requested.assign(static_cast<std::size_t>(count), Vector3{1e9f, 0, 0});
    _slid.assign(static_cast<std::size_t>(count), 0.0f);
    _positions.resize(static_cast<std::size_t>(count));
  }
  ~RawCrowd() { dtFreeCrowd(_crowd); }

  const NavMeshData& mesh() const { return _mesh; }

  // Brings each agent's request up to date, runs one crowd step, then copies the positions out.
  void Frame(Vector3 target) {
    constexpr float kSearch[3] = {5.0f, 4.0f, 5.0f};
    const dtQueryFilter* filter = _crowd->getFilter(0);
    for (std::size_t i = 0; i < _requested.size(); ++i) {
      // Compares squared lengths: a target that moved less than 0.01 unit since this agent's last
      // request needs no new one.
      if ((target - _requested[i]).sqrMagnitude() < 1e-4f) continue;
      dtCrowdAgent* agent = _crowd->getEditableAgent(static_cast<int>(i));
      const float reach = std::hypot(target.x - agent->targetPos[0], target.z - agent->targetPos[2]);
      // The cheap slide needs a valid path, a step of at most 1.5 units and at most 12 units slid
      // since the last search; at 0.1 unit a frame that means a new search about every 120 frames.
      // The tests run in order, so the corridor is touched only once the others pass. If its end
      // then stops more than 0.05 from the target, the else branch asks for a fresh path.
      if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && !agent->targetReplan && reach <= 1.5f &&
          _slid[i] + reach <= 12.0f &&
          agent->corridor.moveTargetPosition(&target.x, NavMeshDetour::Query(_mesh), filter) &&
          dtVdist2D(agent->corridor.getTarget(), &target.x) <= 0.05f) {
        // Sliding changes only the corridor. The agent's own target must follow, because the next
        // reach is measured from it and the crowd replans towards it.
        dtVcopy(agent->targetPos, agent->corridor.getTarget());
        agent->targetRef = agent->corridor.getLastPoly();
        _slid[i] += reach;
      } else {
        dtPolyRef ref = 0;
        Vector3 nearest;
        NavMeshDetour::Query(_mesh)->findNearestPoly(&target.x, kSearch, filter, &ref, &nearest.x);
        // With no polygon in the search box ref stays 0 and the agent keeps its former target; it
        // tries again once the target has moved on.
        if (ref) _crowd->requestMoveTarget(static_cast<int>(i), ref, &nearest.x);
        _slid[i] = 0.0f;
      }
      _requested[i] = target;
    }
    _crowd->update(kFrame, nullptr);
    for (std::size_t i = 0; i < _positions.size(); ++i) {
      const float* p = _crowd->getAgent(static_cast<int>(i))->npos;
      _positions[i] = {p[0], p[1], p[2]};
    }
    benchmark::DoNotOptimize(_positions.data());
  }

 private:
  NavMeshData _mesh;
  dtCrowd* _crowd = nullptr;
  std::vector<Vector3> _requested;
  // Distance each path end has slid since the last path search.
  std::vector<float> _slid;
  std::vector<Vector3> _positions;
};

// The same chase through the engine layer: agents on objects, heading for the target every
// frame, moved by the navigation system.
class LayerChase {
 public:
  LayerChase(const NavMeshBuildInput& input, const NavMeshData& spawnMesh, int count, AgentSteering steering) {
    (void)NavMesh::Build(input);
    for (Vector3 p : SpawnPoints(spawnMesh, count)) {
      // Created inactive and switched on last, so the agent has its position and settings before
      // it becomes active.
      GameObject* go = GameObject::Create("chaser", false);
      go->transform()->SetPosition(p);
      auto* agent = go->AddComponent<NavMeshAgent>();
      agent->SetSteering(steering);
      agent->SetSpeed(kAgentSpeed);
      agent->SetAcceleration(kAgentAcceleration);
      agent->SetRadius(kAgentRadius);
      agent->SetObstacleAvoidanceType(ObstacleAvoidanceType::Medium);
      go->SetActive(true);
      _agents.push_back(agent);
    }
  }

  // Runs only the navigation system's step, so the time compares with RawCrowd::Frame; EngineFrame
  // runs the whole engine instead.
  void Frame(Vector3 target) {
    for (NavMeshAgent* agent : _agents) agent->SetDestination(target);
    NavigationSystem::Current()->OnAfterUpdate(kFrame);
  }
  void EngineFrame(Vector3 target) {
    for (NavMeshAgent* agent : _agents) agent->SetDestination(target);
    _engine.Frame(kFrame);
  }

 private:
  // Constructed before the constructor body, which creates the mesh and the objects.
  Engine _engine;
  std::vector<NavMeshAgent*> _agents;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_BuildLevel(benchmark::State& state) {
  const NavMeshBuildInput input = LevelLayout();
  NavMeshBuildSettings settings;
  settings.buildThreads = static_cast<int>(state.range(0));
  NavMeshBuildStatus status;
  for (auto _ : state) {
    // The mesh lives inside the loop, so freeing it is timed along with building it.
    NavMeshData mesh;
    status = mesh.Build(input, settings);
    benchmark::DoNotOptimize(&mesh);
  }
  if (!status.ok()) state.SkipWithError(status.reason.c_str());
  state.counters["polygons"] = status.polygonCount;
  state.counters["tiles"] = status.tileCount;
}
BENCHMARK(BM_BuildLevel)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CarveObstacle(benchmark::State& state) {
  NavMeshData mesh;
  NavMeshBuildStatus status = mesh.Build(LevelLayout(), NavMeshBuildSettings{});
  if (!status.ok()) state.SkipWithError(status.reason.c_str());
  int rebuilt = 0;
  bool upToDate = false;
  for (auto _ : state) {
    uint32_t ref = 0;
    (void)mesh.AddBoxObstacle({0, 1, 0}, {2, 1, 2}, 30.0f, ref);
    rebuilt += mesh.UpdateTiles(1 << 16, upToDate);
    (void)mesh.RemoveObstacle(ref);
    rebuilt += mesh.UpdateTiles(1 << 16, upToDate);
  }
  // Averaged over iterations, so it counts the tiles for one carving and one removal together.
  state.counters["tiles_rebuilt"] = benchmark::Counter(rebuilt, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CarveObstacle)->Unit(benchmark::kMicrosecond);

void BM_Chase(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int mode = static_cast<int>(state.range(1));
  const NavMeshBuildInput input = LevelLayout();
  // Comes first because the layer takes its starting points from this mesh and the target keeps a
  // reference to it.
  RawCrowd raw(input, count);
  std::unique_ptr<LayerChase> layer;
  if (mode > 0)
    layer = std::make_unique<LayerChase>(input, raw.mesh(), count,
                                         mode == 1 ? AgentSteering::Crowd : AgentSteering::FlowField);
  Target target(raw.mesh());
  for (int i = 0; i < kWarmUpFrames; ++i) {
    target.Advance();
    raw.Frame(target.position());
    if (layer) layer->Frame(target.position());
  }
  double rawSeconds = 0.0, layerSeconds = 0.0;
  for (auto _ : state) {
    target.Advance();
    // The counters leave out the target's step, but the benchmark's own time includes it and both
    // crowds, so compare modes by the counters.
    auto t0 = std::chrono::steady_clock::now();
    raw.Frame(target.position());
    auto t1 = std::chrono::steady_clock::now();
    if (layer) layer->Frame(target.position());
    auto t2 = std::chrono::steady_clock::now();
    rawSeconds += Seconds(t1 - t0);
    layerSeconds += Seconds(t2 - t1);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["raw_ms"] = rawSeconds / frames * 1e3;
  // Mode 0 has no layer, so it reports raw_ms alone.
  if (layer) {
    state.counters["layer_ms"] = layerSeconds / frames * 1e3;
    state.counters["ratio"] = layerSeconds / rawSeconds;
  }
}
BENCHMARK(BM_Chase)
    ->ArgNames({"agents", "mode"})
    ->ArgsProduct({{200, 1000, 2000}, {0, 1, 2}})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

void BM_ChaseFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const NavMeshBuildInput input = LevelLayout();
  // A separate mesh for starting points and the target; the agents walk on the one LayerChase
  // builds from the same input.
  NavMeshData spawnMesh;
  (void)spawnMesh.Build(input, NavMeshBuildSettings{});
  LayerChase layer(input, spawnMesh, count, AgentSteering::FlowField);
  Target target(spawnMesh);
  for (int i = 0; i < kWarmUpFrames; ++i) {
    target.Advance();
    layer.EngineFrame(target.position());
  }
  for (auto _ : state) {
    target.Advance();
    layer.EngineFrame(target.position());
  }
}
BENCHMARK(BM_ChaseFrame)->ArgName("agents")->Arg(2000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
