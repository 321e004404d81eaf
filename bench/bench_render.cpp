// Frames per second of the renderer at the phone's portrait size, drawn through the engine's
// frame and presented. Run under a display, for example
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_render
// Counters: fps; cpu_ms_per_frame (every thread, the software rasteriser's included);
// allocs_per_frame (heap allocations during steady frames, the GL driver's included: Mesa's
// software rasteriser allocates as it takes draw calls, the engine allocates nothing); draw_calls.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/time/ApplicationSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GameIcons.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Opens the window on the first call and hands the same one to later benchmarks. A failed attempt
// is not repeated: the flag stays set and later calls return null, which callers must check. Being
// static, the window outlives the engine of each benchmark.
Window* SharedWindow() {
  static Window window;
  static bool tried = false;
  if (!tried) {
    tried = true;
    WindowSettings settings;
    // With vertical sync on, presenting would wait for the display and the frame rate would show
    // its refresh rate.
    settings.vsync = false;
    settings.resizable = false;
    ApplicationSettings::SetTargetFrameRate(ApplicationSettings::kUnpaced);  // measure, do not pace
    GameIcons::Register();  // before any renderer starts and builds its sprite atlas
    if (!window.Open(settings)) Debug::LogError("bench_render needs a display: " + window.error());
  }
  return window.isOpen() ? &window : nullptr;
}

// The game's camera over a ground plane and a crowd of capsules that move every frame.
class CrowdScene {
 public:
  explicit CrowdScene(int count) {
    GameObject* cameraObject = GameObject::Create("camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetPosition({0, 14.31f, -15.83f});
    cameraObject->transform()->SetEulerAngles({42, 0, 0});
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Material::Opaque(Color::FromBytes(122, 170, 98)));
    ground->transform()->SetLocalScale({60, 1, 80});
    const Color colors[] = {Color::FromBytes(120, 160, 90), Color::FromBytes(150, 60, 160),
                            Color::FromBytes(200, 90, 70), Color::FromBytes(90, 130, 200),
                            Color::FromBytes(220, 190, 80)};
    // The smallest square grid that holds the crowd: 2000 capsules have a root of about 44.7, so
    // the side is 45.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
      GameObject* go = GameObject::Create("capsule");
      go->AddComponent<MeshRenderer>(PrimitiveType::Capsule, Material::Opaque(colors[i % 5]));
      // Column and row become fractions of the side, which needs the casts, since integer division
      // would give 0 every time. For 2000 capsules x runs from -11 to about 10.5 and z from -5.2
      // to about 20.2.
      const Vector3 home{(static_cast<float>(i % side) / static_cast<float>(side) - 0.5f) * 22.0f, 0.5f,
                         (static_cast<float>(i / side) / static_cast<float>(side) - 0.2f) * 26.0f};
      go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
      go->transform()->SetPosition(home);
      _capsules.push_back(go->transform());
      _homes.push_back(home);
    }
  }
  void Move(float t) {
    for (std::size_t i = 0; i < _capsules.size(); ++i) {
      // The 0.37 step in phase keeps neighbours out of time with one another. Each capsule circles
      // its home at 0.4 m, and the offset is added to the stored home, so nobody drifts away.
      const float phase = t * 2.0f + static_cast<float>(i) * 0.37f;
      _capsules[i]->SetPosition(_homes[i] + Vector3{std::sin(phase) * 0.4f, 0.0f, std::cos(phase) * 0.4f});
    }
  }

 private:
  std::vector<Transform*> _capsules;
  std::vector<Vector3> _homes;
};

