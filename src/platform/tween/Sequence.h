#pragma once

#include "platform/tween/Tween.h"

// A timeline of tweens, intervals and callbacks that plays as one tween (loops, real time, delay,
// pause, kill and OnComplete apply to the whole). Tweens placed in it are driven by it alone:
// their own time setting and pause no longer count, a delay set on them shifts them inside the
// timeline, and each reads its start value when the sequence reaches it. Callbacks fire when the
// sequence passes them going forwards (not on the way back of a yoyo loop).
//
// Build it in the frame it is created: once it has started it refuses new entries, and so it
// does a tween that has started or sits in another sequence (logged). A sequence without a
// target of its own takes the target of the first tween placed in it that has one, so it dies
// with that object. Sequences do not nest; an endless tween plays one loop in a sequence. The
// ease setting of a sequence is not used.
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
