/*
 * Measures the tween pass alone, by calling OnTweens directly instead of running a full engine
 * frame. Each benchmark fills an engine of its own before the timed loop. Three of them use
 * endless loops, so that the load does not shrink while it is timed; the fourth keeps adding short
 * tweens that finish.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// One tween pass over 10,000 endless position tweens, each on its own object.
void BM_UpdatePositionTweens(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    GameObject* go = GameObject::Create("moved");
    // Durations run from 1.0 to 1.499 seconds, so the tweens do not all turn round in the same
    // frame.
    Tweens::DoMove(go->transform(), {static_cast<float>(i % 100), 1.0f, 2.0f}, 1.0f + 0.001f * (i % 500))
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) engine.tweens().OnTweens(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_UpdatePositionTweens)->Unit(benchmark::kMicrosecond);

// The same over plain values written through getter and setter callbacks.
void BM_UpdateValueTweens(benchmark::State& state) {
  Engine engine;
  // The callbacks keep raw pointers into this vector, so it is sized once and must not grow while
  // the tweens run.
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * (i % 500))
        .SetEase(Ease::OutCubic)
        .SetLoops(-1, LoopType::Restart);
  }
  for (auto _ : state) engine.tweens().OnTweens(kFrame, kFrame);
  // Makes the written values count as used, so the compiler cannot drop the writes.
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_UpdateValueTweens)->Unit(benchmark::kMicrosecond);

// 2,500 endless sequences of four entries each (10,000 tweens driven by sequences).
void BM_UpdateSequences(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kTweens / 4; ++i) {
    Transform* t = GameObject::Create("pulsing")->transform();
    Sequence seq = Sequence::Create();
    seq.Append(Tweens::DoScale(t, 1.15f, 0.25f))
        .Append(Tweens::DoScale(t, 1.05f, 0.25f))
        .Append(Tweens::DoScale(t, 1.1f, 0.25f))
        .Append(Tweens::DoScale(t, 1.0f, 0.25f));
    seq.SetLoops(-1);
  }
  for (auto _ : state) engine.tweens().OnTweens(kFrame, kFrame);
  // Counts every entry, 2,500 * 4, though appended entries play one after another.
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_UpdateSequences)->Unit(benchmark::kMicrosecond);

// Creating, running to completion and freeing tweens at a steady rate: 100 new each frame.
void BM_CreateAndCompleteChurn(benchmark::State& state) {
  Engine engine;
  std::vector<Transform*> transforms;
  for (int i = 0; i < 100; ++i) transforms.push_back(GameObject::Create("churned")->transform());
  // A tween of 0.25 seconds lasts about 15 frames, so after the first 15 or so iterations roughly
  // 1,500 are alive and about as many end as begin.
  for (auto _ : state) {
    for (Transform* t : transforms) Tweens::DoMove(t, {1, 2, 3}, 0.25f);
    engine.tweens().OnTweens(kFrame, kFrame);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndCompleteChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
