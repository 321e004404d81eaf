/*
 * Turns enable changes into Awake, OnEnable and OnDisable calls, and passes routine calls to the
 * current scheduler. The _awoken and _enableCalled flags are shared with GameObject's activation
 * code, so whichever side acts first keeps the other from repeating a callback.
 */
#include "platform/object/Behaviour.h"

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectRegistry.h"
#include "platform/routine/RoutineScheduler.h"

bool Behaviour::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
  MainThread::Assert();
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On an inactive object only the flag changes; GameObject::ActivateBehaviours makes the calls
  // later.
  if (!_gameObject || !_gameObject->activeInHierarchy()) return;
  if (enabled) {
    if (!_awoken) {
      _awoken = true;
      Awake();
    }
    // Awake may have disabled this behaviour, or already enabled it through a nested call, so both
    // flags are re-read.
    if (_enabled && !_enableCalled) CallOnEnable();
  } else if (_enableCalled) {
    _enableCalled = false;
    OnDisable();
  }
}

void Behaviour::CallOnEnable() {
  // Set before OnEnable runs, so that a SetEnabled(false) inside it still leads to OnDisable.
  _enableCalled = true;
  if (!_started) _gameObject->_registry->QueueStart(this);
  OnEnable();
}

RoutineHandle Behaviour::StartRoutine(std::string_view name, Routine routine) {
  if (!_gameObject || !_gameObject->activeInHierarchy()) {
    Debug::Logf(Debug::Level::Warning, "routine '", name, "' not started: object '",
                _gameObject ? _gameObject->name() : std::string("?"), "' is inactive");
    return {};
  }
  return RoutineScheduler::Current()->Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
  handle = {};
}

void Behaviour::StopRoutine(std::string_view name) {
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(this, name);
}

void Behaviour::StopAllRoutines() {
  if (_firstRoutine == UINT32_MAX) return;
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(this);
}

bool Behaviour::IsRunning(RoutineHandle handle) {
  RoutineScheduler* s = RoutineScheduler::Current();
  return s && s->IsRunning(handle);
}
