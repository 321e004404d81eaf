#pragma once

#include <cstdint>

// The engine's clock; only the engine writes it.
struct TimeState {
  float deltaTime = 0.0f;
  float frameDeltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  bool inFixedStep = false;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  uint64_t frameCount = 0;
  float maximumDeltaTime = 1.0f / 3.0f;
};

// Frame time, real time and the time scale. Game time stretches with the time scale and stands
// still while it is 0; real ("unscaled") time does not. The engine advances it once per frame.
class Time {
 public:
  static float deltaTime() { return s.deltaTime; }
  static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
  static double time() { return s.time; }
  static double unscaledTime() { return s.unscaledTime; }
  static float timeScale() { return s.timeScale; }
  static void SetTimeScale(float scale) { s.timeScale = scale < 0.0f ? 0.0f : scale; }
  // The physics step length in game seconds, and whether the fixed-step phase is running
  // (deltaTime then reads as the fixed step, as the physics callbacks expect).
  static float fixedDeltaTime() { return s.fixedDeltaTime; }
  static void SetFixedDeltaTime(float step) { s.fixedDeltaTime = step > 0.0f ? step : s.fixedDeltaTime; }
  static bool inFixedTimeStep() { return s.inFixedStep; }
  static double fixedTime() { return s.fixedTime; }
  // Frames completed since the engine started.
  static uint64_t frameCount() { return s.frameCount; }
  // Longest game-time step a single frame may take (a long stall does not explode the simulation).
  static float maximumDeltaTime() { return s.maximumDeltaTime; }

 private:
  friend class Engine;
  static inline TimeState s{};
};
