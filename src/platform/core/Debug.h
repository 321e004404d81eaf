#pragma once

#include <sstream>
#include <string>
#include <string_view>

// The debug log. Lines go to standard error (after the program's prefix, if it set one) and to an
// optional sink (tests, the log file). Logging is for rare events; it may allocate.
class Debug {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = void (*)(Level level, std::string_view line, void* context);

  static void Log(std::string_view line) { Write(Level::Info, line); }
  static void LogWarning(std::string_view line) { Write(Level::Warning, line); }
  static void LogError(std::string_view line) { Write(Level::Error, line); }

  // At most maxBytes of a text that came from outside (a stored value, a field name), on one
  // line; a longer one is cut at a character boundary and ends with its length in bytes.
  static std::string Excerpt(std::string_view text, std::size_t maxBytes = 64);

  // Concatenates every argument with operator<< into one line.
  template <class... Args>
  static void Logf(Level level, const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    Write(level, out.str());
  }

  static void Write(Level level, std::string_view line);
  // One extra receiver of every line; nullptr removes it.
  static void SetSink(Sink sink, void* context);
  // Standard error output can be silenced (tests keep their output readable).
  static void SetEchoToStderr(bool echo);
  // What every line on standard error starts with, such as the program's name in brackets; set it
  // once at start-up, before other threads log.
  static void SetLinePrefix(std::string_view prefix);
};
