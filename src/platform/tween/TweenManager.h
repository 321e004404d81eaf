#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object/EngineSystem.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSlot.h"

// Owns every tween and sequence of an engine in a pool of slots, and advances them in the tween
// phase of the frame (after LateUpdate), each on game or real time. The pool grows in blocks
// whose slots never move and reuses freed slots, so steady play allocates nothing.
//
// Per pass: tweens step in the order they were created; one created during the pass (from a
// callback) takes its first step in the next pass. A tween that completes fires OnComplete once.
// Killing any tween from any callback is safe: a killed tween reads as dead at once and its slot
// is freed only after the pass. A tween whose target object is gone is killed before it touches
// the object again. Game-time tweens stand still while game time does (time scale 0).
class TweenManager : public EngineSystem {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager() override;

  // The current engine's manager, which the tween handles and factories use.
  static TweenManager* Current() { return s_current; }

  void OnTweens(float gameDelta, float realDelta) override;

  // Kills every tween and sequence whose target is `target`, and such entries of other
  // sequences; returns how many (entries of a killed sequence die with it, uncounted).
  int KillAll(GameObject* target, bool complete = false);
  // Tweens and sequences running on their own (entries of sequences not counted).
  std::size_t ActiveCount() const;
  // Slots the pool holds, used or free.
  std::size_t capacity() const { return _chunks.size() * kChunkSize; }
  // Slots holding a tween, a sequence or a sequence entry, or waiting to be freed.
  std::size_t SlotsInUse() const { return capacity() - _free.size(); }

 private:
  friend class Tween;
  friend class Sequence;
  friend class Tweens;

  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr uint32_t kNone = TweenSlot::kNone;

  // Holds off freeing slots while callbacks may still run; frees them when the outermost ends.
  class BusyScope {
   public:
    explicit BusyScope(TweenManager* m) : _m(m) { ++_m->_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
      if (--_m->_busy == 0) _m->Collect();
    }

   private:
    TweenManager* _m;
  };

  TweenSlot& Slot(uint32_t index) { return _chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
  const TweenSlot& Slot(uint32_t index) const { return _chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
  // The current manager, or nullptr with an error naming `what` that could not be created.
  static TweenManager* Require(const char* what);
  // The live slot a handle names, or nullptr.
  TweenSlot* Resolve(Tween tween);
  const TweenSlot* Resolve(Tween tween) const;

  // A fresh slot of that kind, running on its own.
  Tween Create(TweenKind kind, float duration);
  Sequence CreateSequence();
  Tween CreateTransformTween(TweenKind kind, Transform* transform, Vector3 end, float duration);
  uint32_t Allocate(TweenKind kind);

  // Handle operations.
  void Kill(Tween tween, bool complete);
  void CompleteTween(uint32_t index);
  void SetCallback(Tween tween, Callback<void()> callback, bool onComplete);
  bool Adopt(Sequence sequence, Tween child, double start);
  Tween CreateSequenceCallback(Sequence sequence, Callback<void()> callback);

  // Stepping.
  bool TargetsAlive(const TweenSlot& s) const;
  void Advance(uint32_t index, double delta);
  void Run(uint32_t index, double delta);
  // Moves a sequence's playhead from `from` to `to` (seconds into its timeline) in one direction.
  void MoveSequence(uint32_t index, double from, double to, bool forward, bool loopStart);
  void SeekEntry(uint32_t entry, double from, double to, bool forward, bool loopStart);
  bool ApplyEntryAt(TweenSlot& entry, double local);
  void Invoke(TweenSlot& s, bool onComplete);

  // Death and reuse.
  void MarkDead(uint32_t index);
  void Collect();
  void Release(uint32_t index);

  static inline TweenManager* s_current = nullptr;
  TweenManager* _previous = nullptr;
  std::vector<std::unique_ptr<TweenSlot[]>> _chunks;
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _active;  // tweens and sequences running on their own, in creation order
  std::vector<uint32_t> _pendingRelease;
  bool _activeDirty = false;
  int _busy = 0;
};
