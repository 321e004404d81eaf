/*
 * Runs small pieces of work between two readings of the allocation counter and checks how far its
 * totals moved. The language and C library forms must show exactly one allocation and one release,
 * while the library calls must show at least one of both. Both tables hand captureless lambdas to
 * Measure as plain function pointers, and the first table's blocks pass through a volatile global.
 */
#include "support/AllocationCounter.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <sqlite3.h>

#include <cstdlib>
#include <new>

namespace {

// Where a block goes between its allocation and its release, so that neither is optimised away.
void* volatile g_block = nullptr;

// An alignment of 64 is above what plain operator new usually promises (16), so new Aligned goes
// through the overloads that take an alignment. Sixteen floats fill exactly 64 bytes.
struct alignas(64) Aligned {
  float values[16];
};

#if defined(__SANITIZE_THREAD__)
// The thread sanitizer's aligned_alloc and posix_memalign do not run its allocation hooks.
constexpr bool kAlignedCallsCounted = false;
#else
constexpr bool kAlignedCallsCounted = true;
#endif

struct Traffic {
  long long allocations;
  long long releases;
};

// Returns differences, not totals, so whatever was allocated before the call has no effect on the
// result.
template <class F>
Traffic Measure(F work) {
  const long long allocations = AllocationCounter::allocations();
  const long long releases = AllocationCounter::releases();
  work();
  return {AllocationCounter::allocations() - allocations, AllocationCounter::releases() - releases};
}

TEST(AllocationCounter, SeesEveryFormOfNewAndTheMallocFamily) {
  struct Case {
    const char* name;
    void (*work)();
    bool alignedCall = false;  // aligned_alloc or posix_memalign called directly
  };
  const Case cases[] = {
      {"new",
       [] {
         g_block = new int(1);
         delete static_cast<int*>(g_block);
       }},
      {"new[]",
       [] {
         g_block = new int[8];
         delete[] static_cast<int*>(g_block);
       }},
      {"aligned new",
       [] {
         g_block = new Aligned;
         delete static_cast<Aligned*>(g_block);
       }},
      {"aligned new[]",
       [] {
         g_block = new Aligned[3];
         delete[] static_cast<Aligned*>(g_block);
       }},
      {"nothrow new",
       [] {
         g_block = new (std::nothrow) int(2);
         delete static_cast<int*>(g_block);
       }},
      {"sized delete",
       [] {
         // Calls the operator functions by name, so that the release surely goes through the
         // overload that takes a size; 24 must match on both sides.
         g_block = ::operator new(24);
         ::operator delete(g_block, 24);
       }},
      {"malloc",
       [] {
         g_block = std::malloc(40);
         std::free(g_block);
       }},
      {"calloc",
       [] {
         g_block = std::calloc(4, 10);
         std::free(g_block);
       }},
      {"realloc",
       [] {
         // With a null pointer realloc acts as malloc, so this is one allocation and no release of
         // an old block.
         g_block = std::realloc(nullptr, 16);
         std::free(g_block);
       }},
      {"aligned_alloc",
       [] {
         // The size is a multiple of the alignment, as aligned_alloc requires.
         g_block = std::aligned_alloc(64, 128);
         std::free(g_block);
       },
       true},
      {"posix_memalign",
       [] {
         void* block = nullptr;
         if (posix_memalign(&block, 64, 128) == 0) g_block = block;
         std::free(g_block);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Traffic traffic = Measure(c.work);
    // The work has still run; just the comparison is skipped.
    if (c.alignedCall && !kAlignedCallsCounted) continue;
    EXPECT_EQ(traffic.allocations, 1);
    EXPECT_EQ(traffic.releases, 1);
  }
}

TEST(AllocationCounter, SeesAllocationsInsideTheLibraries) {
  struct Case {
    const char* name;
    void (*work)();
  };
  const Case cases[] = {
      {"SQLite",
       [] {
         g_block = sqlite3_malloc64(100);
         sqlite3_free(g_block);
       }},
      {"Detour",
       [] {
         dtNavMeshQuery* query = dtAllocNavMeshQuery();
         dtFreeNavMeshQuery(query);
       }},
      {"Box2D",
       [] {
         // The world is destroyed when the lambda returns, so its releases fall inside the
         // measurement.
         b2World world(b2Vec2(0.0f, 0.0f));
         b2BodyDef definition;
         world.CreateBody(&definition);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Traffic traffic = Measure(c.work);
    // A lower bound, because how many blocks a library takes for one call is its own affair.
    EXPECT_GE(traffic.allocations, 1);
    EXPECT_GE(traffic.releases, 1);
  }
}

}  // namespace
