#pragma once

#include <cstdint>

#include "platform/core/Callback.h"
#include "platform/tween/Easing.h"

class GameObject;
struct TweenSlot;

// What a tween does at the end of each loop.
enum class LoopType : uint8_t {
  Restart,      // jumps back to the start value and plays again
  Yoyo,         // plays backwards, then forwards again; each direction counts as one loop
  Incremental,  // plays again from where the last loop ended (values that add up only)
};

// A handle to a tween of the engine's TweenManager: a pool slot plus the slot's generation. It
// reads as dead (IsActive false) once the tween has completed or was killed, even after the slot
// is reused. Every call on a dead or null handle does nothing.
//
// Defaults: ease OutQuad, one loop, game time, no delay. A tween takes its first step in the next
// tween pass (the same frame when created before it). Set it up in the frame it is created,
// before it joins a sequence.
class Tween {
 public:
  constexpr Tween() = default;

  constexpr bool IsNull() const { return _index == UINT32_MAX; }
  // False once the tween completed or was killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;

  Tween SetEase(Ease ease) const;
  // `loops` plays in all; -1 loops forever (such a tween never completes on its own).
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Real time runs at every time scale, also while the game is paused (time scale 0).
  Tween SetUpdate(bool realTime) const;
  // Seconds before it starts; its start value is read when the delay is over.
  Tween SetDelay(float seconds) const;
  // The object the tween belongs to: it is killed silently once that object is destroyed, and
  // KillAll(object) kills it. Transform tweens target their own object unless told otherwise.
  Tween SetTarget(GameObject* target) const;
  // Called once when the tween completes (not when it is killed without completing).
  Tween OnComplete(Callback<void()> callback) const;
  // Called after each step that changed the value.
  Tween OnUpdate(Callback<void()> callback) const;

  // Stops the tween where it is; with `complete` it first jumps to its end (and OnComplete runs).
  void Kill(bool complete = false) const;
  // Jumps to the end (an endless tween to the end of its current loop), runs OnComplete, dies.
  void Complete() const;
  void Pause() const;
  void Play() const;

  // Kills every tween whose target is `target`; returns how many (see TweenManager::KillAll).
  static int KillAll(GameObject* target, bool complete = false);

  constexpr bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  constexpr Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
  // The live slot this handle names in the current manager, or nullptr.
  TweenSlot* Live() const;

  uint32_t _index = UINT32_MAX;
  uint32_t _generation = 0;
};
