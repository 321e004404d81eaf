/*
 * Reads two separate limits on the process, the scheduler's affinity mask and the control group's
 * quota, and leaves combining them to the caller. AffinityCores gives at least 1, while QuotaCores
 * uses 0 for no usable limit.
 */
#include "platform/core/CpuAllowance.h"

#include <sched.h>

#include <charconv>
#include <fstream>
#include <string>
#include <thread>

int CpuAllowance::AffinityCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const auto machine = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown.
  return machine > 0 ? machine : 1;
}

int CpuAllowance::QuotaCores() {
  std::ifstream file("/sys/fs/cgroup/cpu.max");
  std::string line;
  if (!file || !std::getline(file, line)) return 0;
  return QuotaCores(line);
}

int CpuAllowance::QuotaCores(std::string_view cpuMax) {
  const std::size_t space = cpuMax.find(' ');
  if (space == std::string_view::npos) return 0;
  const std::string_view quotaText = cpuMax.substr(0, space);
  const std::string_view periodText = cpuMax.substr(space + 1);
  long long quota = 0;
  long long period = 0;
  const auto quotaRead = std::from_chars(quotaText.data(), quotaText.data() + quotaText.size(), quota);
  const auto periodRead = std::from_chars(periodText.data(), periodText.data() + periodText.size(), period);
  if (quotaRead.ec != std::errc{} || quotaRead.ptr != quotaText.data() + quotaText.size()) return 0;  // "max" too
  if (periodRead.ec != std::errc{} || quota <= 0 || period <= 0) return 0;
  // Rounds up so a partial core counts as one: "150000 100000" gives (150000 + 99999) / 100000 =
  // 2.
  return static_cast<int>((quota + period - 1) / period);
}
