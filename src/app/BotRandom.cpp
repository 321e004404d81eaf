#include "app/BotRandom.h"

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// An increment of its own: the bot's sequence is not the game's even from the same seed.
constexpr uint64_t kIncrement = 0x9e3779b97f4a7c15ULL;

}  // namespace

BotRandom::BotRandom(uint64_t seed) {
  NextUInt();
  _state += seed;
  NextUInt();
}

uint32_t BotRandom::NextUInt() {
  const uint64_t old = _state;
  _state = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float BotRandom::Range(float min, float max) {
  const float unit = static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
  return min + (max - min) * unit;
}
