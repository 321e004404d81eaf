#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioHandles.h"

// What a play request asks of the voice table.
struct VoiceRequest {
  SoundId sound;
  int priority = 0;       // higher keeps its voice against lower
  int maxVoices = 1;      // voices this sound may hold at once
  float loudness = 1.0f;  // the gain the request would be heard at (volume and distance), 0..1
};

// Who holds each of the mixer's voices. It touches no samples, so the rule can be tested alone.
//
// A request for sound S (priority p, loudness g) at frame `now`:
//  1. If S already holds its maxVoices voices, it can only take over one of its own: the
//     quietest of them (the oldest among equally quiet), and only if that one is no louder
//     than g. Otherwise the request is dropped.
//  2. Otherwise it takes a free voice if there is one.
//  3. Otherwise every voice is busy. It can take over a voice of lower priority, or of equal
//     priority that is no louder than g: the lowest priority first, then the quietest, then the
//     oldest. If there is no such voice the request is dropped.
// A voice younger than kGuardFrames is never taken over, so a burst of requests within one
// frame does not restart the same voices again and again: its first requests play and the
// rest are dropped.
class VoiceTable {
 public:
  static constexpr int kCapacity = 32;
  static constexpr uint64_t kGuardFrames = AudioFormat::kSampleRate * 30 / 1000;  // 30 ms

  struct Entry {
    SoundId sound;
    int priority = 0;
    float loudness = 0.0f;
    uint64_t startedAt = 0;  // frame clock at the start
    uint16_t generation = 0;
    bool active = false;
  };
  // The voice a request got (-1: dropped); `replaced` means a sound on it must stop first.
  struct Grant {
    int voice = -1;
    bool replaced = false;
  };

  Grant Allocate(const VoiceRequest& request, uint64_t now);
  // The voice's sound ended or was stopped; handles to it read as stopped from now on.
  void Release(int voice);
  void ReleaseAll();
  void SetLoudness(int voice, float loudness);

  bool Holds(VoiceHandle handle) const;
  VoiceHandle HandleOf(int voice) const;
  const Entry& entry(int voice) const { return _entries[static_cast<std::size_t>(voice)]; }
  int ActiveCount() const;
  int CountOf(SoundId sound) const;

 private:
  Grant Take(int voice, const VoiceRequest& request, uint64_t now, bool replaced);

  std::array<Entry, kCapacity> _entries{};
};
