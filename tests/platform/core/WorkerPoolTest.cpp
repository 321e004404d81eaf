/*
 * Checks that a worker pool runs each item of a job once, hands out valid ranges and part numbers,
 * and does not return while work is still going on. A table of job shapes is run through one
 * helper that counts runs per item in atomics and copies them into a plain result after the call.
 * A second table covers how many threads the shared pool takes for given core limits.
 */
#include "platform/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct JobCase {
  const char* name;
  int threads;
  int count;
  int runSize;
  int slowItem;  // an item that takes a while, or -1
};

// Each item's runs, and whether the slow item had finished, as the job's call returned.
struct JobResult {
  std::vector<int> runsPerItem;
  bool slowItemDone = false;
  bool partsInRange = true;
};

JobResult RunOnce(WorkerPool& pool, const JobCase& c) {
  // An empty job still gets one counter, so the array never has length zero. The counters are
  // atomic so that an item run twice by two threads is counted as 2 and not lost in a race.
  std::unique_ptr<std::atomic<int>[]> runs(new std::atomic<int>[static_cast<std::size_t>(c.count > 0 ? c.count : 1)]);
  for (int i = 0; i < c.count; ++i) runs[static_cast<std::size_t>(i)] = 0;
  std::atomic<bool> slowDone{false};
  std::atomic<bool> partsInRange{true};
  const int parts = pool.partCount();
  pool.RunInRuns(c.count, c.runSize, [&](int begin, int end, int part) {
    // Parts are numbered from 0 up to partCount(), and a run is never empty: even the job with no
    // items must not call back with begin == end.
    if (part < 0 || part >= parts || begin < 0 || end > c.count || begin >= end) partsInRange = false;
    for (int i = begin; i < end; ++i) {
      if (i == c.slowItem) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Set after the sleep, so a RunInRuns that returned early would be caught with the flag
        // still false.
        slowDone = true;
      }
      runs[static_cast<std::size_t>(i)].fetch_add(1);
    }
  });
  JobResult result;
  result.slowItemDone = slowDone.load();
  result.partsInRange = partsInRange.load();
  for (int i = 0; i < c.count; ++i) result.runsPerItem.push_back(runs[static_cast<std::size_t>(i)].load());
  return result;
}

TEST(WorkerPool, RunsEveryItemExactlyOnceAndReturnsAfterAll) {
  const JobCase cases[] = {
      {"no work", 3, 0, 8, -1},
      {"one item", 3, 1, 8, -1},
      {"fewer items than a run", 3, 5, 64, -1},
      {"many more items than threads", 3, 10'000, 7, -1},
      {"one slow part", 3, 400, 16, 17},
      {"no pool threads", 0, 300, 16, -1},
      {"one pool thread, a slow last item", 1, 100, 10, 99},
  };
  for (const JobCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkerPool pool(c.threads);
    // Jobs follow one another on the same threads: each must start clean.
    for (int round = 0; round < 5; ++round) {
      const JobResult result = RunOnce(pool, c);
      EXPECT_TRUE(result.partsInRange);
      // For a count of 0 both vectors are empty, so the comparison holds without a special case.
      EXPECT_EQ(result.runsPerItem, std::vector<int>(static_cast<std::size_t>(c.count), 1));
      EXPECT_TRUE(c.slowItem < 0 || result.slowItemDone);
    }
  }
}

TEST(WorkerPool, SharedPoolTakesACoreButTheCallersAtMostThree) {
  struct Case {
    int affinityCores;
    int quotaCores;
    int threads;
  };
  // The expected value is the smaller limit less one for the caller, kept within 0 to 3, with a
  // quota of 0 meaning no quota: {8, 2} gives 2 - 1 = 1, and {15, 0} gives 14, cut to 3.
  const Case cases[] = {
      {1, 0, 0}, {2, 0, 1}, {4, 0, 3}, {15, 0, 3},  // affinity alone
      {8, 1, 0}, {8, 2, 1}, {2, 4, 1},              // the smaller of affinity and quota
      {0, 0, 0},                                    // nothing allowed: no threads
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.affinityCores << " cores, quota " << c.quotaCores);
    EXPECT_EQ(WorkerPool::SharedThreadCount(c.affinityCores, c.quotaCores), c.threads);
  }
}

}  // namespace
