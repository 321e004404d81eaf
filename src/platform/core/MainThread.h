#pragma once

// The thread that may change the world: create, destroy and activate objects, add components,
// re-parent, add or remove colliders, bodies and agents, start routines and tweens. The engine
// records the thread it starts on; the world-changing calls check it in builds with assertions
// and the checks compile to nothing under NDEBUG. Poses are the one exception: inside a pose
// pass (concurrent late updates, flow-field stepping) any thread may write transforms.
class MainThread {
 public:
  // Makes the calling thread the main one.
  static void Record();
  // True on the recorded thread, and on every thread before one is recorded.
  static bool IsMainThread();

  // Stops the program when called off the main thread.
  static void Assert() {
    if constexpr (kChecked) Check(false);
  }
  // Likewise, unless the calling thread is inside a pose pass.
  static void AssertMayPose() {
    if constexpr (kChecked) Check(true);
  }

  // Lets the calling thread write poses for as long as it lives.
  class PosePass {
   public:
    PosePass() {
      if constexpr (kChecked) Enter();
    }
    PosePass(const PosePass&) = delete;
    PosePass& operator=(const PosePass&) = delete;
    ~PosePass() {
      if constexpr (kChecked) Leave();
    }
  };

 private:
#ifdef NDEBUG
  static constexpr bool kChecked = false;
#else
  static constexpr bool kChecked = true;
#endif
  static void Check(bool posing);
  static void Enter();
  static void Leave();
};
