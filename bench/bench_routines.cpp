// Routine scheduling cost and heap traffic of steady play.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/AllocationCounter.h"

#include "level/TemplateKinds.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/store/PersistentStore.h"
#include "services/AssetsManager.h"

namespace {

class Waiter : public Behaviour {
 public:
  Routine WaitLong() { co_await WaitForSeconds{1e6f}; }
  Routine Blink() {
    co_await WaitForSeconds{0.05f};
    co_await NextFrame{};
  }
};

// A frame of the engine while 10,000 routines wait on timed waits that are not due.
void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
  Debug::SetEchoToStderr(false);
  Engine engine;
  std::vector<Waiter*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(GameObject::Create("owner")->AddComponent<Waiter>());
  for (int i = 0; i < 10000; ++i) owners[static_cast<std::size_t>(i % 100)]->StartRoutine(owners[0]->WaitLong());
  engine.Frame(1.0f / 60.0f);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.counters["routines"] = static_cast<double>(engine.routines().RunningCount());
}
BENCHMARK(BM_FrameWith10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

// Steady play: every frame 200 routines are stopped and restarted, 200 objects are switched off
// and on, and pooled place markers are taken from the catalogue and given back.
void BM_SteadyFrameHeapAllocations(benchmark::State& state) {
  Debug::SetEchoToStderr(false);
  PersistentStore::OpenInMemory();
  OutsideWorld::InstallRecording();
  TemplateKinds::RegisterAll();
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
  Engine engine;
  auto* catalogue = GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
  std::vector<Waiter*> owners;
  std::vector<RoutineHandle> handles(200);
  for (int i = 0; i < 200; ++i) owners.push_back(GameObject::Create("owner")->AddComponent<Waiter>());
  auto frame = [&] {
    for (std::size_t i = 0; i < owners.size(); ++i) {
      owners[i]->StopRoutine(handles[i]);
      handles[i] = owners[i]->StartRoutine(owners[i]->Blink());
      owners[i]->gameObject()->SetActive(false);
      owners[i]->gameObject()->SetActive(true);
      handles[i] = owners[i]->StartRoutine(owners[i]->Blink());
    }
    Transform* taken[20];
    for (Transform*& place : taken) {
      place = catalogue->GetAvailablePlayerUnitPlace();
      place->gameObject()->SetActive(true);
    }
    engine.Frame(1.0f / 60.0f);
    for (Transform* place : taken) place->gameObject()->SetActive(false);
  };
  for (int i = 0; i < 120; ++i) frame();  // warm-up: pools and lists reach their peak sizes
  long long frames = 0;
  const long long before = AllocationCounter::allocations();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCounter::allocations() - before) / static_cast<double>(frames > 0 ? frames : 1);
  PersistentStore::Close();
}
BENCHMARK(BM_SteadyFrameHeapAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
