#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

class Behaviour;

// Runs every timed routine. Each routine has an owner behaviour; stopping the owner's object
// (disable or destroy) stops its routines. Due routines resume once per frame, after Update.
// A routine stopped while it is running ends at its next suspension.
class RoutineScheduler {
 public:
  RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // The engine's scheduler, which Behaviour::StartRoutine and the waits use.
  static RoutineScheduler* Current() { return s_current; }

  // `name` must outlive the routine (names are constants).
  RoutineHandle Start(Behaviour* owner, std::string_view name, Routine routine);
  void Stop(RoutineHandle handle);
  // Stops every routine of `owner` started under `name`.
  void Stop(Behaviour* owner, std::string_view name);
  void StopAll(Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const { return _running; }

  // The routine pass of a frame.
  void Tick();

  // Used by the waits.
  void WaitGame(uint32_t slot, float seconds);
  void WaitReal(uint32_t slot, float seconds);
  void WaitNextFrame(uint32_t slot);
  void WaitCondition(uint32_t slot, bool (*check)(void*), void* context);

 private:
  enum class WaitKind : uint8_t { None, Game, Real, NextFrame, Condition };
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Slot {
    Routine::Handle handle{};
    Behaviour* owner = nullptr;
    std::string_view name;
    uint32_t generation = 0;
    uint32_t prevOfOwner = kNone;
    uint32_t nextOfOwner = kNone;
    WaitKind kind = WaitKind::None;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    uint64_t waitFrame = 0;
    double deadline = 0.0;
    double anchorGame = 0.0;
    double anchorReal = 0.0;
    bool (*check)(void*) = nullptr;
    void* checkContext = nullptr;
  };

  void Resume(uint32_t index);
  void Release(uint32_t index);
  void StopSlot(uint32_t index);
  void Link(uint32_t index, Behaviour* owner);
  void Unlink(uint32_t index);

  static inline RoutineScheduler* s_current = nullptr;
  RoutineScheduler* _previous = nullptr;
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  std::size_t _running = 0;
};
