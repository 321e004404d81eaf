/*
 * Checks the two core counts that CpuAllowance gives, one parsed from a quota-and-period text, the
 * other taken from the scheduler affinity. The quota test is plain text in and number out, while
 * the affinity test really narrows the calling thread's mask and puts the original one back at the
 * end.
 */
#include "platform/core/CpuAllowance.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace {

TEST(CpuAllowance, QuotaReadsWholeCoresRoundedUpAndNoneWhenUnlimitedOrUnreadable) {
  struct Case {
    const char* cpuMax;
    int cores;
  };
  // 150000 / 100000 is 1.5 and reads as 2, 50000 / 100000 reads as 1. A result of 0 means no
  // usable limit, so a zero period and a negative quota land there too.
  const Case cases[] = {
      {"max 100000", 0}, {"200000 100000", 2}, {"150000 100000", 2}, {"50000 100000", 1}, {"100000 100000", 1},
      {"", 0},           {"garbage", 0},       {"12x 100000", 0},    {"100000 0", 0},     {"-5 100000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cpuMax);
    EXPECT_EQ(CpuAllowance::QuotaCores(c.cpuMax), c.cores);
  }
}

// Narrows the calling thread's affinity to its first `count` CPUs, as `taskset` would.
bool AllowFirstCpus(const cpu_set_t& from, int count, cpu_set_t& narrowed) {
  CPU_ZERO(&narrowed);
  // Walks the CPU numbers instead of taking 0 to count - 1, because the allowed set may have gaps.
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&narrowed) < count; ++cpu)
    if (CPU_ISSET(cpu, &from)) CPU_SET(cpu, &narrowed);
  return CPU_COUNT(&narrowed) == count && sched_setaffinity(0, sizeof(narrowed), &narrowed) == 0;
}

TEST(CpuAllowance, AffinityCountsTheCpusTheProcessMayRunOn) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
  EXPECT_EQ(CpuAllowance::AffinityCores(), CPU_COUNT(&original));
  cpu_set_t narrowed;
  for (int count : {1, 2}) {
    if (count > CPU_COUNT(&original)) break;
    ASSERT_TRUE(AllowFirstCpus(original, count, narrowed));
    EXPECT_EQ(CpuAllowance::AffinityCores(), count);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
}

}  // namespace
