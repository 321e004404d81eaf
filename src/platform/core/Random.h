#pragma once

#include <cstdint>

// The one seeded random source of the game (PCG32). A run is reproducible from its seed.
class Random {
 public:
  static void InitState(uint64_t seed);
  // A float from min..max, both ends included.
  static float Range(float min, float max);
  // An integer from min..max-1: the maximum is excluded (min when max <= min).
  static int Range(int min, int max);
  // A float from 0..1, both ends included.
  static float value();
  static uint32_t NextUInt();
};
