#pragma once

// Frame pacing and screen settings the game asks for; the window layer honours them.
class ApplicationSettings {
 public:
  static constexpr int kNeverSleep = -1;
  // What a window paces to while the game has set no target (-1), as a phone does.
  static constexpr int kPlatformDefaultFrameRate = 60;
  // A target of 0 paces nothing: frames follow each other at once (benchmarks).
  static constexpr int kUnpaced = 0;

  static int targetFrameRate() { return s_targetFrameRate; }
  static int effectiveFrameRate() { return s_targetFrameRate < 0 ? kPlatformDefaultFrameRate : s_targetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
  static int sleepTimeout() { return s_sleepTimeout; }
  static void SetSleepTimeout(int timeout) { s_sleepTimeout = timeout; }

 private:
  static inline int s_targetFrameRate = -1;
  static inline int s_sleepTimeout = 0;
};
