/*
 * Connects the awaitable waits to the current scheduler: each suspension passes on the slot index
 * held in the promise, so a scheduler must exist and have assigned that slot before the coroutine
 * first runs.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineScheduler.h"

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineScheduler::Current()->WaitGame(h.promise().slot, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  RoutineScheduler::Current()->WaitReal(h.promise().slot, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineScheduler::Current()->WaitNextFrame(h.promise().slot);
}

void routine_detail::WaitOnCondition(Routine::Handle h, bool (*check)(void*), void* context) noexcept {
  RoutineScheduler::Current()->WaitCondition(h.promise().slot, check, context);
}
