#include "platform/object/Engine.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/MainThread.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/render/EffectSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

Engine::Engine(const EngineSettings& settings)
    : _previous(s_current),
      _input(std::make_unique<InputSystem>()),
      _ui(std::make_unique<UiSystem>()),
      _physics(std::make_unique<PhysicsWorld>()),
      _navigation(std::make_unique<NavigationSystem>()),
      _effects(std::make_unique<EffectSystem>()),
      _audio(std::make_unique<Audio>(settings.audio)),
      _renderer(std::make_unique<RenderSystem>()) {
  MainThread::Record();
  s_current = this;
  Time::s = TimeState{};
  // Each phase calls the systems in this order; where two share a phase, the order matters:
  //   input       OnInput: a script's events are queued, then every queued event is applied;
  //   interface   OnInput: routes the events input applied; OnRender: fills the draw list;
  //   physics     the physics step, and after FixedUpdate the trigger enters and exits;
  //   navigation  after Update: obstacles carve, agents move;
  //   tweens      after LateUpdate;
  //   effects     animation: particles and trails advance;
  //   sound       end of frame: voices follow the camera, the world's sounds pause with the game;
  //   renderer    OnRender: draws the world, then the list the interface filled.
  _systems = {_input.get(), _ui.get(),      _physics.get(), _navigation.get(),
              &_tweens,     _effects.get(), _audio.get(),   _renderer.get()};
}

Engine::~Engine() {
  // Objects go first so that their OnDestroy still sees the scheduler and the systems.
  _objects.DestroyAll();
  s_current = _previous;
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
