#pragma once

#include <cstdint>

// Where a sound is mixed.
enum class SoundBus : uint8_t {
  World = 0,      // the level's sounds: paused with the game, ducked under interface sounds
  Interface = 1,  // buttons, cards, level-up: never paused; while one plays the world is ducked
};

// How one registered sound plays. Every field has its default here.
struct SoundDef {
  SoundBus bus = SoundBus::World;
  // Decides who keeps a voice when all are busy: higher keeps it against lower (see VoiceTable).
  int priority = 0;
  // Voices this sound may hold at once, 1..VoiceTable::kCapacity.
  int maxVoices = 4;
  // Gain of the sound before distance, bus and master volumes, 0..1.
  float volume = 1.0f;
  // Plays until stopped (engines, sirens); a loop's samples must join seamlessly end to start.
  bool loop = false;
  // Each play runs at a rate of 1 ± up to this (0.05: ±5%, about a semitone), so repeats differ.
  float pitchVariation = 0.0f;
};
