/*
 * Looks up the handle's slot in the current TweenManager on each call, then either edits the slot
 * or passes the request on. Setters return the same handle so that calls chain. No slot pointer is
 * kept between calls, because a slot can be freed and reused.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/tween/TweenManager.h"

TweenSlot* Tween::Live() const {
  TweenManager* m = TweenManager::Current();
  return m ? m->Resolve(*this) : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenSlot* s = Live();
  return s && s->playing;
}

Tween Tween::SetEase(Ease ease) const {
  if (TweenSlot* s = Live()) s->ease = ease;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  TweenSlot* s = Live();
  if (!s) return *this;
  // Adopt has already sized the sequence from this entry's TotalTime(), so a later change would
  // leave the timeline's length stale.
  if (s->parent != TweenSlot::kNone) {
    Debug::LogWarning("Tween: loops must be set before the tween joins a sequence");
    return *this;
  }
  // Any negative count means endless and 0 plays once: -5 is stored as -1, 0 as 1.
  s->loops = loops < 0 ? -1 : std::max(loops, 1);
  s->loopType = type;
  return *this;
}

Tween Tween::SetUpdate(bool realTime) const {
  if (TweenSlot* s = Live()) s->realTime = realTime;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  TweenSlot* s = Live();
  if (!s) return *this;
  if (s->parent != TweenSlot::kNone || s->started) {
    Debug::LogWarning("Tween: a delay must be set before the tween starts or joins a sequence");
    return *this;
  }
  s->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween Tween::SetTarget(GameObject* target) const {
  if (TweenSlot* s = Live()) {
    s->target = Ref<GameObject>(target);
    // Kept beside the reference so that TargetsAlive can tell a target that has since gone from
    // one that was never set.
    s->hasTarget = target != nullptr;
  }
  return *this;
}

Tween Tween::OnComplete(Callback<void()> callback) const {
  if (TweenManager* m = TweenManager::Current()) m->SetCallback(*this, callback, true);
  return *this;
}

Tween Tween::OnUpdate(Callback<void()> callback) const {
  if (TweenManager* m = TweenManager::Current()) m->SetCallback(*this, callback, false);
  return *this;
}

void Tween::Kill(bool complete) const {
  if (TweenManager* m = TweenManager::Current()) m->Kill(*this, complete);
}

void Tween::Complete() const {
  TweenManager* m = TweenManager::Current();
  if (m && m->Resolve(*this)) m->CompleteTween(_index);
}

void Tween::Pause() const {
  // OnTweens skips a paused tween, but still drops it when its target is gone, and Complete works
  // on it regardless.
  if (TweenSlot* s = Live()) s->playing = false;
}

void Tween::Play() const {
  if (TweenSlot* s = Live()) s->playing = true;
}

int Tween::KillAll(GameObject* target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->KillAll(target, complete) : 0;
}
