#pragma once

#include <vector>

#include "platform/object/EngineSystem.h"
#include "platform/object/ObjectRegistry.h"
#include "platform/object/SceneManager.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/TweenManager.h"

// The frame loop. Each frame, in order:
//   input -> behaviours' Start -> fixed steps (physics step, FixedUpdate, trigger delivery) as many
//   as game time needs -> Update -> agents move -> routines whose waits are due -> LateUpdate -> tweens ->
//   animation -> render -> destroyed objects swept -> scene load advanced.
// One engine runs at a time; constructing one makes it current, and its destruction destroys
// every object it holds.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine* Current() { return s_current; }

  // Systems are not owned; each must outlive its registration.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Runs one frame that took `realDelta` seconds of real time.
  void Frame(float realDelta);

  ObjectRegistry& objects() { return _objects; }
  RoutineScheduler& routines() { return _routines; }
  SceneManager& scenes() { return _scenes; }
  TweenManager& tweens() { return _tweens; }

 private:
  void AdvanceTime(float realDelta);
  void RunFixedSteps();

  static inline Engine* s_current = nullptr;
  Engine* _previous = nullptr;
  ObjectRegistry _objects;
  RoutineScheduler _routines;
  SceneManager _scenes;
  TweenManager _tweens;
  std::vector<EngineSystem*> _systems;
};
