#pragma once

// A platform module that takes part in the frame (input, physics, tweens, animation, rendering).
// The engine owns its systems and calls those of each phase in one fixed order (Engine.cpp).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  // One physics step of Time::fixedDeltaTime game seconds, before FixedUpdate.
  virtual void OnPhysicsStep(float /*step*/) {}
  // After FixedUpdate: deliver what the step produced (trigger enter and leave).
  virtual void OnAfterPhysicsStep() {}
  // Right after Update, before the routine pass: navigation agents move here.
  virtual void OnAfterUpdate(float /*gameDelta*/) {}
  // After LateUpdate: tweens advance here (game and real deltas given).
  virtual void OnTweens(float /*gameDelta*/, float /*realDelta*/) {}
  virtual void OnAnimate(float /*gameDelta*/) {}
  virtual void OnRender() {}
  // After objects destroyed this frame are gone.
  virtual void OnEndOfFrame() {}
};