// Hit sparks, bullets with trails and a heads-up display on a screen canvas: panels, icons, bars and
// numbers that change every frame.
class EffectsAndInterface {
 public:
  EffectsAndInterface() {
    // Thirty emitters stand in six columns and five rows, x from -7.5 to 7.5 and z from 0 to 16.
    // At 30 particles a second each, they emit 900 a second together.
    for (int i = 0; i < 30; ++i) {
      GameObject* go = GameObject::Create("sparks");
      go->transform()->SetPosition({static_cast<float>(i % 6) * 3.0f - 7.5f, 0.8f, static_cast<float>(i / 6) * 4.0f});
      go->transform()->SetEulerAngles({-90, 0, 0});
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->rateOverTime = 30.0f;
      ps->gravity = 6.0f;
      ps->startColor = Color::FromBytes(255, 90, 60);
    }
    // Bullets get no position here. Update places them, so it has to run before the first frame is
    // drawn, as MeasureFrames does by calling its step first.
    for (int i = 0; i < 60; ++i) {
      GameObject* go = GameObject::Create("bullet");
      go->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Material::Glowing(Color::FromBytes(255, 230, 120)));
      go->transform()->SetLocalScale({0.15f, 0.15f, 0.15f});
      auto* trail = go->AddComponent<TrailRenderer>();
      trail->startColor = Color::FromBytes(255, 230, 120);
      _bullets.push_back(go->transform());
    }
    // The strings, "100" to "655", are made once here, so changing a label later only picks one
    // and the benchmark formats no text of its own during the measured frames.
    for (std::size_t i = 0; i < _numbers.size(); ++i) _numbers[i] = std::to_string(100 + i * 37);

    RectTransform* hud = Canvas::Create("hud")->GetComponent<RectTransform>();
    const UiSprite icons[] = {GameIcons::Pistol, GameIcons::Shotgun, GameIcons::Automat, GameIcons::Grenade,
                              GameIcons::Rifle};
    for (int i = 0; i < 5; ++i) {
      AddImage(hud, {24.0f + static_cast<float>(i) * 100.0f, 24, 90, 90}, UiSprite::RoundedRect,
               Color(0.1f, 0.12f, 0.18f, 0.8f));
      // The icon is 70 wide in a 90 wide panel, so an offset of 10 on each side centres it.
      AddImage(hud, {34.0f + static_cast<float>(i) * 100.0f, 34, 70, 70}, icons[i], Color::white());
    }
    for (std::size_t i = 0; i < _bars.size(); ++i) {
      // Health bars and numbers over heads.
      const float x = static_cast<float>(i % 6) * 85.0f + 20.0f, y = 300.0f + static_cast<float>(i / 6) * 120.0f;
      AddImage(hud, {x, y, 60, 8}, UiSprite::Solid, Color(0, 0, 0, 0.6f));
      // The coloured bar has the same rectangle as the dark one behind it, and only this one is
      // kept, because only its fill changes. The 24 bars form six columns and four rows.
      _bars[i] = AddImage(hud, {x, y, 60, 8}, UiSprite::Solid, Color::FromBytes(90, 220, 90));
      _bars[i]->SetFillMethod(UiFillMethod::Horizontal);
      _labels[i] = AddText(hud, {x - 10, y + 10, 80, 24}, 18);
    }
    const Vector2 size = Canvas::kReferenceResolution;
    // Coordinates start at the lower-left corner, so the title's lower edge is 150 reference
    // pixels below the top, and its box spans the full width.
    Text* title = AddText(hud, {0, size.y - 150, size.x, 60}, 34);
    title->SetText("Уровень 3");
    title->SetBold(true);
  }
  void Update(float t) {
    for (std::size_t i = 0; i < _bullets.size(); ++i) {
      // A bullet flies 24 m in two seconds and then starts again. Bullet 0 is at z = 14 when t =
      // 1.5 and back at z = -4 when t = 2. The 1.7 m step spreads the bullets along the way.
      const float along = std::fmod(t * 12.0f + static_cast<float>(i) * 1.7f, 24.0f);
      _bullets[i]->SetPosition({static_cast<float>(i % 10) * 2.0f - 9.0f, 0.6f, along - 4.0f});
    }
    for (std::size_t i = 0; i < _bars.size(); ++i) {
      // Half a sine plus a half keeps the fill between 0 and 1.
      _bars[i]->SetFillAmount(0.5f + 0.5f * std::sin(t + static_cast<float>(i)));
      // The index moves on by about one for each sixtieth of a second, so labels change at the
      // frame step used here. At t = 1, label 5 takes entry 65 % 16 = 1, which is "137". Time must
      // not be negative, because it is cast to an unsigned type.
      _labels[i]->SetText(_numbers[(static_cast<std::size_t>(t * 60.0f) + i) % _numbers.size()]);
    }
  }

 private:
  // An element at `rect` (reference pixels from the canvas's lower-left corner).
  static RectTransform* Place(RectTransform* parent, UiRect rect) {
    RectTransform* element = RectTransform::Create("element", parent);
    // With both anchors and the pivot in the lower-left corner, the anchored position is the
    // element's own corner and the size delta is its actual size. Other anchors would change what
    // both numbers mean.
    element->SetAnchors({0, 0}, {0, 0});
    element->SetPivot({0, 0});
    element->SetAnchoredPosition({rect.x, rect.y});
    element->SetSizeDelta({rect.width, rect.height});
    return element;
  }
  static Image* AddImage(RectTransform* parent, UiRect rect, UiSprite sprite, Color color) {
    auto* image = Place(parent, rect)->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
  }
  static Text* AddText(RectTransform* parent, UiRect rect, float fontSize) {
    auto* text = Place(parent, rect)->gameObject()->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetOutlineColor(Color::black());
    return text;
  }

  std::vector<Transform*> _bullets;
  std::array<std::string, 16> _numbers;
  // Bars and labels share an index: entry i of each belongs to the same head. Both start as null
  // and are filled by the constructor.
  std::array<Image*, 24> _bars{};
  std::array<Text*, 24> _labels{};
};

