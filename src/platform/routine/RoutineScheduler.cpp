/*
 * Keeps routines in reusable slots and resumes those whose wait has ended. Start fills a slot and
 * runs the first step at once; a wait reached during a step records its kind and deadline in the
 * slot, and Tick later checks that record and resumes the routine. A routine that finishes or is
 * stopped goes through Release, which frees the slot and destroys the coroutine. Slots are
 * addressed by index, since the vector can grow while a routine runs.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/core/MainThread.h"
#include "platform/object/Behaviour.h"
#include "platform/time/Time.h"

RoutineScheduler::RoutineScheduler() : _previous(s_current) { s_current = this; }

// s_current is restored last, so destructors of routine locals still see this scheduler as the
// current one.
RoutineScheduler::~RoutineScheduler() {
  for (uint32_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].live) Release(i);
  s_current = _previous;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, std::string_view name, Routine routine) {
  MainThread::Assert();
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.size());
    _slots.push_back({});
  }
  Slot& s = _slots[index];
  s.handle = h;
  s.name = name;
  s.live = true;
  s.running = false;
  s.stopRequested = false;
  s.kind = WaitKind::None;
  s.anchorGame = Time::time();
  s.anchorReal = Time::unscaledTime();
  h.promise().slot = index;
  Link(index, owner);
  ++_running;
  // The handle is built before the first step, which may end the routine and raise the slot's
  // generation; the caller then gets a handle that reads as not running.
  RoutineHandle handle{index, s.generation};
  Resume(index);
  return handle;
}

void RoutineScheduler::Resume(uint32_t index) {
  // The slot vector may grow while the routine runs (it can start others): re-index after.
  _slots[index].running = true;
  _slots[index].kind = WaitKind::None;
  Routine::Handle h = _slots[index].handle;
  h.resume();
  Slot& s = _slots[index];
  s.running = false;
  // The coroutine suspends at its end instead of freeing itself, so done() can be asked here and
  // Release destroys the frame.
  if (h.done() || s.stopRequested) Release(index);
}

void RoutineScheduler::Release(uint32_t index) {
  Slot& s = _slots[index];
  Routine::Handle h = s.handle;
  Unlink(index);
  s.handle = {};
  s.live = false;
  s.kind = WaitKind::None;
  s.check = nullptr;
  s.checkContext = nullptr;
  ++s.generation;
  --_running;
  _free.push_back(index);
  // Destruction comes last, from a copy of the handle: a local's destructor may start a routine,
  // which can reuse this slot or grow the vector.
  if (h) h.destroy();  // locals of the routine are destroyed here
}

void RoutineScheduler::StopSlot(uint32_t index) {
  Slot& s = _slots[index];
  if (!s.live) return;
  // A coroutine cannot be destroyed while it is executing, so the stop is only noted and Resume
  // releases the slot at the next suspension.
  if (s.running) {
    s.stopRequested = true;
    return;
  }
  Release(index);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  MainThread::Assert();
  if (!IsRunning(handle)) return;
  StopSlot(handle.index);
}

void RoutineScheduler::Stop(Behaviour* owner, std::string_view name) {
  MainThread::Assert();
  uint32_t i = owner->_firstRoutine;
  while (i != kNone) {
    // The next index is read first because releasing the slot clears its links.
    uint32_t next = _slots[i].nextOfOwner;
    if (_slots[i].name == name) StopSlot(i);
    i = next;
  }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  MainThread::Assert();
  uint32_t i = owner->_firstRoutine;
  while (i != kNone) {
    uint32_t next = _slots[i].nextOfOwner;
    StopSlot(i);
    i = next;
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.index >= _slots.size()) return false;
  const Slot& s = _slots[handle.index];
  return s.live && !s.stopRequested && s.generation == handle.generation;
}

void RoutineScheduler::Link(uint32_t index, Behaviour* owner) {
  Slot& s = _slots[index];
  s.owner = owner;
  s.prevOfOwner = kNone;
  s.nextOfOwner = owner->_firstRoutine;
  if (owner->_firstRoutine != kNone) _slots[owner->_firstRoutine].prevOfOwner = index;
  owner->_firstRoutine = index;
}

void RoutineScheduler::Unlink(uint32_t index) {
  Slot& s = _slots[index];
  if (!s.owner) return;
  if (s.prevOfOwner != kNone) {
    _slots[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
  } else {
    s.owner->_firstRoutine = s.nextOfOwner;
  }
  if (s.nextOfOwner != kNone) _slots[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
  s.owner = nullptr;
  s.prevOfOwner = s.nextOfOwner = kNone;
}

void RoutineScheduler::WaitGame(uint32_t slot, float seconds) {
  Slot& s = _slots[slot];
  s.kind = WaitKind::Game;
  // Counting from the anchor avoids drift: with an anchor of 10.0 and a wait of 0.083, a resume at
  // 10.1 moves the anchor to 10.083, so the next deadline is 10.166, not 10.183.
  s.deadline = s.anchorGame + seconds;
  s.waitFrame = Time::frameCount();
}

void RoutineScheduler::WaitReal(uint32_t slot, float seconds) {
  Slot& s = _slots[slot];
  s.kind = WaitKind::Real;
  s.deadline = s.anchorReal + seconds;
  s.waitFrame = Time::frameCount();
}

void RoutineScheduler::WaitNextFrame(uint32_t slot) {
  Slot& s = _slots[slot];
  s.kind = WaitKind::NextFrame;
  s.waitFrame = Time::frameCount();
}

void RoutineScheduler::WaitCondition(uint32_t slot, bool (*check)(void*), void* context) {
  Slot& s = _slots[slot];
  s.kind = WaitKind::Condition;
  s.check = check;
  s.checkContext = context;
  s.waitFrame = Time::frameCount();
}

void RoutineScheduler::Tick() {
  const uint64_t frame = Time::frameCount();
  const double now = Time::time();
  const double realNow = Time::unscaledTime();
  // Routines started during this pass are visited too; their waits are from this frame and so
  // not yet due.
  for (uint32_t i = 0; i < _slots.size(); ++i) {
    Slot& s = _slots[i];
    // A wait made in this frame is skipped, so even a wait of 0 seconds lasts until the next
    // frame.
    if (!s.live || s.running || s.waitFrame >= frame) continue;
    switch (s.kind) {
      case WaitKind::Game:
        if (s.deadline > now) continue;
        s.anchorGame = s.deadline;
        // The deadline belongs to one clock only; the other clock's anchor simply becomes the
        // present.
        s.anchorReal = realNow;
        break;
      case WaitKind::Real:
        if (s.deadline > realNow) continue;
        s.anchorReal = s.deadline;
        s.anchorGame = now;
        break;
      case WaitKind::NextFrame:
        s.anchorGame = now;
        s.anchorReal = realNow;
        break;
      case WaitKind::Condition:
        if (!s.check(s.checkContext)) continue;
        s.anchorGame = now;
        s.anchorReal = realNow;
        break;
      case WaitKind::None: continue;
    }
    Resume(i);
  }
}
