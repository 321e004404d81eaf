#pragma once

#include <cstdint>

// Identifies a GameObject slot: an index plus the generation the slot had when the handle was
// taken. A destroyed object's slot moves to a new generation, so old handles read as empty.
struct ObjectHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return index == UINT32_MAX; }
  constexpr bool operator==(const ObjectHandle&) const = default;
};
