#pragma once

#include <string_view>

// How many cores the process may keep busy: the CPUs its affinity allows, and the CPU quota of
// its control group, either of which a container or `taskset` may set lower than the machine's.
class CpuAllowance {
 public:
  // The CPUs of the process's affinity mask; the machine's count where the mask cannot be read.
  static int AffinityCores();
  // The control group's quota (cgroup v2 `cpu.max`) in whole cores, rounded up; 0 when there is
  // none or it cannot be read.
  static int QuotaCores();
  // The quota in a `cpu.max` line, "<quota> <period>" in microseconds or "max <period>".
  static int QuotaCores(std::string_view cpuMax);
};
