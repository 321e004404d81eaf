#pragma once

#include <cstdint>

// The player bot's own random stream (PCG32). It is seeded from the run's seed but kept apart
// from the game's one random source, so that what the bot draws never shifts what the game draws:
// a run replayed from its recorded input, without the bot, comes out the same.
class BotRandom {
 public:
  explicit BotRandom(uint64_t seed);

  uint32_t NextUInt();
  // A float from min..max, both ends included.
  float Range(float min, float max);

 private:
  uint64_t _state = 0;
};
