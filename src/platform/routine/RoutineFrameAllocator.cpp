/*
 * Serves coroutine frames from per-size free lists that are refilled a chunk at a time, and sends
 * frames above the largest class to the general heap. Free finds the list from the size alone, so
 * it must be given the same size as Allocate. The lists and counters are plain globals without a
 * lock, so calls must not overlap between threads.
 */
#include "platform/routine/RoutineFrameAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// Ascending order matters, because ClassFor takes the first class that fits: 300 bytes goes to
// 512. Each size divides the chunk evenly, giving 512 blocks of 128 bytes or 16 of 4096.
constexpr std::size_t kClassSizes[] = {128, 256, 512, 1024, 2048, 4096};
constexpr std::size_t kClassCount = sizeof(kClassSizes) / sizeof(kClassSizes[0]);
constexpr std::size_t kChunkBytes = 64 * 1024;

// The link lives inside the free block itself, so freeing a block overwrites its first bytes.
struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
};

SizeClass g_classes[kClassCount];
std::size_t g_live = 0;
std::size_t g_chunks = 0;

int ClassFor(std::size_t size) {
  for (std::size_t i = 0; i < kClassCount; ++i)
    if (size <= kClassSizes[i]) return static_cast<int>(i);
  return -1;
}

void Refill(std::size_t cls) {
  const std::size_t blockSize = kClassSizes[cls];
  const std::size_t count = kChunkBytes / blockSize;
  // Chunks live for the whole run: routine frames are reused, never returned to the system.
  auto* chunk = static_cast<unsigned char*>(std::aligned_alloc(alignof(std::max_align_t), count * blockSize));
  if (!chunk) throw std::bad_alloc();
  ++g_chunks;
  for (std::size_t i = 0; i < count; ++i) {
    auto* b = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
    b->next = g_classes[cls].free;
    g_classes[cls].free = b;
  }
}

}  // namespace

void* RoutineFrameAllocator::Allocate(std::size_t size) {
  int cls = ClassFor(size);
  ++g_live;
  if (cls < 0) return ::operator new(size);  // an unusually large frame
  SizeClass& c = g_classes[cls];
  if (!c.free) Refill(static_cast<std::size_t>(cls));
  FreeBlock* b = c.free;
  c.free = b->next;
  return b;
}

void RoutineFrameAllocator::Free(void* block, std::size_t size) {
  if (!block) return;
  --g_live;
  int cls = ClassFor(size);
  if (cls < 0) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = g_classes[cls].free;
  g_classes[cls].free = b;
}

std::size_t RoutineFrameAllocator::LiveBlocks() { return g_live; }
std::size_t RoutineFrameAllocator::ChunkAllocations() { return g_chunks; }
