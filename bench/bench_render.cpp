// Frames per second of the renderer at the phone's portrait size: N capsules moving every frame
// over a ground plane, drawn through the engine's frame. Run under a display, for example
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_render
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {
std::atomic<long> s_allocations{0};
}  // namespace

// Counts the program's heap allocations, to show that steady frames make none. The replaced
// operators pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  s_allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(size ? size : 1);
  if (!p) std::abort();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

Window* SharedWindow() {
  static Window window;
  static bool tried = false;
  if (!tried) {
    tried = true;
    WindowSettings settings;
    settings.vsync = false;
    settings.resizable = false;
    if (!window.Open(settings)) Debug::LogError("bench_render needs a display: " + window.error());
  }
  return window.isOpen() ? &window : nullptr;
}

void BM_RenderMovingCapsules(benchmark::State& state) {
  Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no display");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  RenderSystem renderer;
  if (!renderer.Initialize()) {
    state.SkipWithError("renderer did not start");
    return;
  }
  engine.AddSystem(&renderer);

  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  cameraObject->AddComponent<Camera>();
  cameraObject->transform()->SetPosition({0, 14.31f, -15.83f});
  cameraObject->transform()->SetEulerAngles({42, 0, 0});
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Material::Opaque(Color::FromBytes(122, 170, 98)));
  ground->transform()->SetLocalScale({60, 1, 80});

  // A crowd filling the view, in five colours.
  const Color colors[] = {Color::FromBytes(120, 160, 90), Color::FromBytes(150, 60, 160), Color::FromBytes(200, 90, 70),
                          Color::FromBytes(90, 130, 200), Color::FromBytes(220, 190, 80)};
  std::vector<Transform*> capsules;
  std::vector<Vector3> homes;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("capsule");
    go->AddComponent<MeshRenderer>(PrimitiveType::Capsule, Material::Opaque(colors[i % 5]));
    const Vector3 home{(static_cast<float>(i % side) / static_cast<float>(side) - 0.5f) * 22.0f, 0.5f,
                       (static_cast<float>(i / side) / static_cast<float>(side) - 0.2f) * 26.0f};
    go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    go->transform()->SetPosition(home);
    capsules.push_back(go->transform());
    homes.push_back(home);
  }
  float t = 0.0f;
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);  // the first frames size every buffer
  long allocations = 0;
  const std::clock_t cpuBefore = std::clock();  // all threads, the rasteriser's included
  for (auto _ : state) {
    const long before = s_allocations.load();
    t += 1.0f / 60.0f;
    for (std::size_t i = 0; i < capsules.size(); ++i) {
      const float phase = t * 2.0f + static_cast<float>(i) * 0.37f;
      capsules[i]->SetPosition(homes[i] + Vector3{std::sin(phase) * 0.4f, 0.0f, std::cos(phase) * 0.4f});
    }
    engine.Frame(1.0f / 60.0f);
    window->Present();
    allocations += s_allocations.load() - before;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms_per_frame"] = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC /
                                      static_cast<double>(state.iterations());
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  engine.RemoveSystem(&renderer);
}

}  // namespace

BENCHMARK(BM_RenderMovingCapsules)->Arg(1000)->Arg(2000)->Arg(5000)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
