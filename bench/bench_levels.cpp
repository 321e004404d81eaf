#include <benchmark/benchmark.h>

#include <string>

#include "level/LevelGeometry.h"
#include "level/TemplateKinds.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace {

// Goal: a layout's navigation mesh builds in at most 100 ms. The mesh is built on worker threads,
// so times are wall-clock.

GameObject* LoadLayout(int k) {
  TemplateKinds::RegisterAll();
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
  GameObject* layout = TemplateCatalogue::Instantiate("Levels/Level" + std::to_string(k), {}, {});
  if (!layout) Debug::LogError("bench_levels: layout " + std::to_string(k) + " did not load");
  return layout;
}

// The mesh alone: Recast voxelises the ground and the scenery, Detour builds the tiles.
void BM_NavMeshBuild(benchmark::State& state) {
  Engine engine;
  GameObject* layout = LoadLayout(static_cast<int>(state.range(0)));
  if (!layout) return state.SkipWithError("layout did not load");
  const LevelGeometry* geometry = layout->GetComponentInChildren<LevelGeometry>();
  int tiles = 0, polygons = 0;
  for (auto _ : state) {
    NavMeshData mesh;
    const NavMeshBuildStatus status = mesh.Build(geometry->WalkableGeometry(), LevelGeometry::NavMeshSettings());
    tiles = status.tileCount;
    polygons = status.polygonCount;
  }
  state.counters["tiles"] = tiles;
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->DenseRange(1, 5)->UseRealTime()->Unit(benchmark::kMillisecond);

// Switching a layout on as a level starts: the mesh, then every block's obstacle carved in.
void BM_SwitchLayoutOn(benchmark::State& state) {
  Engine engine;
  GameObject* layout = LoadLayout(static_cast<int>(state.range(0)));
  if (!layout) return state.SkipWithError("layout did not load");
  for (auto _ : state) {
    layout->SetActive(false);
    layout->SetActive(true);
  }
}
BENCHMARK(BM_SwitchLayoutOn)->DenseRange(1, 5)->UseRealTime()->Unit(benchmark::kMillisecond);

// Loading a layout file's object the first time: reading, building every object and the checks
// (a mesh built aside, every point sampled, paths from the start).
void BM_BuildAndCheckLayout(benchmark::State& state) {
  Engine engine;
  TemplateKinds::RegisterAll();
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
  const std::string path = "Levels/Level" + std::to_string(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(TemplateCatalogue::Check(path));
    state.PauseTiming();
    engine.Frame(1.0f / 60.0f);  // sweeps the thrown-away layout
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildAndCheckLayout)->DenseRange(1, 5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
