#include "platform/object/Engine.h"

#include <algorithm>

#include "platform/core/MainThread.h"
#include "platform/time/Time.h"

Engine::Engine() : _previous(s_current) {
  MainThread::Record();
  s_current = this;
  Time::s = TimeState{};
  AddSystem(&_tweens);
}

Engine::~Engine() {
  // Objects go first so that their OnDestroy still sees the scheduler and the systems.
  _objects.DestroyAll();
  s_current = _previous;
}

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  _systems.erase(std::remove(_systems.begin(), _systems.end(), system), _systems.end());
}

void Engine::AdvanceTime(float realDelta) {
  TimeState& t = Time::s;
  ++t.frameCount;
  t.unscaledDeltaTime = realDelta;
  t.unscaledTime += realDelta;
  t.frameDeltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = t.frameDeltaTime;
  t.time += t.frameDeltaTime;
}

void Engine::RunFixedSteps() {
  TimeState& t = Time::s;
  t.fixedAccumulator += t.frameDeltaTime;
  t.inFixedStep = true;
  t.deltaTime = t.fixedDeltaTime;
  while (t.fixedAccumulator >= t.fixedDeltaTime) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    for (EngineSystem* s : _systems) s->OnPhysicsStep(t.fixedDeltaTime);
    _objects.RunFixedUpdate();
    for (EngineSystem* s : _systems) s->OnAfterPhysicsStep();
  }
  t.inFixedStep = false;
  t.deltaTime = t.frameDeltaTime;
}

void Engine::Frame(float realDelta) {
  MainThread::Assert();
  AdvanceTime(realDelta);
  for (EngineSystem* s : _systems) s->OnInput();
  _objects.RunStarts();
  RunFixedSteps();
  _objects.RunUpdate();
  for (EngineSystem* s : _systems) s->OnAfterUpdate(Time::deltaTime());
  _routines.Tick();
  _objects.RunLateUpdate();
  for (EngineSystem* s : _systems) s->OnTweens(Time::deltaTime(), Time::unscaledDeltaTime());
  for (EngineSystem* s : _systems) s->OnAnimate(Time::deltaTime());
  for (EngineSystem* s : _systems) s->OnRender();
  _objects.SweepDestroyed();
  for (EngineSystem* s : _systems) s->OnEndOfFrame();
  _scenes.Tick();
}
