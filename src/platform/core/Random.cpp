/*
 * All draws advance one global state without a lock, so reproducing a run needs the same order of
 * calls as well as the same seed.
 */
#include "platform/core/Random.h"

namespace {
uint64_t g_state = 0x853c49e6748fea9bULL;
constexpr uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
}  // namespace

void Random::InitState(uint64_t seed) {
  g_state = 0;
  NextUInt();
  g_state += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = g_state;
  g_state = old * 6364136223846793005ULL + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32 into 0 when rot is 0, since shifting by the full width is
  // undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() {
  // 24 bits mapped onto 0..1 with both ends reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow an int.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw uniform.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  uint32_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}
