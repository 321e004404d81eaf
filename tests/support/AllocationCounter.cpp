/*
 * Keeps two process-wide counters and feeds them in one of two ways, chosen at compile time: from
 * hooks registered with the sanitizer's runtime, or from replacements of the C allocation
 * functions that count and pass the call on to the C library. The counting itself must never
 * allocate, or a replacement would call itself without end.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {

// Set at compile time, since allocations can arrive before any dynamic initializer has run.
// Relaxed order is enough because the counters guard no other data.
constinit std::atomic<long long> s_allocations{0};
constinit std::atomic<long long> s_releases{0};

void CountAllocation() { s_allocations.fetch_add(1, std::memory_order_relaxed); }
void CountRelease(const volatile void* block) {
  // Freeing null releases nothing, so it is not counted.
  if (block) s_releases.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

long long AllocationCounter::allocations() { return s_allocations.load(std::memory_order_relaxed); }
long long AllocationCounter::releases() { return s_releases.load(std::memory_order_relaxed); }

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*, std::size_t),
                                                         void (*onRelease)(const volatile void*));

namespace {

void OnAllocation(const volatile void*, std::size_t) { CountAllocation(); }

// The variable exists for its initializer, which registers the hooks before main; earlier
// allocations are not counted.
[[maybe_unused]] const bool s_hooked = __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &CountRelease) != 0;

}  // namespace

#else

// The C library's own allocator, under the names it exports for allocators that wrap it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);
}

// The executable's definitions take the place of the C library's for every shared library too.
extern "C" {

void* malloc(std::size_t size) noexcept {
  CountAllocation();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  CountAllocation();
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
  // Counts as one allocation and no release, even if the block moves: malloc, realloc and free
  // read as 2 and 1.
  CountAllocation();
  return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  // The alignment must be a power of two: 24 & 23 is 16, so 24 is refused. A refused call has
  // still been counted.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *block = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  CountAllocation();
  return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  CountAllocation();
  return __libc_pvalloc(size);
}

void free(void* block) noexcept {
  CountRelease(block);
  __libc_free(block);
}

}  // extern "C"

#endif
