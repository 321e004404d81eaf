#pragma once

#include <cstddef>

// Memory for routine frames: size classes with free lists of their own, so that starting and
// ending routines in steady play never reaches the general heap. A class grows by whole chunks
// when empty and never shrinks.
class RoutineFrameAllocator {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);
  // Blocks handed out and not yet freed, and chunk allocations so far (for benchmarks and tests).
  static std::size_t LiveBlocks();
  static std::size_t ChunkAllocations();
};
