#pragma once

#include <limits>

// Tells whether a bot's run still goes somewhere. Progress is anything that moves the run on (a
// kill, a new objective or scene, a squad level-up, a tap on a button) and the route to the bot's
// goal getting shorter than it has been since the goal was set, by kCloser. Without progress for
// kStallSeconds the run has stalled: the game hangs, a pause nobody lifts holds it, or the squad
// is stuck where it cannot reach its goal. Times are the frame clock's seconds (unscaled game
// time: a pause counts).
class BotStallWatch {
 public:
  static constexpr double kStallSeconds = 60.0;
  static constexpr float kCloser = 0.5f;

  void Progress(double now) { _lastProgress = now; }
  // A new goal: its distance is measured afresh, and only getting closer than that counts.
  void NewGoal() { _bestDistance = std::numeric_limits<float>::max(); }
  void Distance(float distance, double now);
  bool Stalled(double now) const { return now - _lastProgress >= kStallSeconds; }
  double lastProgress() const { return _lastProgress; }

 private:
  double _lastProgress = 0.0;
  float _bestDistance = std::numeric_limits<float>::max();
};