// Runs frames until the benchmark has its measure and reports the counters.
template <class Step>
void MeasureFrames(benchmark::State& state, Engine& engine, RenderSystem& renderer, Window& window, Step step) {
  // The time carries on from the warm-up into the measured loop, so the animation does not jump
  // back when measuring starts.
  float t = 0.0f;
  for (int i = 0; i < 120; ++i) {  // two seconds: effects reach their steady counts, buffers their sizes
    t += kFrame;
    step(t);
    engine.Frame(kFrame);
    window.Present();
  }
  long long allocations = 0;
  // Processor time is read after the warm-up, so the warm-up frames do not count.
  const std::clock_t cpuBefore = std::clock();
  for (auto _ : state) {
    const long long before = AllocationCounter::allocations();
    t += kFrame;
    step(t);
    engine.Frame(kFrame);
    window.Present();
    allocations += AllocationCounter::allocations() - before;
  }
  const auto frames = static_cast<double>(state.iterations());
  // The rate flag makes the library divide the frame count by the elapsed time, which is
  // wall-clock time because the benchmarks are registered with UseRealTime.
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  // Processor time adds up over threads, so it can exceed the frame's real time. For example, 3 s
  // of it over 500 frames gives 6 ms a frame.
  state.counters["cpu_ms_per_frame"] = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
}

// The order matters: window, engine, renderer, and only then the scene. Either failure skips the
// benchmark before its loop starts. The draw calls are read inside MeasureFrames, before the
// renderer is shut down.
void BM_RenderMovingCapsules(benchmark::State& state) {
  Window* window = SharedWindow();
  if (!window) return state.SkipWithError("no display");
  Engine engine;
  RenderSystem& renderer = engine.renderer();
  if (!renderer.Initialize()) return state.SkipWithError("renderer did not start");
  CrowdScene crowd(static_cast<int>(state.range(0)));
  MeasureFrames(state, engine, renderer, *window, [&crowd](float t) { crowd.Move(t); });
  renderer.Shutdown();
}

void BM_RenderGameFrame(benchmark::State& state) {
  Window* window = SharedWindow();
  if (!window) return state.SkipWithError("no display");
  Engine engine;
  RenderSystem& renderer = engine.renderer();
  if (!renderer.Initialize()) return state.SkipWithError("renderer did not start");
  CrowdScene crowd(static_cast<int>(state.range(0)));
  EffectsAndInterface extras;
  // Both scenes get the same time, so the crowd and the effects stay in step, and moving them
  // counts towards the measured frame.
  MeasureFrames(state, engine, renderer, *window, [&](float t) {
    crowd.Move(t);
    extras.Update(t);
  });
  // The renderer is shut down by hand while the scene objects and the engine still exist, since
  // these locals are destroyed only when the function returns.
  renderer.Shutdown();
}

}  // namespace

// Real time is used because the main thread's processor time would leave out work done on other
// threads and time spent waiting in Present.
BENCHMARK(BM_RenderMovingCapsules)->Arg(1000)->Arg(2000)->Arg(5000)->UseRealTime()->Unit(benchmark::kMillisecond);
// The crowd with 30 spark emitters, 60 trailed bullets and a heads-up display of 60 quads and 25 texts.
BENCHMARK(BM_RenderGameFrame)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
