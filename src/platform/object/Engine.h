#pragma once

#include <array>
#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/object/EngineSystem.h"
#include "platform/object/ObjectRegistry.h"
#include "platform/object/SceneManager.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/TweenManager.h"

class Audio;
class EffectSystem;
class InputSystem;
class NavigationSystem;
class PhysicsWorld;
class RenderSystem;
class UiSystem;

// The frame loop. Each frame, in order:
//   input -> behaviours' Start -> fixed steps (physics step, FixedUpdate, trigger delivery) as many
//   as game time needs -> Update -> agents move -> routines whose waits are due -> LateUpdate -> tweens ->
//   animation -> render -> destroyed objects swept -> scene load advanced.
// What an engine is made with; every field has the default that tests and headless runs want.
struct EngineSettings {
  // Where the sound goes: silent by default; windowed runs ask for the sound card.
  AudioOutput audio = AudioOutput::Silent;
};

// The engine owns its systems (input, interface, physics, navigation, tweens, effects, sound,
// renderer),
// made with it in one fixed order (see Engine.cpp). The renderer draws only once a window has
// started it (windowed runs); headless runs and tests never start it.
// One engine runs at a time; constructing one makes it current (until it goes, when the one before
// it is current again), and its destruction destroys every object it holds.
class Engine {
 public:
  explicit Engine(const EngineSettings& settings = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine* Current() { return s_current; }

  // Runs one frame that took `realDelta` seconds of real time.
  void Frame(float realDelta);

  ObjectRegistry& objects() { return _objects; }
  RoutineScheduler& routines() { return _routines; }
  SceneManager& scenes() { return _scenes; }
  TweenManager& tweens() { return _tweens; }
  InputSystem& input() { return *_input; }
  UiSystem& ui() { return *_ui; }
  // The engine's own: the game reaches physics through Physics, colliders and rigid bodies.
  PhysicsWorld& physics() { return *_physics; }
  NavigationSystem& navigation() { return *_navigation; }
  EffectSystem& effects() { return *_effects; }
  Audio& audio() { return *_audio; }
  RenderSystem& renderer() { return *_renderer; }

 private:
  void AdvanceTime(float realDelta);
  void RunFixedSteps();

  static inline Engine* s_current = nullptr;
  Engine* _previous = nullptr;
  ObjectRegistry _objects;
  RoutineScheduler _routines;
  SceneManager _scenes;
  TweenManager _tweens;
  std::unique_ptr<InputSystem> _input;
  std::unique_ptr<UiSystem> _ui;
  std::unique_ptr<PhysicsWorld> _physics;
  std::unique_ptr<NavigationSystem> _navigation;
  std::unique_ptr<EffectSystem> _effects;
  std::unique_ptr<Audio> _audio;
  std::unique_ptr<RenderSystem> _renderer;
  // Every system, in the order each phase calls them.
  std::array<EngineSystem*, 8> _systems{};
};
