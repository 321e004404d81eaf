#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"

// What every fuzz target checks: the promises of the reader it feeds, and a log that stays quiet
// and bounded.
namespace fuzz {

// The longest log line a reader may write: texts from its input are logged as bounded excerpts,
// so a longer line means an input text was logged whole.
constexpr std::size_t kMaxLogLine = 1024;

// Stops the run when a condition a reader promises does not hold; libFuzzer saves the input.
inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  abort();
}

inline void CheckLine(Debug::Level, std::string_view line, void*) {
  if (line.size() <= kMaxLogLine) return;
  std::fprintf(stderr, "fuzz: a log line of %zu bytes: %.200s...\n", line.size(), std::string(line).c_str());
  abort();
}

// Logging off standard error (it would slow the run to a crawl) unless EVACSQUAD_FUZZ_LOG is set
// (to replay one input), each line held to kMaxLogLine.
inline void QuietBoundedLog() {
  Debug::SetEchoToStderr(getenv("EVACSQUAD_FUZZ_LOG") != nullptr);
  Debug::SetSink(&CheckLine, nullptr);
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
