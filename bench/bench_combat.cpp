// One simulated combat frame of a level: a full squad of five firing at a horde of zombies that
// chase it over the navigation mesh, their bullets and grenades, the zombies' strikes, deaths,
// drops flying to the squad, and the registry's target search.
//
//   CombatFrame/<n>   n zombies kept chasing (every one killed is replaced on a ring round the
//                     squad). Per frame: frame_ms (the whole engine frame), raw_crowd_ms (Detour's
//                     crowd update alone for n agents chasing the same squad over the same frames
//                     on the same mesh, run after them in the same benchmark for comparison),
//                     allocs (heap allocations per steady frame), frame_p50_ms, frame_p99_ms and
//                     frame_max_ms (the median, 99th percentile and longest of the frames; frame_ms
//                     is their mean) and, for the largest n, cost_ratio = frame_ms(2000) / frame_ms(200).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/detail/NavMeshDetour.h"
#include "support/AllocationCounter.h"
#include "support/CombatScene.h"

namespace {

constexpr float kFrame = CombatScene::kFrame;
constexpr int kWarmUpFrames = 900;  // the horde reaches the squad and the pools settle
constexpr int kMeasuredFrames = 300;

// Detour's crowd used directly: n agents asking for the squad's position every frame.
class RawCrowd {
 public:
  RawCrowd(const NavMeshBuildInput& input, int count) {
    (void)_mesh.Build(input, NavMeshBuildSettings{});
    _crowd = dtAllocCrowd();
    _crowd->init(_mesh.settings().maxAgents, _mesh.settings().maxAgentRadius, NavMeshDetour::Mesh(_mesh));
    NavMeshDetour::MakeFilter(NavMesh::AllAreas, *_crowd->getEditableFilter(0));
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 1.8f;
    params.maxAcceleration = 24.0f;
    params.maxSpeed = 3.4f;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 1;
    for (int i = 0; i < count; ++i) {
      const Vector3 p = CombatScene::RingPoint(_mesh);
      _crowd->addAgent(&p.x, &params);
    }
    _count = count;
  }
  ~RawCrowd() { dtFreeCrowd(_crowd); }

  void Frame(Vector3 target) {
    constexpr float kSearch[3] = {5.0f, 4.0f, 5.0f};
    dtPolyRef ref = 0;
    Vector3 nearest;
    NavMeshDetour::Query(_mesh)->findNearestPoly(&target.x, kSearch, _crowd->getFilter(0), &ref, &nearest.x);
    for (int i = 0; i < _count; ++i) {
      dtCrowdAgent* agent = _crowd->getEditableAgent(i);
      if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist2DSqr(agent->targetPos, &nearest.x) < 1e-4f)
        continue;
      if (ref) _crowd->requestMoveTarget(i, ref, &nearest.x);
    }
    _crowd->update(kFrame, nullptr);
    benchmark::DoNotOptimize(_crowd->getAgent(0)->npos);
  }

 private:
  NavMeshData _mesh;
  dtCrowd* _crowd = nullptr;
  int _count = 0;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::map<int, double> g_frameMs;

void BM_CombatFrame(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  Debug::SetEchoToStderr(false);
  CombatScene scene(zombies);
  RawCrowd raw(CombatScene::Arena(), zombies);
  // Where the squad stands frame by frame, for the raw crowd to chase afterwards.
  std::vector<Vector3> squadPath;
  squadPath.reserve(static_cast<std::size_t>(kWarmUpFrames + kMeasuredFrames));
  for (int i = 0; i < kWarmUpFrames; ++i) {
    scene.Frame();
    squadPath.push_back(scene.SquadPosition());
  }
  double frameSeconds = 0.0;
  std::vector<double> frameTimes;
  frameTimes.reserve(kMeasuredFrames);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = AllocationCounter::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    scene.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += AllocationCounter::allocations() - before;
    squadPath.push_back(scene.SquadPosition());
    frameSeconds += Seconds(t1 - t0);
    frameTimes.push_back(Seconds(t1 - t0));
    state.SetIterationTime(Seconds(t1 - t0));
  }
  // The raw crowd chases the same squad over the same frames in a loop of its own, so that
  // neither update finds its data pushed out of the caches by the other's.
  const double frames = static_cast<double>(state.iterations());
  double rawSeconds = 0.0;
  for (std::size_t i = 0; i < squadPath.size(); ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    raw.Frame(squadPath[i]);
    if (i >= static_cast<std::size_t>(kWarmUpFrames)) rawSeconds += Seconds(std::chrono::steady_clock::now() - t0);
  }
  scene.CountKills();
  const double frameMs = frameSeconds / frames * 1e3;
  g_frameMs[zombies] = frameMs;
  state.counters["frame_ms"] = frameMs;
  std::sort(frameTimes.begin(), frameTimes.end());
  const auto at = [&](double share) {
    return frameTimes[static_cast<std::size_t>(share * static_cast<double>(frameTimes.size() - 1))] * 1e3;
  };
  state.counters["frame_p50_ms"] = at(0.5);
  state.counters["frame_p99_ms"] = at(0.99);
  state.counters["frame_max_ms"] = frameTimes.back() * 1e3;
  state.counters["raw_crowd_ms"] = rawSeconds / frames * 1e3;
  state.counters["allocs"] = static_cast<double>(allocations) / frames;
  state.counters["kills"] = scene.Kills();
  if (g_frameMs.count(200) && zombies == 2000) state.counters["cost_ratio"] = frameMs / g_frameMs[200];
}
BENCHMARK(BM_CombatFrame)
    ->ArgName("zombies")
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
