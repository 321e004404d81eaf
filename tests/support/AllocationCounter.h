#pragma once

// Counts the program's heap traffic: every call of the C library's allocation functions
// (malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign, valloc, pvalloc) and every
// free of a block, which every form of operator new and delete comes down to, in our code and
// in the libraries' alike. AllocationCounter.cpp, linked into a test or benchmark executable,
// puts counting versions of those functions in front of the C library's; under the address and
// thread sanitizers, whose allocators take the C library's place, it counts from their hooks.
// Read the counts before and after the part to measure.
class AllocationCounter {
 public:
  static long long allocations();
  static long long releases();
};
