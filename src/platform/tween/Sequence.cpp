/*
 * Builds a timeline by choosing a start time for each new tween or callback and handing it to the
 * current TweenManager, which links it in and stretches the duration. The calls share two values
 * in the sequence's slot: duration, the end of the timeline, and lastAppendStart, which Join
 * reads. A dead handle is returned unchanged.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Debug.h"
#include "platform/tween/TweenManager.h"

Sequence Sequence::Create() {
  TweenManager* m = TweenManager::Require("Sequence");
  return m ? m->CreateSequence() : Sequence{};
}

Sequence Sequence::Append(Tween tween) const {
  TweenSlot* s = Live();
  if (!s) return *this;
  // Read before Adopt moves the end. Appending 1 s and then 2 s gives starts 0 and 1, so a
  // following Join lands at 1.
  const float start = s->duration;
  if (TweenManager::Current()->Adopt(*this, tween, start)) s->lastAppendStart = start;
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  if (TweenSlot* s = Live()) TweenManager::Current()->Adopt(*this, tween, s->lastAppendStart);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  if (Live()) TweenManager::Current()->Adopt(*this, tween, atSeconds > 0.0f ? atSeconds : 0.0f);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  TweenSlot* s = Live();
  if (!s) return *this;
  if (s->started) {
    Debug::LogWarning("Sequence: it has started; the new interval is ignored");
    return *this;
  }
  // A Join after an interval starts with the interval, not at its end.
  s->lastAppendStart = s->duration;
  s->duration += seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Sequence Sequence::AppendCallback(Callback<void()> callback) const {
  TweenSlot* s = Live();
  if (!s) return *this;
  const float start = s->duration;
  if (!TweenManager::Current()->CreateSequenceCallback(*this, callback).IsNull()) s->lastAppendStart = start;
  return *this;
}

float Sequence::duration() const {
  const TweenSlot* s = Live();
  return s ? s->duration : 0.0f;
}
