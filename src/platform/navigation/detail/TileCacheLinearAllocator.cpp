/*
 * Bumps an offset through one fixed buffer.
 */
#include "platform/navigation/detail/TileCacheLinearAllocator.h"

void* TileCacheLinearAllocator::alloc(const size_t size) {
  constexpr std::size_t kAlignment = alignof(std::max_align_t);
  // Rounds up: with alignment 16, a _top of 20 gives 32.
  std::size_t start = (_top + kAlignment - 1) & ~(kAlignment - 1);
  if (start + size > _buffer.size()) return nullptr;
  _top = start + size;
  return _buffer.data() + start;
}
