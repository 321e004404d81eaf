/*
 * Steps tweens and sequences held in a pool of slots. OnTweens passes each running one to Advance,
 * which uses up the delay and captures the start value, and then to Run, which plays the loops;
 * for a sequence, MoveSequence and SeekEntry bring each entry to the playhead. Death takes two
 * steps: MarkDead makes handles stale at once, and Collect frees the slots when the outermost
 * BusyScope closes. Code that still uses a slot reference after MarkDead or a callback must
 * therefore run inside a BusyScope.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"

namespace {
// A step that ends this close to the end of a loop reaches it: frame times summed in float land
// within far less of it, and it is far below one frame.
constexpr double kTimeEpsilon = 1e-6;
// Loops much shorter than a frame: after this many in one step, whole loops are skipped at once.
constexpr int kLoopsStepped = 8;
}  // namespace

// Managers stack: the newest is current and its destructor restores the one before, so they must
// be destroyed in reverse order of creation.
TweenManager::TweenManager() : _previous(s_current) { s_current = this; }

TweenManager::~TweenManager() { s_current = _previous; }

TweenManager* TweenManager::Require(const char* what) {
  if (!s_current) Debug::Logf(Debug::Level::Error, what, ": no engine runs tweens; nothing created");
  return s_current;
}

TweenSlot* TweenManager::Resolve(Tween tween) {
  if (tween._index >= capacity()) return nullptr;
  TweenSlot& s = Slot(tween._index);
  return s.generation == tween._generation && s.state == TweenState::Alive ? &s : nullptr;
}

const TweenSlot* TweenManager::Resolve(Tween tween) const { return const_cast<TweenManager*>(this)->Resolve(tween); }

uint32_t TweenManager::Allocate(TweenKind kind) {
  MainThread::Assert();
  if (_free.empty()) {
    const auto base = static_cast<uint32_t>(capacity());
    _chunks.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
    // Room for the whole pool means that freeing a slot later does not have to grow the list.
    // Indices go in from high to low because the list is popped from the back, so the lowest is
    // used first.
    _free.reserve(capacity());
    for (uint32_t i = kChunkSize; i-- > 0;) _free.push_back(base + i);
  }
  const uint32_t index = _free.back();
  _free.pop_back();
  TweenSlot& s = Slot(index);
  // The generation outlives the wipe; set back to its default, it could match an old handle to
  // this slot again.
  const uint32_t generation = s.generation;
  s = TweenSlot{};
  s.generation = generation;
  s.state = TweenState::Alive;
  s.kind = kind;
  return index;
}

Tween TweenManager::Create(TweenKind kind, float duration) {
  const uint32_t index = Allocate(kind);
  TweenSlot& s = Slot(index);
  s.duration = duration > 0.0f ? duration : 0.0f;
  _active.push_back(index);
  return Tween(index, s.generation);
}

Sequence TweenManager::CreateSequence() {
  const Tween t = Create(TweenKind::Sequence, 0.0f);
  return Sequence(t._index, t._generation);
}

Tween TweenManager::CreateTransformTween(TweenKind kind, Transform* transform, Vector3 end, float duration) {
  if (!transform) {
    Debug::LogError("Tween: no transform to animate; nothing created");
    return {};
  }
  Tween tween = Create(kind, duration);
  TweenSlot& s = Slot(tween._index);
  s.animated = Ref<GameObject>(transform->gameObject());
  s.target = s.animated;
  s.hasTarget = true;
  s.to = {end.x, end.y, end.z, 0.0f};
  return tween;
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (uint32_t index : _active) {
    const TweenSlot& s = Slot(index);
    n += s.state == TweenState::Alive && s.parent == kNone ? 1 : 0;
  }
  return n;
}

bool TweenManager::TargetsAlive(const TweenSlot& s) const {
  // The owner and the animated object can differ after SetTarget, so the loss of either one ends
  // the tween.
  if (s.hasTarget && !s.target) return false;
  return !s.IsTransformKind() || s.animated;
}

void TweenManager::OnTweens(float gameDelta, float realDelta) {
  BusyScope busy(this);
  // Tweens created by callbacks during the pass wait for the next one.
  const std::size_t count = _active.size();
  // Goes by index because a callback that creates a tween can reallocate _active; slot references
  // stay valid, as chunks do not move.
  for (std::size_t i = 0; i < count; ++i) {
    const uint32_t index = _active[i];
    TweenSlot& s = Slot(index);
    if (s.state != TweenState::Alive || s.parent != kNone) continue;
    // Checked before the pause test, so a paused tween is also let go once its object is gone.
    if (!TargetsAlive(s)) {
      MarkDead(index);
      continue;
    }
    if (!s.playing) continue;
    const float delta = s.realTime ? realDelta : gameDelta;
    if (delta > 0.0f) Advance(index, delta);
  }
}

int TweenManager::KillAll(GameObject* target, bool complete) {
  MainThread::Assert();
  if (!target) return 0;
  BusyScope busy(this);
  int killed = 0;
  const auto slots = static_cast<uint32_t>(capacity());
  // Tweens and sequences first, so that entries dying with their sequence are not counted.
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t i = 0; i < slots; ++i) {
      TweenSlot& s = Slot(i);
      if (s.state != TweenState::Alive || (s.parent == kNone) != (pass == 0)) continue;
      if (!s.hasTarget || s.target.get() != target) continue;
      ++killed;
      if (complete && s.parent == kNone) {
        CompleteTween(i);
      } else {
        MarkDead(i);
      }
    }
  }
  return killed;
}

void TweenManager::Kill(Tween tween, bool complete) {
  MainThread::Assert();
  TweenSlot* s = Resolve(tween);
  if (!s) return;
  BusyScope busy(this);
  if (complete && s->parent == kNone) {
    CompleteTween(tween._index);
  } else {
    MarkDead(tween._index);
  }
}

void TweenManager::CompleteTween(uint32_t index) {
  TweenSlot& s = Slot(index);
  if (s.state != TweenState::Alive || s.parent != kNone) return;
  BusyScope busy(this);
  if (!TargetsAlive(s)) {
    MarkDead(index);
    return;
  }
  if (s.loops < 0) s.loops = static_cast<int>(std::min<int64_t>(s.completedLoops + 1, INT_MAX));
  const double delayLeft = s.started ? 0.0 : std::max(0.0, static_cast<double>(s.delay) - s.delayElapsed);
  // With two loops of 2 s left and the position at 0.5, 3.5 s are needed; Run gets 4.5 and drops
  // the rest when the last loop ends.
  const double loopsLeft = static_cast<double>(s.loops - s.completedLoops);
  // One second more than needed: the step stops at the end of the last loop.
  Advance(index, delayLeft + static_cast<double>(s.duration) * loopsLeft - s.position + 1.0);
}

void TweenManager::SetCallback(Tween tween, Callback<void()> callback, bool onComplete) {
  TweenSlot* s = Resolve(tween);
  if (!s) return;
  // Invoke calls through a reference into the slot, so an assignment now would overwrite the
  // callback while it runs.
  if (s->callbackRunning) {
    Debug::LogWarning("Tween: a callback cannot be replaced while the tween's callback runs");
    return;
  }
  (onComplete ? s->onComplete : s->onUpdate) = callback;
}

bool TweenManager::Adopt(Sequence sequence, Tween child, double start) {
  TweenSlot* seq = Resolve(sequence);
  TweenSlot* entry = Resolve(child);
  if (!seq || !entry || seq->kind != TweenKind::Sequence) return false;
  if (seq->started) {
    Debug::LogWarning("Sequence: it has started; the new entry is ignored");
    return false;
  }
  if (entry->kind == TweenKind::Sequence || entry->parent != kNone || entry->started) {
    Debug::LogWarning("Sequence: only a tween that has not started and is in no sequence can join one");
    return false;
  }
  if (entry->loops < 0) {
    Debug::LogWarning("Sequence: an endless tween plays one loop inside a sequence");
    entry->loops = 1;
  }
  entry->parent = sequence._index;
  entry->sequenceStart = static_cast<float>(start);
  entry->nextSibling = kNone;
  // Linking at the tail keeps entries in the order they joined, which is the order MoveSequence
  // visits them in, whatever their start times.
  if (seq->lastChild == kNone) {
    seq->firstChild = child._index;
  } else {
    Slot(seq->lastChild).nextSibling = child._index;
  }
  seq->lastChild = child._index;
  // In a 3 s sequence, an entry with a total of 2.5 s placed at 1 s makes it 3.5; one of 1.5 s
  // leaves it at 3.
  seq->duration = std::max(seq->duration, static_cast<float>(start + entry->TotalTime()));
  if (!seq->hasTarget && entry->hasTarget) {
    seq->target = entry->target;
    seq->hasTarget = true;
  }
  // The child is still in _active; the next Collect drops it, and until then its parent field
  // makes OnTweens skip it.
  _activeDirty = true;
  return true;
}

Tween TweenManager::CreateSequenceCallback(Sequence sequence, Callback<void()> callback) {
  TweenSlot* seq = Resolve(sequence);
  if (!seq) return {};
  const double start = seq->duration;
  const uint32_t index = Allocate(TweenKind::Callback);
  Slot(index).onComplete = callback;
  Tween entry(index, Slot(index).generation);
  if (!Adopt(sequence, entry, start)) {
    BusyScope busy(this);
    MarkDead(index);
    return {};
  }
  return entry;
}

void TweenManager::Advance(uint32_t index, double delta) {
  TweenSlot& s = Slot(index);
  if (!s.started) {
    // Time beyond the delay goes into the first step: with a delay of 0.5, 0.4 elapsed and a step
    // of 0.2, Run gets 0.1.
    s.delayElapsed += delta;
    if (s.delayElapsed < static_cast<double>(s.delay) - kTimeEpsilon) return;
    delta = std::max(0.0, s.delayElapsed - static_cast<double>(s.delay));
    s.started = true;
    if (!s.CaptureStart()) {
      MarkDead(index);
      return;
    }
  }
  Run(index, delta);
}

void TweenManager::Run(uint32_t index, double delta) {
  TweenSlot& s = Slot(index);
  const double length = s.duration;
  if (length <= 0.0) s.loops = 1;  // a loop of no length cannot repeat
  double remaining = delta;
  bool finished = false;
  int stepped = 0;
  while (true) {
    const bool loopStart = !s.inLoop;
    const double from = s.position;
    const double to = remaining >= length - from - kTimeEpsilon ? length : from + remaining;
    remaining -= to - from;
    s.position = to;
    s.inLoop = true;
    // The position counts up in both directions; on odd Yoyo loops the playhead is mirrored. In a
    // 3 s loop, a step from 1 to 1.5 moves it from 2 down to 1.5.
    const bool forward = s.loopType != LoopType::Yoyo || (s.completedLoops & 1) == 0;
    if (s.kind == TweenKind::Sequence) {
      if (forward) {
        MoveSequence(index, from, to, true, loopStart);
      } else {
        MoveSequence(index, length - from, length - to, false, loopStart);
      }
    } else if (!s.ApplyAt(s.completedLoops, to)) {
      MarkDead(index);
      return;
    }
    if (s.state != TweenState::Alive) return;
    if (to < length) break;

    ++s.completedLoops;
    s.inLoop = false;
    s.position = 0.0;
    if (s.loops >= 0 && s.completedLoops >= s.loops) {
      finished = true;
      break;
    }
    if (remaining <= kTimeEpsilon) break;
    if (++stepped >= kLoopsStepped && remaining > length) {
      double whole = std::floor(remaining / length);
      // The last loop is held back so that it is really played and sets the end value. With 20
      // loops of 0.25 s and a 25 s step, 8 are stepped, 11 skipped and the last one played.
      if (s.loops >= 0) whole = std::min(whole, static_cast<double>(s.loops - s.completedLoops - 1));
      // Skipped loops still count, which keeps the Yoyo direction right, but callbacks of entries
      // in a skipped sequence loop do not fire.
      s.completedLoops += static_cast<int64_t>(whole);
      remaining -= whole * length;
    }
  }
  Invoke(s, false);
  if (s.state != TweenState::Alive || !finished) return;
  // Dying first makes the handle read as dead inside OnComplete, so a Kill or Complete there does
  // nothing. The slot stays readable because the callers of Advance hold a BusyScope.
  MarkDead(index);
  Invoke(s, true);
}

void TweenManager::MoveSequence(uint32_t index, double from, double to, bool forward, bool loopStart) {
  TweenSlot& seq = Slot(index);
  uint32_t entry = seq.firstChild;
  while (entry != kNone) {
    TweenSlot& e = Slot(entry);
    // The links hold across callbacks: dead entries stay linked until release, and a started
    // sequence takes no new ones.
    const uint32_t next = e.nextSibling;
    if (e.state == TweenState::Alive) {
      if (!TargetsAlive(e)) {
        MarkDead(entry);
      } else {
        SeekEntry(entry, from - e.sequenceStart, to - e.sequenceStart, forward, loopStart);
      }
      if (seq.state != TweenState::Alive) return;
    }
    entry = next;
  }
}

void TweenManager::SeekEntry(uint32_t index, double from, double to, bool forward, bool loopStart) {
  // `from` and `to` are the playhead in the entry's own time (0 at its place in the timeline).
  TweenSlot& e = Slot(index);
  const double total = e.TotalTime();
  if (forward) {
    if (to < -kTimeEpsilon) return;                          // not reached yet
    // loopStart lets through an entry at the very start of the loop: at 0 s with a total of 0, its
    // from already equals the total and it would otherwise count as passed.
    if (!loopStart && from >= total - kTimeEpsilon) return;  // passed earlier in this loop
    const bool ends = to >= total - kTimeEpsilon;
    if (e.kind != TweenKind::Callback) {
      const double local = (ends ? total : to) - e.delay;
      if (local < -kTimeEpsilon) return;  // still in its delay
      // Captured once, when the playhead first gets here; later loops of the sequence replay from
      // the same start value.
      if (!e.started) {
        e.started = true;
        if (!e.CaptureStart()) {
          MarkDead(index);
          return;
        }
      }
      if (!ApplyEntryAt(e, std::max(local, 0.0))) {
        MarkDead(index);
        return;
      }
      Invoke(e, false);
      if (e.state != TweenState::Alive) return;
    }
    // The entry is not marked dead, so its OnComplete fires again on the sequence's next forward
    // loop.
    if (ends) Invoke(e, true);
    return;
  }
  // On the way back callbacks stay silent, and an entry that never started has no captured value
  // to return to.
  if (e.kind == TweenKind::Callback || !e.started) return;
  if (to > total + kTimeEpsilon) return;                     // not reached yet from the end
  if (!loopStart && from <= e.delay + kTimeEpsilon) return;  // already back at its start
  // Stepping back over the start lands on it: with a delay of 0.5, moving from 0.8 to 0.3 applies
  // 0.
  const double local = to <= e.delay + kTimeEpsilon ? 0.0 : to - e.delay;
  if (!ApplyEntryAt(e, std::min(local, total - e.delay))) {
    MarkDead(index);
    return;
  }
  Invoke(e, false);
}

bool TweenManager::ApplyEntryAt(TweenSlot& e, double local) {
  const double length = e.duration;
  const int loops = std::max(e.loops, 1);
  // The end belongs to the last loop. With 3 loops of 1 s, 2.25 is loop 2 at 0.25, while 3 is loop
  // 2 at 1, not loop 3 at 0.
  if (length <= 0.0 || local >= length * loops - kTimeEpsilon) return e.ApplyAt(loops - 1, length);
  const auto loop = static_cast<int64_t>(std::floor(local / length));
  return e.ApplyAt(loop, local - static_cast<double>(loop) * length);
}

void TweenManager::Invoke(TweenSlot& s, bool onComplete) {
  const Callback<void()>& callback = onComplete ? s.onComplete : s.onUpdate;
  if (!callback) return;
  BusyScope busy(this);
  const bool wasRunning = s.callbackRunning;
  s.callbackRunning = true;
  callback();
  s.callbackRunning = wasRunning;
}

void TweenManager::MarkDead(uint32_t index) {
  TweenSlot& s = Slot(index);
  if (s.state != TweenState::Alive) return;
  s.state = TweenState::Dead;
  if (s.parent != kNone) return;  // an entry is freed with its sequence
  for (uint32_t e = s.firstChild; e != kNone; e = Slot(e).nextSibling) Slot(e).state = TweenState::Dead;
  _pendingRelease.push_back(index);
  _activeDirty = true;
}

void TweenManager::Collect() {
  // Release may not run callbacks, so nothing here re-enters.
  for (uint32_t index : _pendingRelease) Release(index);
  _pendingRelease.clear();
  if (!_activeDirty) return;
  // This must follow the releases in the same Collect: an index left behind would be listed twice
  // once its slot is reused, and step twice per pass. remove_if keeps the creation order.
  _active.erase(std::remove_if(_active.begin(), _active.end(),
                               [this](uint32_t index) {
                                 const TweenSlot& s = Slot(index);
                                 return s.state != TweenState::Alive || s.parent != kNone;
                               }),
                _active.end());
  _activeDirty = false;
}

void TweenManager::Release(uint32_t index) {
  auto freeSlot = [this](uint32_t i) {
    TweenSlot& s = Slot(i);
    s.onComplete.Reset();
    s.onUpdate.Reset();
    s.access = std::monostate{};
    s.animated.Reset();
    s.target.Reset();
    s.state = TweenState::Free;
    // Outdates handles still held elsewhere: one made with generation 3 no longer resolves once
    // the slot is at 4.
    ++s.generation;
    _free.push_back(i);
  };
  uint32_t entry = Slot(index).firstChild;
  while (entry != kNone) {
    const uint32_t next = Slot(entry).nextSibling;
    freeSlot(entry);
    entry = next;
  }
  freeSlot(index);
}
