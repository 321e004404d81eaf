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

  // The level in play when the run ended (present only in the level scene).
  struct Level {
    bool present = false;
    int zombiesAlive = 0;
    int kills = 0;
    int squadSize = 0;
    int squadLevel = 0;
    float experience = 0.0f;       // gathered toward the next squad level
    float experienceTotal = 0.0f;  // gathered in the level, every squad level included
    float earnedCoins = 0.0f;
    float earnedTokens = 0.0f;
    int stage = 0;                 // 1-based number of the running objective
  };
  Level level;

  // Writes the report; false (and a log line) if the file cannot be written.
  bool Write(const std::filesystem::path& file) const;
};
