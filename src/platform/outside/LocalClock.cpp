/*
 * Derives local ticks from the system clock, unless a pinned value in g_fixedNow takes its place,
 * and counts whole days between two tick values.
 */
#include "platform/outside/LocalClock.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace {
std::optional<int64_t> g_fixedNow;
}  // namespace

int64_t LocalClock::NowTicks() {
  if (g_fixedNow) return *g_fixedNow;
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto now = std::chrono::system_clock::now();
  const int64_t utcTicks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // The offset is seconds east of UTC, so UTC+2 adds 7200 s; a failed conversion leaves the time
  // in UTC.
  const int64_t offsetSeconds = localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0;
  return kUnixEpochTicks + utcTicks + offsetSeconds * kTicksPerSecond;
}

int64_t LocalClock::DaysBetween(int64_t ticksA, int64_t ticksB) {
  int64_t difference = 0;
  // Far-apart inputs saturate, because signed overflow is undefined.
  if (__builtin_sub_overflow(ticksB, ticksA, &difference)) {
    difference = ticksB > ticksA ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  int64_t days = difference / kTicksPerDay;
  // Division truncates towards zero: a difference of -1 tick gives 0 days and becomes -1 here.
  if (difference % kTicksPerDay != 0 && difference < 0) --days;
  return days;
}

void LocalClock::SetFixedNow(std::optional<int64_t> ticks) { g_fixedNow = ticks; }
