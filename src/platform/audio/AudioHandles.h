#pragma once

#include <cstdint>

// A sound registered with the audio (one kind of sound, with its variants).
struct SoundId {
  int16_t index = -1;
  constexpr bool valid() const { return index >= 0; }
  constexpr bool operator==(const SoundId&) const = default;
};

// A music track registered with the audio.
struct MusicId {
  int16_t index = -1;
  constexpr bool valid() const { return index >= 0; }
  constexpr bool operator==(const MusicId&) const = default;
};

// One playing voice. It reads as stopped once its sound ends, is stopped or loses its voice to
// another request; calls on a stopped handle do nothing.
struct VoiceHandle {
  int16_t voice = -1;
  uint16_t generation = 0;
  constexpr bool valid() const { return voice >= 0; }
  constexpr bool operator==(const VoiceHandle&) const = default;
};
