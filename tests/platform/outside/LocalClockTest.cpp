/*
 * Checks day counting on tick values, the tick number of the Unix epoch, and reading the current
 * local time. The clock test changes the process time zone and the fixed time, both shared by the
 * whole process, and puts them back before it ends.
 */
#include "platform/outside/LocalClock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr int64_t kDay = LocalClock::kTicksPerDay;

TEST(LocalClock, DaysBetweenCountsWholeDaysRoundedDown) {
  struct Case {
    int64_t a;
    int64_t b;
    int64_t days;
  };
  const int64_t start = 638'400'000'000'000'000;
  // Integer division in C++ rounds towards zero, but one tick back has to count as -1 day and a
  // day and a tick back as -2. In the last two rows b - a does not fit in 64 bits; the expected
  // days are those of a difference held at INT64_MAX or INT64_MIN.
  const Case cases[] = {
      {start, start, 0},
      {start, start + kDay - 1, 0},
      {start, start + kDay, 1},
      {start, start + 5 * kDay / 2, 2},
      {start, start - 1, -1},
      {start, start - kDay, -1},
      {start, start - kDay - 1, -2},
      {0, 0, 0},
      {INT64_MIN, INT64_MAX, INT64_MAX / kDay},
      {INT64_MAX, INT64_MIN, INT64_MIN / kDay - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalClock::DaysBetween(c.a, c.b), c.days) << c.a << " -> " << c.b;
}

TEST(LocalClock, UnixEpochIsCountedFromTheFirstOfJanuaryOfYearOne) {
  using namespace std::chrono;
  const auto days = sys_days{year{1970} / January / 1} - sys_days{year{1} / January / 1};
  EXPECT_EQ(LocalClock::kUnixEpochTicks, days.count() * kDay);
}

TEST(LocalClock, NowIsLocalTimeAndCanBeFixed) {
  // A zone three hours east of UTC, with no daylight saving time.
  const char* oldZone = std::getenv("TZ");
  // Copies the text, because the pointer from getenv may become invalid once the variable is
  // changed.
  const std::optional<std::string> saved = oldZone ? std::optional<std::string>(oldZone) : std::nullopt;
  // POSIX counts the offset westwards, so -3 means three hours ahead of UTC.
  setenv("TZ", "XYZ-3", 1);
  tzset();

  using Ticks = std::chrono::duration<int64_t, std::ratio<1, LocalClock::kTicksPerSecond>>;
  auto utcTicks = [] {
    return LocalClock::kUnixEpochTicks +
           std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  // The local reading is taken between two UTC readings, so with the three hours taken off it must
  // lie between them, however long the calls take.
  const int64_t before = utcTicks();
  const int64_t now = LocalClock::NowTicks();
  const int64_t after = utcTicks();
  const int64_t offset = 3 * 3600 * LocalClock::kTicksPerSecond;
  EXPECT_GE(now - offset, before);
  EXPECT_LE(now - offset, after);

  LocalClock::SetFixedNow(42);
  EXPECT_EQ(LocalClock::NowTicks(), 42);
  // An empty value ends the fixed time and brings the real clock back.
  LocalClock::SetFixedNow(std::nullopt);
  EXPECT_GE(LocalClock::NowTicks(), now);

  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    // A variable that was not set before is removed, since setting it to an empty text would not
    // be the same state.
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
