#pragma once

// Counts every call of the global operator new in a benchmark executable. Include it in exactly
// one source file of the executable; read AllocationCount() before and after the measured part.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> g_allocationCount{0};

inline long long AllocationCount() { return g_allocationCount.load(std::memory_order_relaxed); }

// The replaced operators pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
