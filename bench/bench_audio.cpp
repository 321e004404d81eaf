// The sound's costs.
//   BM_MixBusyFight: mixing 16 ms of a busy fight (every voice taken, shots at their limits,
//     groans, hits, a grenade, the level music) through the mixer the audio thread runs, called
//     directly on an offline audio. The timed part is the mix alone; the frame's play requests
//     are made before it, untimed, and counted apart (requests_us). Left out: SDL_mixer's memset
//     of the buffer and its empty channel loop, SDL's format conversion when the card wants
//     another format, and the lock's wait when the game thread holds it.
//   BM_SynthesizeAll: making every sound and both music loops at start-up, on the shared worker
//     threads as the game does; BM_SynthesizeOneThread: the same on one thread (its CPU cost).
// Counters: median_ms, p99_ms, max_ms per iteration; voices (mean voices playing during the
// mix); allocs (heap allocations per fight frame, which should be none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/audio/Audio.h"
#include "services/GameSoundBank.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kFrames16ms = 768;  // 16 ms at 48 kHz

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ReportPercentiles(benchmark::State& state, std::vector<double>& seconds) {
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  auto at = [&seconds](double q) {
    const auto index = static_cast<std::size_t>(q * static_cast<double>(seconds.size()));
    return seconds[std::min(seconds.size() - 1, index)];
  };
  state.counters["median_ms"] = at(0.5) * 1e3;
  state.counters["p99_ms"] = at(0.99) * 1e3;
  state.counters["max_ms"] = seconds.back() * 1e3;
}

// What one frame of a busy fight asks for: the squad's shots, hits, groans and pick-ups around
// the camera, spread over the screen.
void RequestFightFrame(int frame) {
  const float side = static_cast<float>(frame % 7) - 3.0f;
  for (int i = 0; i < 6; ++i) {
    const Vector3 near{side + static_cast<float>(i), 0.0f, static_cast<float>(i % 3)};
    GameSoundBank::PlayAt(GameSoundKind::ShotAutomat, near);
    GameSoundBank::PlayAt(GameSoundKind::ShotPistol, near);
    GameSoundBank::PlayAt(GameSoundKind::HitZombie, near + Vector3{0, 0, 4});
    GameSoundBank::PlayAt(GameSoundKind::ZombieGroan, near + Vector3{0, 0, 8});
  }
  GameSoundBank::PlayAt(GameSoundKind::ShotRifle, {side, 0, 1});
  GameSoundBank::PlayAt(GameSoundKind::ShotShotgun, {-side, 0, 1});
  GameSoundBank::PlayAt(GameSoundKind::ZombieDeath, {side, 0, 6});
  GameSoundBank::PlayAt(GameSoundKind::PickUpExperience, {0, 0, 1});
  if (frame % 20 == 0) GameSoundBank::PlayAt(GameSoundKind::GrenadeBlast, {side, 0, 5});
  if (frame % 30 == 0) GameSoundBank::PlayAt(GameSoundKind::PickUpCoin, {0, 0, 1});
  if (frame % 45 == 0) GameSoundBank::PlayAt(GameSoundKind::HitSoldier, {1, 0, 0});
}

void BM_MixBusyFight(benchmark::State& state) {
  Audio audio(AudioOutput::Offline);
  GameSoundBank bank(audio);
  audio.SetListener({{0, 0, 0}, Vector3::right()});
  GameSoundBank::PlayMusic(GameMusic::Level);
  GameSoundBank::PlayAt(GameSoundKind::EvacuationSiren, {6, 0, 10});
  std::vector<int16_t> out(2 * kFrames16ms);
  for (int frame = 0; frame < 120; ++frame) {  // two seconds of fight before measuring
    RequestFightFrame(frame);
    audio.Render(out.data(), kFrames16ms);
  }
  std::vector<double> mixSeconds;
  mixSeconds.reserve(static_cast<std::size_t>(state.max_iterations));
  double requestSeconds = 0.0, voices = 0.0;
  long long allocations = 0;
  int frame = 120;
  for (auto _ : state) {
    const long long before = AllocationCounter::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    RequestFightFrame(frame++);
    const auto t1 = std::chrono::steady_clock::now();
    voices += audio.ActiveVoices();
    const auto t2 = std::chrono::steady_clock::now();
    audio.Render(out.data(), kFrames16ms);
    const auto t3 = std::chrono::steady_clock::now();
    allocations += AllocationCounter::allocations() - before;
    benchmark::DoNotOptimize(out.data());
    requestSeconds += Seconds(t1 - t0);
    mixSeconds.push_back(Seconds(t3 - t2));
    state.SetIterationTime(Seconds(t3 - t2));
  }
  const double n = static_cast<double>(state.iterations());
  ReportPercentiles(state, mixSeconds);
  state.counters["voices"] = voices / n;
  state.counters["requests_us"] = requestSeconds / n * 1e6;
  state.counters["allocs"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_MixBusyFight)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SynthesizeAll(benchmark::State& state) {
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    GameSoundSamples all = GameSoundBank::SynthesizeAll(GameSoundBank::kSeed);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(all.music[0].data());
    seconds.push_back(Seconds(t1 - t0));
    state.SetIterationTime(Seconds(t1 - t0));
  }
  ReportPercentiles(state, seconds);
}
BENCHMARK(BM_SynthesizeAll)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SynthesizeOneThread(benchmark::State& state) {
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t m = 0; m < kGameMusicTracks; ++m)
      benchmark::DoNotOptimize(GameSoundBank::SynthesizeMusic(static_cast<GameMusic>(m), GameSoundBank::kSeed).data());
    for (std::size_t k = 0; k < kGameSoundKinds; ++k)
      benchmark::DoNotOptimize(
          GameSoundBank::SynthesizeSound(static_cast<GameSoundKind>(k), GameSoundBank::kSeed).data());
    const auto t1 = std::chrono::steady_clock::now();
    seconds.push_back(Seconds(t1 - t0));
    state.SetIterationTime(Seconds(t1 - t0));
  }
  ReportPercentiles(state, seconds);
}
BENCHMARK(BM_SynthesizeOneThread)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
