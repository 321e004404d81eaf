#pragma once

#include <cstdint>

// Where the mix goes.
enum class AudioOutput : uint8_t {
  Device,   // the sound card; without one the audio is silent (one info line in the log)
  Silent,   // nothing: headless runs and --mute; every call is a no-op
  Offline,  // no card: the caller pulls the mix with Render (tests, benchmarks)
};
