#pragma once

#include <cstdint>
#include <optional>

// The local date and time as a count of 100-nanosecond ticks since 0001-01-01 00:00 local time.
class LocalClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  // 1970-01-01 00:00, the start of Unix time, in ticks.
  static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

  static int64_t NowTicks();
  // Whole days from ticksA to ticksB, rounded down (negative when ticksB is earlier).
  static int64_t DaysBetween(int64_t ticksA, int64_t ticksB);
  // Tests pin the time; nullopt returns to the system clock.
  static void SetFixedNow(std::optional<int64_t> ticks);
};
