#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One squad member at the end of a run.
struct SquadUnitReport {
  std::string weaponClass;
  float health = 0.0f;  // left
  float maxHealth = 0.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int roundsLeft = 0;
  int magazineSize = 0;
  bool killed = false;
};

// The squad at the end of a run: its root point, its members in squad order and its earnings.
struct SquadReport {
  bool present = false;  // a squad controller exists
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int level = 0;
  float experience = 0.0f;
  float requiredExperience = 0.0f;
  float coins = 0.0f;
  float tokens = 0.0f;
  std::vector<SquadUnitReport> units;
};

// What became of one level played in the run.
struct LevelResultReport {
  int progressionLevel = 0;
  std::string result;        // "won", "lost" or "unfinished"
  double gameSeconds = 0.0;  // from the level's start to its end (or to the end of the run)
  int kills = 0;
  int squadLevel = 1;  // the highest reached
  int soldiersJoined = 0;
  int soldiersLost = 0;
  int dropsCollected = 0;
};

// The player bot's side of an --autoplay run.
struct BotReport {
  bool present = false;
  std::string finish;  // why it stopped; empty when the run ended while it played
  int taps = 0;
  std::vector<std::string> unansweredButtons;  // "panel/button" it saw and did not know
  // Objective points it reached: the level's number in the run (from 1), the 1-based stage and
  // the game seconds since that level started.
  struct Reached {
    int level = 0;
    int stage = 0;
    double gameSeconds = 0.0;
  };
  std::vector<Reached> objectivePointsReached;
};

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
  SquadReport squad;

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
    int stage = 0;  // 1-based number of the running objective
  };
  Level level;
  std::vector<LevelResultReport> levels;  // every level played, in order
  BotReport bot;

  // Writes the report; false (and a log line) if the file cannot be written.
  bool Write(const std::filesystem::path& file) const;
};
