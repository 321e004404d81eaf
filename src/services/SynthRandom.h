#pragma once

#include <cstdint>

// The random source of sound synthesis (PCG32), apart from the game's Random: making sounds
// must not move the game's sequence. The same seed gives the same numbers.
class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) {
    NextUInt();
    _state += seed;
    NextUInt();
  }

  uint32_t NextUInt() {
    const uint64_t old = _state;
    _state = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // 0..1, 1 excluded.
  float Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // min..max-1 (min when max <= min).
  int Range(int min, int max) {
    return max <= min ? min : min + static_cast<int>(NextUInt() % static_cast<uint32_t>(max - min));
  }
  // White noise, -1..1.
  float Noise() { return static_cast<float>(static_cast<int32_t>(NextUInt())) * (1.0f / 2147483648.0f); }

 private:
  static constexpr uint64_t kIncrement = 1442695040888963407ULL;
  uint64_t _state = 0;
};
