#pragma once

#include "platform/tween/Tween.h"

// A timeline of tweens, pauses and callbacks that plays as one tween. Tweens placed in a sequence
// are driven by it alone: their own time setting, pause and delay-free start no longer apply (a
// delay set on them shifts them inside the timeline). Each one reads its start value when the
// sequence reaches it. Callbacks fire when the sequence passes them going forwards.
//
// Build it in the frame it is created: once it has started it refuses new entries. A sequence
// without a target of its own takes the target of the first tween placed in it that has one, so
// it dies with that object. Sequences do not nest. Its ease setting is not used.
class Sequence : public Tween {
 public:
  constexpr Sequence() = default;
  static Sequence Create();

  // Places `tween` at the end of the timeline.
  Sequence Append(Tween tween) const;
  // Places `tween` at the start of the entry appended last, so the two run together.
  Sequence Join(Tween tween) const;
  // Places `tween` at `atSeconds` from the start of the timeline.
  Sequence Insert(float atSeconds, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(Callback<void()> callback) const;

  // Seconds one loop of the timeline lasts.
  float duration() const;

 private:
  friend class TweenManager;
  constexpr Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};
