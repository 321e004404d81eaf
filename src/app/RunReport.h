#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The JSON summary a run writes when it ends (--report).
struct RunReport {
  long long frames = 0;
  double gameSeconds = 0.0;
  double realSeconds = 0.0;
  int scene = -1;
  int progressionLevel = 0;
  int coins = 0;
  int tokens = 0;
  std::vector<std::string> analyticsEvents;

  // Writes the report; false (and a log line) if the file cannot be written.
  bool Write(const std::filesystem::path& file) const;
};
