#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Everything the command line can set.
struct RunOptions {
  bool headless = false;           // --headless: no window, no SDL video
  std::optional<int> frames;       // --frames N: stop after N frames
  std::optional<double> seconds;   // --seconds S: stop after S seconds of game time
  std::optional<float> frameTime;  // --frame-time T: fixed frame time (headless default 1/60)
  uint64_t seed = 1;               // --seed N
  bool seedGiven = false;
  std::optional<std::filesystem::path> dataDir;     // --data-dir DIR
  std::optional<std::filesystem::path> assetsDir;   // --assets DIR
  std::optional<std::filesystem::path> report;      // --report FILE
  std::optional<std::filesystem::path> screenshot;  // --screenshot FILE (windowed)
  std::optional<std::filesystem::path> record;      // --record FILE: input script out
  std::optional<std::filesystem::path> input;       // --input FILE: input script in
  int windowWidth = 540;                            // --window WxH
  int windowHeight = 960;
  bool fullscreen = false;  // --fullscreen
  bool devKeys = false;     // --dev-keys
  bool mute = false;        // --mute: no sound (headless runs have none either)
  bool checkData = false;   // --check-data
  bool autoplay = false;    // --autoplay: the player bot plays
};
