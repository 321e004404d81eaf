/*
 * Logs plays and stops in one list, so tests can check their relative order as well as count them.
 */
#pragma once

#include <vector>

#include "platform/outside/Haptics.h"

// Keeps every call in order, for tests.
class RecordingHaptics final : public Haptics {
 public:
  struct Call {
    bool isStopAll = false;
    HapticType type = HapticType::Selection;  // of a play
  };

  void Play(HapticType type) override { _calls.push_back({false, type}); }
  // Selection is only a filler here; isStopAll marks the entry.
  void StopAll() override { _calls.push_back({true, HapticType::Selection}); }

  const std::vector<Call>& Calls() const { return _calls; }
  int PlayCount(HapticType type) const {
    int count = 0;
    // Stops are excluded first, otherwise each would count as a Selection pulse.
    for (const Call& call : _calls) count += !call.isStopAll && call.type == type ? 1 : 0;
    return count;
  }
  int StopAllCount() const {
    int count = 0;
    for (const Call& call : _calls) count += call.isStopAll ? 1 : 0;
    return count;
  }
  void Clear() { _calls.clear(); }

 private:
  std::vector<Call> _calls;
};
