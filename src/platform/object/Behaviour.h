#pragma once

#include <cstdint>
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

class Collider;
class GameObject;
class Transform;

// A component of a GameObject with the engine's callbacks. The engine calls:
//   Awake      once, the first time the object is active (at once if it already is),
//   OnEnable   whenever it becomes enabled on an active object,
//   Start      once, before its first FixedUpdate or Update,
//   FixedUpdate every physics step, Update every frame, LateUpdate after the routine pass,
//   LateUpdateConcurrently after LateUpdate, for those that override it (see there),
//   OnTriggerEnter / OnTriggerExit after the physics step that began or ended a contact,
//   OnDisable  when it is disabled or its object deactivated (its routines stop then),
//   OnDestroy  once, when its object is destroyed (if it was ever awake).
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // A late update that may run on a worker thread while others of its kind run on the rest: it
  // may change only its own object's hierarchy (local poses, renderers' meshes) and read only
  // what no such update writes. Returning false asks for LateUpdate on the main thread after
  // all of them, for the work it may not do there. A behaviour that overrides this takes no
  // part in the plain LateUpdate pass.
  virtual bool LateUpdateConcurrently() { return true; }
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const { return _transform; }
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this behaviour and runs its first step now. Refused (null handle,
  // logged) while the object is inactive.
  RoutineHandle StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
  RoutineHandle StartRoutine(std::string_view name, Routine routine);
  // Stops the routine if it still runs and clears the handle.
  void StopRoutine(RoutineHandle& handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  static bool IsRunning(RoutineHandle handle);

 private:
  friend class GameObject;
  friend class ObjectRegistry;
  friend class RoutineScheduler;

  // Marks OnEnable as run, queues the first Start and calls OnEnable.
  void CallOnEnable();

  GameObject* _gameObject = nullptr;
  Transform* _transform = nullptr;  // its object's, kept here for the many calls each frame
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
  uint32_t _firstRoutine = UINT32_MAX;
  uint8_t _passes = 0;                       // bit per frame pass it takes part in
  int32_t _passIndex[4] = {-1, -1, -1, -1};  // its entry in each pass list
  int32_t _startIndex = -1;                  // its entry in the start queue
  uint32_t _serial = 0;                      // order of enlisting, which Start follows
};
