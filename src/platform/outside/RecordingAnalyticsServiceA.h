/*
 * Stores a copy of each event name in order of arrival, whether or not Initialize was called.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/outside/AnalyticsServiceA.h"

// Keeps what service A was sent, for tests.
class RecordingAnalyticsServiceA final : public AnalyticsServiceA {
 public:
  void Initialize() override { _initialized = true; }
  void NewDesignEvent(std::string_view eventName) override { _events.emplace_back(eventName); }

  bool IsInitialized() const { return _initialized; }
  const std::vector<std::string>& Events() const { return _events; }
  // Empties the events only; IsInitialized keeps its value.
  void Clear() { _events.clear(); }

 private:
  bool _initialized = false;
  std::vector<std::string> _events;
};
