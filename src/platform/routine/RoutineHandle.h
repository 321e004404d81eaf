#pragma once

#include <cstdint>

// Names a running routine: a slot index plus the slot's generation when it started. A handle to a
// routine that has ended or was stopped reads as not running.
struct RoutineHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return index == UINT32_MAX; }
  constexpr bool operator==(const RoutineHandle&) const = default;
};
